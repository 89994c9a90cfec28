// Runs inside the game's module before main: the first pack of files and the game's code read with
// their progress, lasting saves in IndexedDB (one tab writes them), music fetched on first play,
// and the calls the game makes to its page (see src/platform/web/WebPage.cpp, WebPacks.cpp).
var Module = typeof Module != 'undefined' ? Module : {};
(function () {
  // Where the preference store lives: $HOME/.local/share/twintiles, as on a desktop.
  var SAVES = '/home/web_user/.local/share/twintiles';
  var page = (typeof window != 'undefined' && window.ttPage) || {};

  // The game's code is compiled as it streams in, its bytes counted on a copy of the stream for the
  // page's bar. The response itself goes to the compiler, which keeps the compiled code for the
  // next visit.
  if (typeof WebAssembly != 'undefined' && WebAssembly.instantiateStreaming && page.wasmProgress) {
    Module.instantiateWasm = function (imports, done) {
      fetch('twintiles.wasm').then(function (r) {
        if (!r.ok) throw new Error('twintiles.wasm: ' + r.status + ' ' + r.statusText);
        var reader = r.clone().body.getReader(), n = 0;
        (function count() {
          reader.read().then(function (step) {
            if (step.done) return;
            n += step.value.length;
            page.wasmProgress(n);
            count();
          }, function () {});
        })();
        return WebAssembly.instantiateStreaming(r, imports);
      }).then(function (made) { done(made.instance, made.module); }, function (err) {
        console.error('twintiles: cannot load the game code: ' + err);
        if (page.failed) page.failed();
      });
      return {};
    };
  }

  // Music stays on the server until first played; empty stand-ins let the game find the clips.
  var music = (typeof window != 'undefined' && window.ttMusic) || [];
  Module.preRun = (Module.preRun || []).concat(function () {
    music.forEach(function (path) {
      var file = '/assets/' + path;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(0));
    });
    addRunDependency('pack core');
    (page.whenCore || function (f) { f(); })(function () { removeRunDependency('pack core'); });
    FS.mkdirTree(SAVES);
    addRunDependency('saves');
    savesRead(function (files) {
      files.forEach(function (f) {
        FS.writeFile(f[0], f[1].contents);
        var t = f[1].timestamp ? +f[1].timestamp : Date.now();
        FS.utime(f[0], t, t);
      });
      removeRunDependency('saves');
    });
  });

  // The saves are copied to IndexedDB in the layout of emscripten's IDBFS (a database named after
  // the folder, keys the files' paths), so that saves of earlier builds still load. Our own copy,
  // because IDBFS never calls back when a write is aborted (a full disk), and hangs from then on.
  var STORE = 'FILE_DATA';
  var problem = null;  // why this tab does not save progress; set once, never cleared
  var owner = false;   // this tab holds the saves: only one tab writes them

  function openDb(done) {
    var req;
    try {
      req = indexedDB.open(SAVES, 21);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var files = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                      : db.createObjectStore(STORE);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp');
    };
    req.onsuccess = function () { done(null, req.result); };
    req.onerror = function (e) { e.preventDefault(); done(req.error || 'cannot open'); };
  }
  var dbWaiters = null, dbResult = null;
  function withDb(done) {
    if (dbResult) return done.apply(null, dbResult);
    if (dbWaiters) return dbWaiters.push(done);
    dbWaiters = [done];
    openDb(function (err, db) {
      dbResult = [err, db];
      dbWaiters.forEach(function (f) { f(err, db); });
      dbWaiters = null;
    });
  }

  function fail(why) {
    if (problem) return;
    problem = String(why && why.name ? why.name + (why.message ? ': ' + why.message : '') : why);
    console.error('twintiles: progress is not being saved: ' + problem);
    if (Module.calledRun) Module.ccall('tt_web_saves_failed', null, ['string'], [problem]);
  }
  Module.ttReportSavesProblem = function () {
    if (problem) Module.ccall('tt_web_saves_failed', null, ['string'], [problem]);
  };

  // A second tab would write back the older saves it read when it started over what the first
  // one played since: the tab that gets the lock saves, any other plays without saving. A reload
  // gets the lock once the page it replaces lets go, hence the short wait.
  function claimSaves(then) {
    if (typeof navigator == 'undefined' || !navigator.locks || typeof AbortController == 'undefined') {
      owner = true;
      return then();
    }
    var stop = new AbortController();
    var timer = setTimeout(function () { stop.abort(); }, 2000);
    navigator.locks.request('twintiles-saves', { signal: stop.signal }, function () {
      clearTimeout(timer);
      owner = true;
      then();
      return new Promise(function () {});  // held for the page's life
    }).catch(function (err) {
      clearTimeout(timer);
      if (owner) return;
      fail(err && err.name === 'AbortError' ? 'the game is open in another tab' : err);
      then();
    });
  }

  function readSaves(then) {
    withDb(function (err, db) {
      if (err) { fail(err); return then([]); }
      var tx;
      try {
        tx = db.transaction([STORE], 'readonly');
      } catch (e) {
        fail(e);
        return then([]);
      }
      var files = [];
      var range = IDBKeyRange.bound(SAVES + '/', SAVES + '/\uffff');
      tx.objectStore(STORE).openCursor(range).onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        if (cursor.value && cursor.value.contents) files.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () { then(files); };
      tx.onabort = function () { fail(tx.error || 'reading was aborted'); then([]); };
    });
  }

  // Writes every file of the folder in one transaction (so a killed tab leaves the last whole
  // copy) and drops the ones that are gone. SQLite rebuilds its -shm index, so that is not kept.
  function writeSaves(done) {
    withDb(function (err, db) {
      if (err) return done(err);
      var tx;
      try {
        tx = db.transaction([STORE], 'readwrite');
        var store = tx.objectStore(STORE);
        var names = FS.readdir(SAVES).filter(function (n) {
          return n !== '.' && n !== '..' && !/-shm$/.test(n);
        });
        var local = {};
        names.forEach(function (n) {
          var path = SAVES + '/' + n, st = FS.stat(path);
          if (!FS.isFile(st.mode)) return;
          local[path] = true;
          store.put({ timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) }, path);
        });
        store.getAllKeys(IDBKeyRange.bound(SAVES + '/', SAVES + '/\uffff')).onsuccess = function (e) {
          e.target.result.forEach(function (key) { if (!local[key]) store.delete(key); });
        };
      } catch (e) {
        if (tx) try { tx.abort(); } catch (ignored) { /* already finished */ }
        return done(e);
      }
      tx.oncomplete = function () { done(null); };
      tx.onabort = function () { done(tx.error || 'writing was aborted'); };
    });
  }

  // One copy at a time; writes made meanwhile go with the next one. `done` (optional) hears
  // how the copy that holds everything written so far went.
  var running = null;  // callbacks of the copy under way
  var queued = null;   // callbacks of the copy to make after it, null when none was asked for
  function sync(done) {
    if (!owner || problem) {
      if (done) done(problem || 'not saving');
      return;
    }
    if (running) {
      queued = queued || [];
      if (done) queued.push(done);
      return;
    }
    running = done ? [done] : [];
    writeSaves(function (err) {
      var finished = running, next = queued;
      running = queued = null;
      if (err) {
        console.error('twintiles: saves could not be written to IndexedDB:', err);
        fail(err);
      }
      if (page.savesSynced) page.savesSynced(err);
      finished.forEach(function (f) { f(err); });
      if (!next) return;
      if (err) return next.forEach(function (f) { f(err); });
      sync();
      Array.prototype.push.apply(running, next);
    });
  }
  Module.ttSyncSaves = sync;
  if (typeof window != 'undefined') window.addEventListener('pagehide', function () { sync(); });

  // The lock and the saves are taken while the game's code and first pack download, not after:
  // on a slow phone opening the database is a tenth of a second of the way in.
  var savesRead = (function () {
    var files = null, waiting = [];
    claimSaves(function () {
      readSaves(function (got) {
        files = got;
        waiting.splice(0).forEach(function (f) { f(files); });
      });
    });
    return function (then) { if (files) then(files); else waiting.push(then); };
  })();

  Module.ttSceneShown = function (scene) { if (page.sceneShown) page.sceneShown(scene); };
  Module.ttQuit = function () { if (page.quit) page.quit(); };
  // Phones without a vibrator, and desktop browsers, have no navigator.vibrate; before the
  // player's first tap the browser would refuse it with a warning (a failed pair or a win
  // always follows taps).
  Module.ttVibrate = function (ms) {
    if (typeof navigator == 'undefined' || !navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(ms);
  };
  Module.ttPage = page;
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  if (typeof document != 'undefined') Module.canvas = document.getElementById('canvas');
})();
