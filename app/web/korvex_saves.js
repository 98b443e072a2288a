// The page's lasting saves (Emscripten --pre-js, before korvex_pre.js): the files under /saves
// live in memory while the game runs and in IndexedDB between visits (the same database and
// records as Emscripten's IDBFS, so older saves still load).
//
// - One tab owns the saves (a Web Lock): a second tab plays from what it read at its start and
//   writes nothing, and says so, so it can never erase the other's progress.
// - A copy writes only the files that changed since the last copy, in one transaction, and
//   counts as done only when the transaction completed.
// - Without IndexedDB, with it refused, cleared while open or full, the game still starts and
//   plays; the player is told once per reason that progress cannot be kept, and each later
//   save tries again (a database cleared under us is opened afresh and given every file).
// - The first save asks the browser to keep the storage (navigator.storage.persist()).
(function () {
  var SAVES = '/saves', DB_NAME = '/saves', STORE = 'FILE_DATA', VERSION = 21;
  var db = null, lost = false;
  var stored = {};  // path -> the bytes (or 'dir') the database holds, as far as this tab knows
  var saves = { owner: true, busy: false, again: false, copies: 0, failures: 0,
                persistAsked: false, problem: '', notices: [] };

  var TEXTS = {
    none: 'Progress cannot be kept: this browser gives the game no storage (private mode?).',
    refused: 'Progress cannot be kept: the browser refused the game its storage.',
    full: 'Progress cannot be kept: the browser\'s storage is full.',
    failed: 'Progress cannot be kept: the browser\'s storage failed.',
    tab: 'Korvex is open in another tab: progress made here will not be kept.'
  };
  function reasonOf(err) {
    var name = err && err.name;
    if (name === 'QuotaExceededError') return 'full';
    if (name === 'SecurityError' || name === 'NotAllowedError' || name === 'UnknownError' ||
        name === 'InvalidStateError') return 'refused';
    return 'failed';
  }
  // Once per reason in a page's life; the page shows it over the game (korvexNotice).
  function tell(reason, err) {
    if (err) console.warn('korvex: the saves could not be stored: ' + (err.name || '') + ' ' +
                          (err.message || err));
    saves.problem = reason;
    if (saves.notices.indexOf(TEXTS[reason]) >= 0) return;
    saves.notices.push(TEXTS[reason]);
    if (Module.korvexNotice) Module.korvexNotice(TEXTS[reason]);
  }

  function factory() {
    try { return window.indexedDB || null; } catch (e) { return null; }
  }
  function openDb(done) {
    if (db) return done(null, db);
    var idb = factory();
    if (!idb) return done({ name: 'NoIndexedDB', message: 'no IndexedDB' });
    var req;
    try { req = idb.open(DB_NAME, VERSION); } catch (e) { return done(e); }
    req.onupgradeneeded = function () {
      var d = req.result;
      var store = d.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                     : d.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp'))
        store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      db = req.result;
      // A connection closed under us (storage cleared, another version): open afresh next time
      // and write every file, since the database may have lost them.
      db.onclose = db.onversionchange = function () {
        try { db.close(); } catch (e) {}
        db = null;
        lost = true;
      };
      if (lost) {
        lost = false;
        stored = {};
      }
      done(null, db);
    };
    req.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      done(req.error || { name: 'UnknownError', message: 'IndexedDB did not open' });
    };
  }

  // Every file and folder under /saves: path -> Uint8Array, or 'dir'.
  function localFiles() {
    var out = {}, check = [SAVES];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out[path] = 'dir';
          check.push(path);
        } else if (FS.isFile(stat.mode)) {
          out[path] = FS.readFile(path);
        }
      });
    }
    return out;
  }
  function same(a, b) {
    if (a === 'dir' || b === 'dir') return a === b;
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // Reads every stored file into /saves (before main runs).
  function load(done) {
    openDb(function (err, d) {
      if (err) return done(err);
      var tx;
      try { tx = d.transaction([STORE], 'readonly'); } catch (e) { return done(e); }
      var entries = [];
      tx.objectStore(STORE).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries.push([String(cursor.key), cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () {
        entries.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });  // folders first
        entries.forEach(function (entry) {
          var path = entry[0], v = entry[1];
          if (path.indexOf(SAVES + '/') !== 0 || !v) return;
          try {
            if (FS.isDir(v.mode)) {
              FS.mkdirTree(path);
              stored[path] = 'dir';
            } else {
              FS.writeFile(path, v.contents);
              if (v.timestamp) FS.utime(path, +v.timestamp, +v.timestamp);
              stored[path] = FS.readFile(path);
            }
          } catch (e) {
            console.warn('korvex: a saved file could not be read back: ' + path);
          }
        });
        done(null);
      };
      tx.onabort = function () { done(tx.error || { name: 'UnknownError' }); };
    });
  }

  function askToKeep() {
    if (saves.persistAsked) return;
    saves.persistAsked = true;
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(function () {});
  }

  function finish(err) {
    saves.busy = false;
    if (err) {
      saves.failures++;
      tell(err.name === 'NoIndexedDB' ? 'none' : reasonOf(err), err);
    } else {
      saves.copies++;
    }
    if (saves.again) {
      saves.again = false;
      copyNow();
    }
  }
  function copyNow(retried) {
    saves.busy = true;
    openDb(function (err, d) {
      if (err) return finish(err);
      var files = localFiles(), writes = {}, tx, store, count = 0;
      try {
        tx = d.transaction([STORE], 'readwrite');
        store = tx.objectStore(STORE);
        Object.keys(files).sort().forEach(function (path) {
          var f = files[path];
          if (same(stored[path], f)) return;
          var stat = FS.stat(path);
          var record = { timestamp: stat.mtime, mode: stat.mode };
          if (f !== 'dir') record.contents = f;
          store.put(record, path);
          writes[path] = f;
          count++;
        });
        // Only what this tab itself removed (it owns the saves).
        Object.keys(stored).forEach(function (path) {
          if (files[path]) return;
          store.delete(path);
          writes[path] = null;
          count++;
        });
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) {}
        // A connection gone stale (storage cleared): once more on a fresh one.
        if (!retried && e && e.name === 'InvalidStateError') {
          db = null;
          lost = true;
          return copyNow(true);
        }
        return finish(e);
      }
      if (!count) {
        try { tx.abort(); } catch (ignored) {}
        return finish(null);
      }
      tx.oncomplete = function () {
        Object.keys(writes).forEach(function (path) {
          if (writes[path] === null) delete stored[path];
          else stored[path] = writes[path];
        });
        finish(null);
      };
      tx.onabort = function () {
        finish(tx.error || { name: 'UnknownError', message: 'the write was abandoned' });
      };
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVES);
    addRunDependency('korvex-saves');
    var reading = false;
    function read() {
      if (reading) return;
      reading = true;
      load(function (err) {
        if (err) tell(err.name === 'NoIndexedDB' ? 'none' : reasonOf(err), err);
        removeRunDependency('korvex-saves');
      });
    }
    if (!navigator.locks || !navigator.locks.request) return read();
    navigator.locks.request('korvex-saves', { ifAvailable: true }, function (lock) {
      if (!lock) {
        saves.owner = false;
        tell('tab');
      }
      read();
      // Held for the page's life; a second tab's callback ends at once.
      return lock ? new Promise(function () {}) : null;
    }).catch(function () { read(); });
  });

  // Called after every save (BrowserPage::PersistFiles); one copy at a time, and a change
  // during a copy runs one more after it, so the last change always lands.
  Module.korvexPersist = function () {
    if (!saves.owner) return;
    askToKeep();
    if (saves.busy) saves.again = true;
    else copyNow();
  };
  window.korvexStorage = function () {
    return { busy: saves.busy || saves.again, copies: saves.copies, failures: saves.failures,
             owner: saves.owner, persistAsked: saves.persistAsked, problem: saves.problem,
             notices: saves.notices.slice() };
  };
})();
