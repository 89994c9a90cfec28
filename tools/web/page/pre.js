// Runs inside the game's module before main: lasting saves in IndexedDB, music fetched on first
// play, and the calls the game makes to its page (see src/platform/web/WebPage.cpp).
var Module = typeof Module != 'undefined' ? Module : {};
(function () {
  // Where the preference store lives: $HOME/.local/share/twintiles, as on a desktop.
  var SAVES = '/home/web_user/.local/share/twintiles';
  var page = (typeof window != 'undefined' && window.ttPage) || {};

  // Music stays on the server until first played; empty stand-ins let the game find the clips.
  var music = (typeof window != 'undefined' && window.ttMusic) || [];
  Module.preRun = (Module.preRun || []).concat(function () {
    music.forEach(function (path) {
      var file = '/assets/' + path;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(0));
    });
    FS.mkdirTree(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('twintiles: saves could not be read from IndexedDB:', err);
      removeRunDependency('saves');
    });
  });

  // One copy to IndexedDB at a time; writes made meanwhile go with the next one.
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('twintiles: saves could not be written to IndexedDB:', err);
      if (page.savesSynced) page.savesSynced(err);
      if (again) { again = false; sync(); }
    });
  }
  Module.ttSyncSaves = sync;
  if (typeof window != 'undefined') window.addEventListener('pagehide', function () { sync(); });

  Module.ttSceneShown = function (scene) { if (page.sceneShown) page.sceneShown(scene); };
  Module.ttQuit = function () { if (page.quit) page.quit(); };
  Module.setStatus = function (text) { if (page.status) page.status(text); };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  if (typeof document != 'undefined') Module.canvas = document.getElementById('canvas');
})();
