// The page around the game: loading bar, back gesture, no zoom or scrolling, sound unlocked on
// the first tap and hushed in the background, the service worker, and the timings and probes
// that the browser test reads.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var note = document.getElementById('note');
  var timing = { firstFrame: null, interactive: null, scenes: [] };
  window.ttTiming = timing;

  window.ttPage = {
    // The data package reports "Downloading data... (loaded/total)".
    status: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) fill.style.width = (100 * m[1] / m[2]).toFixed(1) + '%';
    },
    sceneShown: function (scene) {
      var t = performance.now();
      timing.scenes.push({ scene: scene, at: t });
      if (timing.firstFrame === null) {
        timing.firstFrame = t;
      tellSafeArea();
        fill.style.width = '100%';
        loading.classList.add('done');
      }
      // The start screen is the first that answers a tap.
      if (scene >= 1 && timing.interactive === null) {
        timing.interactive = t;
        // The jingles of a level's end are small: the service worker keeps them from now on, so
        // they play at once when first needed, offline too.
        (window.ttMusic || []).filter(function (m) { return /\.wav$/.test(m); })
          .forEach(function (m) { fetch(encodeURI('music/' + m)).catch(function () {}); });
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

  window.addEventListener('error', function (e) {
    if (timing.firstFrame !== null) return;
    loading.classList.add('failed');
    note.textContent = '加载失败，请刷新页面重试';
    console.error('twintiles:', e.message);
  });

  // The back gesture and the browser's back button come to the game as its back key: a history
  // entry of our own is always on top, and going back from it is caught and put back.
  var quitted = false;
  history.replaceState({ tt: 'base' }, '');
  history.pushState({ tt: 'game' }, '');
  window.addEventListener('popstate', function () {
    if (quitted) return;
    history.pushState({ tt: 'game' }, '');
    if (window.Module && Module._tt_web_back) Module._tt_web_back();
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
    if (!window.Module || !Module._tt_web_safe_area || !canvas.clientWidth) return;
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
    if (window.Module && Module._tt_web_focus) Module._tt_web_focus(sideways.matches ? 0 : 1);
  }
  if (sideways.addEventListener) sideways.addEventListener('change', onTurn);
  else sideways.addListener(onTurn);
  rotate.classList.toggle('shown', sideways.matches);

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('twintiles: no offline copy:', err);
      });
    });
  }
})();
