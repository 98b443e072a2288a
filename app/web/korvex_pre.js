// The page's side of the game (Emscripten --pre-js, after korvex_saves.js): notices for the
// player, sound and full screen on the first touch, the orientation hint, pausing while the
// page is hidden, and a state read-out for scripts and tests.
(function () {
  // A line for the player over the game, in its look, for a few seconds (the saves' problems).
  var noticeTimer = 0;
  Module.korvexNotice = function (text) {
    var box = document.getElementById('notice');
    if (!box) return;
    box.textContent = text;
    box.classList.add('shown');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { box.classList.remove('shown'); }, 8000);
  };

  // Loading: one bar over the code (korvex.wasm, fetched here to count its bytes) and the
  // content (korvex.data, counted by Emscripten's loader in Module.dataFileDownloads).
  var load = { wasm: 0, fraction: 0, done: false, steps: [] };
  function showLoad() {
    var bytes = Module.korvexBytes || { wasm: 0, data: 0 };
    var data = 0, dataTotal = bytes.data;
    var downloads = Module.dataFileDownloads || {};
    Object.keys(downloads).forEach(function (url) {
      data += downloads[url].loaded || 0;
      if (!dataTotal) dataTotal = downloads[url].total || 0;
    });
    var total = (bytes.wasm || load.wasm) + dataTotal;
    var f = total > 0 ? Math.min(1, (Math.min(load.wasm, bytes.wasm || load.wasm) + Math.min(data,
      dataTotal)) / total) : 0;
    if (load.done) f = 1;
    if (f < load.fraction) f = load.fraction;  // never backwards
    if (f !== load.fraction) load.steps.push(f);
    load.fraction = f;
    var fill = document.getElementById('load-fill'), text = document.getElementById('load-text');
    if (fill) fill.style.width = (f * 100).toFixed(1) + '%';
    if (text && !/stopped/i.test(text.textContent))
      text.textContent = 'Loading ' + Math.floor(f * 100) + '%';
  }
  var loadTimer = setInterval(showLoad, 100);
  var runtimeReady = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    load.done = true;
    clearInterval(loadTimer);
    showLoad();
    if (runtimeReady) runtimeReady();
  };
  Module.instantiateWasm = function (imports, receive) {
    fetch('korvex.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('korvex.wasm: ' + response.status);
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          load.wasm += step.value.length;
          return pump();
        });
      }
      return pump().then(function () { return new Blob(parts).arrayBuffer(); });
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (made) {
      receive(made.instance, made.module);
    }).catch(function (e) {
      Module.setStatus('Korvex stopped: the game could not be loaded (' + e.message + ')');
    });
    return {};
  };
  window.korvexLoad = function () {
    return { fraction: load.fraction, done: load.done, steps: load.steps.slice() };
  };

  // The canvas draws at most one pixel per game pixel (720x1280, or 1280x720 in a landscape
  // level) and the page scales it up: a phone at three device pixels per CSS pixel would
  // otherwise draw some seven times the pixels for no sharper game. SDL reads the ratio from
  // devicePixelRatio when the canvas is made and on every resize.
  (function capPixelRatio() {
    var desc = null;
    for (var o = window; o && !desc; o = Object.getPrototypeOf(o))
      desc = Object.getOwnPropertyDescriptor(o, 'devicePixelRatio');
    if (!desc || !desc.get || !desc.configurable) return;
    var device = desc.get;
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var ratio = device.call(window) || 1;
        var landscape = document.body && document.body.dataset.orientation === 'landscape';
        var fit = Math.min(window.innerWidth / (landscape ? 1280 : 720),
                           window.innerHeight / (landscape ? 720 : 1280));
        return fit > 0 ? Math.max(1, Math.min(ratio, 1 / fit)) : ratio;
      }
    });
  })();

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
    watchTurn();
  };

  // Nobody can play while the page is hidden or the "turn your phone" hint covers the game:
  // the game hears it once (TakeCoveredNotice in browser_page.cpp) and a level pauses; it
  // stays paused until the player resumes it. The hint takes every touch itself.
  var covered = false, turned = false;
  Module.korvexTakeCovered = function () {
    var was = covered;
    covered = false;
    return was;
  };
  function watchTurn() {
    var hint = document.getElementById('turn');
    var now = !!hint && getComputedStyle(hint).display !== 'none';
    if (now && !turned) covered = true;
    turned = now;
  }
  window.addEventListener('resize', watchTurn);
  window.addEventListener('orientationchange', watchTurn);

  // The game's haptic pulses (engine/platform/haptics.cpp): the phone buzzes for a hit on the
  // ship and for its loss. Browsers without vibration (iOS Safari, desktops) feel nothing;
  // a hidden page buzzes no pocket.
  Module.korvexVibrate = function (milliseconds) {
    if (document.hidden || typeof navigator.vibrate !== 'function') return;
    try { navigator.vibrate(milliseconds); } catch (e) { /* refused: nothing to feel */ }
  };

  // No sound while the page is hidden or in the background, in a level or in the menu; it
  // comes back with the page (browsers suspend hidden pages' timers, not their sound).
  var heldSound = false;
  function soundContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function holdSound() {
    var ctx = soundContext();
    if (ctx && ctx.state === 'running') {
      heldSound = true;
      ctx.suspend().catch(function () {});
    }
  }
  function releaseSound() {
    var ctx = soundContext();
    if (!heldSound || document.hidden || !ctx) return;
    heldSound = false;
    ctx.resume().catch(function () {});
  }
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      covered = true;
      holdSound();
    } else {
      releaseSound();
    }
  });
  window.addEventListener('blur', holdSound);
  window.addEventListener('focus', releaseSound);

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

  // The offline cache (korvex_sw.js): an installed game starts without a network.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('korvex_sw.js').catch(function (e) {
      console.warn('korvex: no offline cache: ' + e);
    });

  // What the game reports about itself (korvex_state in engine/platform/browser_page.cpp).
  window.korvexState = function () {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.ccall('korvex_state', 'string', [], []));
  };
})();
