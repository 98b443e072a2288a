// The page's side of the game (Emscripten --pre-js): lasting saves in IndexedDB, sound and full
// screen on the first touch, the orientation hint, and a state read-out for scripts and tests.
(function () {
  var SAVES = '/saves';

  // Saves: IndexedDB mounted on /saves and read back before main runs.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('korvex-saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('korvex: the saved files could not be read: ' + err);
      removeRunDependency('korvex-saves');
    });
  });

  // One copy to IndexedDB at a time; a change during a copy runs one more copy after it.
  var storage = { busy: false, again: false, copies: 0, failures: 0 };
  function copyNow() {
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      if (err) {
        storage.failures++;
        console.warn('korvex: the saves could not be stored: ' + err);
      } else {
        storage.copies++;
      }
      if (storage.again) {
        storage.again = false;
        copyNow();
      }
    });
  }
  Module.korvexPersist = function () {
    if (storage.busy) storage.again = true;
    else copyNow();
  };
  window.korvexStorage = function () {
    return { busy: storage.busy || storage.again, copies: storage.copies,
             failures: storage.failures };
  };

  // The level's orientation: the page's hint, and a lock while in full screen where allowed.
  var wanted = 'portrait';
  function lockOrientation() {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock(wanted).catch(function () {});
  }
  Module.korvexOrientation = function (orientation) {
    wanted = orientation;
    document.body.dataset.orientation = orientation;
    document.getElementById('turn-text').textContent =
      'Turn your phone to ' + orientation;
    lockOrientation();
  };

  // Browsers start sound only from a gesture, and Chromium not from touchstart: resume on the
  // end of a touch, a click or a key. The first one also asks for full screen.
  var askedFullScreen = false;
  function onGesture() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended')
      sdl.audioContext.resume().catch(function () {});
    if (!askedFullScreen && document.fullscreenEnabled && !document.fullscreenElement) {
      askedFullScreen = true;
      var page = document.documentElement;
      var ask = page.requestFullscreen({ navigationUI: 'hide' });
      if (ask && ask.then) ask.then(lockOrientation).catch(function () {});
    }
  }
  ['touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });

  // No scrolling, pinching or double-tap zoom while playing.
  function stop(e) { e.preventDefault(); }
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop, { passive: false });
  document.addEventListener('dblclick', stop, { passive: false });
  document.addEventListener('contextmenu', stop);

  // What the game reports about itself (korvex_state in engine/platform/browser_page.cpp).
  window.korvexState = function () {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.ccall('korvex_state', 'string', [], []));
  };
})();
