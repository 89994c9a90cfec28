// The page around the game: the packs of files fetched with a loading bar that follows their
// bytes, back gesture, no zoom or scrolling, sound unlocked (and fetched) on the first tap and
// hushed in the background, the service worker, and the timings and probes that the browser test
// reads.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var note = document.getElementById('note');
  var timing = { firstFrame: null, interactive: null, scenes: [] };
  window.ttTiming = timing;
  // Nothing on the page calls into the game before it has drawn its first frame: until then its
  // functions exist but the module behind them does not (a resize while loading threw).
  var started = false;

  // Packs (tools/web/make_packs.py): "core" before the game starts, "UI" once it is in, the others
  // when the game asks or in the background. Each is read with its progress and written into the
  // game's files.
  var manifest = (window.ttPacks && ttPacks.packs) || {};
  var packs = {};  // name -> { loaded, total, state: 'coming' | 'fetched' | 'ready' | 'failed' }
  var wasmLoaded = 0;
  // The game's files take packs once its code is ready: they write into its memory.
  var filesOpen = false;

  function readAll(url, progress) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
      if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
      var reader = r.body.getReader(), chunks = [], n = 0;
      return (function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          n += step.value.length;
          progress(n);
          return next();
        });
      })().then(function () {
        var all = new Uint8Array(n), at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        return all;
      });
    });
  }

  function install(name) {
    var p = packs[name], fs = window.Module && Module.FS;
    if (!p || p.state !== 'fetched' || !fs || !filesOpen) return;
    manifest[name].files.forEach(function (f) {
      fs.mkdirTree(f[0].substring(0, f[0].lastIndexOf('/')));
      fs.writeFile(f[0], p.bytes.subarray(f[1], f[2]));
    });
    p.bytes = null;
    p.state = 'ready';
    p.waiters.forEach(function (w) { w(); });
    p.waiters = [];
  }

  function fetchPack(name) {
    var p = packs[name];
    if (p && p.state !== 'failed') return p;
    p = packs[name] = { loaded: 0, total: manifest[name].size, state: 'coming', waiters: p ? p.waiters : [] };
    readAll(manifest[name].url, function (n) { p.loaded = n; showProgress(); }).then(function (bytes) {
      p.bytes = bytes;
      p.loaded = p.total;
      p.state = 'fetched';
      install(name);
      if (name === 'core') fetchInterface();
      pump();
    }, function (err) {
      p.state = 'failed';
      console.warn('twintiles: cannot fetch pack ' + name + ': ' + err);
      if (name === 'core') failed();
      pump();
    });
    return p;
  }

  // The interface's pictures come while the game starts and shows its loading screen: not before
  // the first pack and the game's code are in, whose bytes they would slow (sharing the line with
  // the code put off the first frame by most of their own download time).
  var codeIn = false;
  function fetchInterface() {
    var core = packs.core;
    var coreIn = !manifest.core || (core && (core.state === 'fetched' || core.state === 'ready'));
    if (manifest.UI && codeIn && coreIn) fetchPack('UI');
  }

  // The bar before the game's first frame follows the bytes of the first pack and the game's code,
  // drawn once a display frame: a style change for every chunk that arrives cost a slow phone a
  // tenth of a second of its main thread while the game's code was on its way.
  var barDue = false;
  function showProgress() {
    if (barDue || timing.firstFrame !== null) return;
    barDue = true;
    requestAnimationFrame(function () {
      barDue = false;
      if (timing.firstFrame !== null) return;
      var core = packs.core, total = (window.ttPacks ? ttPacks.wasmSize : 0) + (core ? core.total : 0);
      if (total > 0) fill.style.width = (100 * ((core ? core.loaded : 0) + wasmLoaded) / total).toFixed(1) + '%';
    });
  }

  // The background prefetch: one pack at a time, after whatever the game asked for, and after the
  // first tap the music (only fetched, for the offline copy), so that after a while the service
  // worker holds everything the game can need.
  var queue = [], busy = false, tapped = false, afterTap = [], prefetched = false;
  function pump() {
    if (busy || !started) return;
    for (var name in packs) if (packs[name].state === 'coming') return;
    var next = queue.shift();
    if (!next) {
      if (prefetched && tapped && timing.prefetched === undefined) timing.prefetched = performance.now();
      return;
    }
    busy = true;
    var done = function () { busy = false; pump(); };
    if (next.pack) {
      var p = fetchPack(next.pack);
      if (p.state === 'ready' || p.state === 'failed') done();
      else p.waiters.push(done);
    } else {
      fetch(next.url).then(function (r) { return r.arrayBuffer(); }).then(done, done);
    }
  }
  // The game's order first; packs it did not name after it. The start screen asks each time it
  // shows: the first order stands.
  function prefetch(order) {
    if (prefetched) return;
    var named = { core: true };
    order.concat(Object.keys(manifest)).forEach(function (name) {
      if (!manifest[name] || named[name]) return;
      named[name] = true;
      queue.push({ pack: name });
    });
    prefetched = true;
    setTimeout(pump, 500);
  }
  // The jingles of a level's end come after the first tap (sound is off until then anyway), early
  // enough to play on time at the first level's end.
  afterTap.push(function () {
    var music = window.ttMusic || [];
    music.filter(function (m) { return /\.wav$/.test(m); })
      .forEach(function (m) { fetch(encodeURI('music/' + m)).catch(function () {}); });
    music.forEach(function (m) { queue.push({ url: encodeURI('music/' + m) }); });
    pump();
  });
  // Packs fetched before the service worker took the page are fetched again through it, so that
  // its copy holds them too.
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      Object.keys(packs).forEach(function (name) { queue.push({ url: manifest[name].url }); });
      delete timing.prefetched;
      setTimeout(pump, 500);
    });
  }
  if (manifest.core) fetchPack('core');

  window.ttPage = {
    // 0: the build does not know the pack (its files came with the game), 1: not asked for yet,
    // 2: coming, 3: ready, 4: failed.
    packState: function (name) {
      var p = packs[name];
      if (!manifest[name]) return 0;
      if (!p) return 1;
      return { coming: 2, fetched: 2, ready: 3, failed: 4 }[p.state];
    },
    packProgress: function (name) {
      var p = packs[name];
      return p ? [p.loaded, p.total] : [0, manifest[name] ? manifest[name].size : 0];
    },
    requestPack: function (name) { if (manifest[name]) fetchPack(name); },
    prefetch: prefetch,
    // The game's first pack goes into its files before it starts (pre.js holds the start back).
    whenCore: function (done) {
      filesOpen = true;
      codeFetched();
      if (!manifest.core) return done();
      var p = fetchPack('core');
      if (p.state === 'ready') return done();
      p.waiters.push(done);
      Object.keys(packs).forEach(install);
    },
    failed: function () { failed(); },
    wasmProgress: function (n) {
      wasmLoaded = n;
      showProgress();
      if (window.ttPacks && n >= ttPacks.wasmSize) codeFetched();
    },
    // Fetches that wait for the first tap (sound: browsers keep it off until then).
    afterTap: function (f) { if (tapped) f(); else afterTap.push(f); },
    sceneShown: function (scene) {
      var t = performance.now();
      timing.scenes.push({ scene: scene, at: t });
      if (timing.firstFrame === null) {
        timing.firstFrame = t;
        started = true;
        tellSafeArea();
        onTurn();
        fill.style.width = '100%';
        loading.classList.add('done');
      }
      // The start screen is the first that answers a tap.
      if (scene >= 1 && timing.interactive === null) {
        timing.interactive = t;
        keepOffline();
      }
    },
    savesSynced: function (err) { timing.lastSync = err ? 'failed' : performance.now(); },
    // The player chose to leave: back to the page before the game, where there is one (the
    // back gesture no longer comes to a game that has ended); else the page offers a restart.
    quit: function () {
      quitted = true;
      if (history.state && history.state.tt === 'game') history.go(-2);
      loading.classList.remove('done');
      loading.classList.add('failed');
      note.textContent = '游戏已退出，轻触重新开始';
      loading.addEventListener('click', function () { location.reload(); }, { once: true });
    }
  };

  // The game's code has arrived: counted to its end, or running (where the page cannot count it).
  function codeFetched() {
    if (codeIn) return;
    codeIn = true;
    fetchInterface();
  }

  function failed() {
    if (timing.firstFrame !== null) return;
    loading.classList.add('failed');
    note.textContent = '加载失败，请刷新页面重试';
  }
  window.addEventListener('error', function (e) {
    if (timing.firstFrame !== null) return;
    failed();
    console.error('twintiles:', e.message);
  });

  // The back gesture and the browser's back button come to the game as its back key: a history
  // entry of our own is always on top, and going back from it is caught and put back.
  // A reload keeps the entries it had: the page is already on its own entry, above the one that
  // quitting goes back past (pushing again put a second pair on top, and quitting landed on the
  // first).
  var quitted = false;
  if (!history.state || history.state.tt !== 'game') {
    history.replaceState({ tt: 'base' }, '');
    history.pushState({ tt: 'game' }, '');
  }
  window.addEventListener('popstate', function () {
    if (quitted) return;
    history.pushState({ tt: 'game' }, '');
    if (started) Module._tt_web_back();
  });

  // No page zoom or scroll from pinches, double taps or rubber-banding.
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('touchstart', function (e) {
    if (e.touches.length > 1) e.preventDefault();
  }, { passive: false });

  // Browsers keep sound off until the first tap: resume every audio context then.
  function unlock() {
    if (!tapped) {
      tapped = true;
      afterTap.splice(0).forEach(function (f) { f(); });
    }
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    if (ctx && ctx.state === 'running') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (t) {
        document.removeEventListener(t, unlock, true);
      });
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (t) {
    document.addEventListener(t, unlock, true);
  });

  // A page in the background stays silent, as an app sent to the background does: its music
  // would play on behind whatever the player turned to.
  var hushed = false;
  document.addEventListener('visibilitychange', function () {
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (document.hidden && ctx.state === 'running') {
      hushed = true;
      ctx.suspend();
    } else if (!document.hidden && hushed) {
      hushed = false;
      ctx.resume();
    }
  });

  // The canvas reaches under the notch and the home bar; the game keeps its buttons clear of
  // them once it knows where they are, in its drawable's pixels.
  var safe = document.getElementById('safe');
  function tellSafeArea() {
    var canvas = document.getElementById('canvas');
    if (!started || !canvas.clientWidth) return;
    var k = canvas.width / canvas.clientWidth, s = getComputedStyle(safe);
    Module._tt_web_safe_area(k * parseFloat(s.paddingLeft), k * parseFloat(s.paddingTop),
                             k * parseFloat(s.paddingRight), k * parseFloat(s.paddingBottom));
  }
  window.addEventListener('resize', function () { setTimeout(tellSafeArea, 0); });

  // Held sideways, a phone would show the board too small to tap: the page asks for it upright,
  // and the game takes that as a focus loss, so a level pauses with its clock stopped.
  var rotate = document.getElementById('rotate');
  var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)');
  function onTurn() {
    rotate.classList.toggle('shown', sideways.matches);
    if (started) Module._tt_web_focus(sideways.matches ? 0 : 1);
  }
  if (sideways.addEventListener) sideways.addEventListener('change', onTurn);
  else sideways.addListener(onTurn);
  rotate.classList.toggle('shown', sideways.matches);

  // The service worker comes once the start screen answers taps: its install fetches the files
  // the page starts on, which until then would share the network with the page's own fetches;
  // after it they come from the browser's cache.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('twintiles: no offline copy:', err);
    });
  }
})();
