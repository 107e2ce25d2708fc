// Runs in the page before the game's main(): mounts the player's store on IndexedDB, reads
// what the last visit kept, and flushes it back whenever the game or the page asks.
// The store lives in /store (the --data-dir the page passes); a browser that refuses storage
// (private mode, a full quota) plays from memory and says so in the game's log (which the
// console shows).

// What the store has to say goes into the game's log once the game runs (its device services
// take the lines kept until then), so the console and the log tell the same.
Module.storeSay = function (text) {
  if (Module.storeLog) Module.storeLog(text);
  else (Module.storeNotes = Module.storeNotes || []).push(text);
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/store");
  Module.storePersistent = false;
  var fromMemory = function (why) {
    Module.storePersistent = false;
    Module.storeSay(why);
  };

  // A flush is one IndexedDB transaction that lands whole or not at all. The library's own
  // reconcile lets a refused write pass while the rest of the flush commits (the store's files
  // then disagree with each other), takes an error event for success, and never answers when
  // the commit itself is aborted (a full quota), which left every later flush waiting.
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    if (dst.type !== "remote") return reconcile(src, dst, callback);
    var create = Object.keys(src.entries).filter(function (key) {
      var had = dst.entries[key];
      return !had || had.timestamp.getTime() !== src.entries[key].timestamp.getTime();
    });
    var remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (!create.length && !remove.length) return callback(null);
    var transaction;
    try {
      transaction = dst.db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    } catch (e) {
      return callback(e);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var failure = null;
    var answered = false;
    var answer = function (err) {
      if (answered) return;
      answered = true;
      callback(err);
    };
    var fail = function (err) {
      if (failure) return;
      failure = err || new Error("IndexedDB refused the write");
      try { transaction.abort(); } catch (e) { /* already over */ }
    };
    transaction.oncomplete = function () { answer(failure); };
    transaction.onabort = function () {
      answer(failure || transaction.error || new Error("IndexedDB gave the write up"));
    };
    var watch = function (request) {
      request.onerror = function (e) {
        e.preventDefault();
        fail(request.error);
      };
    };
    try {
      // Folders first (the sorted paths put them before their files), removals files first.
      create.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return fail(err);
          watch(store.put(entry, path));
        });
      });
      remove.sort().reverse().forEach(function (path) { watch(store.delete(path)); });
    } catch (e) {
      fail(e);
    }
  };

  addRunDependency("store");
  var ready = function () { removeRunDependency("store"); };
  var load = function () {
    try {
      FS.mount(IDBFS, {}, "/store");
    } catch (e) {
      fromMemory("store: this browser keeps no files (" + e + "); progress lasts only while the page is open");
      return ready();
    }
    Module.storePersistent = true;
    FS.syncfs(true, function (err) {
      if (err) fromMemory("store: IndexedDB refused the saved progress (" + err + "); playing from memory");
      ready();
    });
  };
  // Asked first, so that a browser that refuses IndexedDB (private mode: no indexedDB at all,
  // an open that throws or fails) plays from memory instead of waiting on its loading screen.
  var probe = function (then) {
    var settled = false;
    var settle = function (why) {
      if (settled) return;
      settled = true;
      if (why) {
        fromMemory("store: this browser refuses IndexedDB (" + why + "); playing from memory, so progress lasts " +
                   "only while the page is open");
        ready();
      } else {
        then();
      }
    };
    var request;
    try {
      request = typeof indexedDB === "undefined" ? null : indexedDB.open("/store");
    } catch (e) {
      return settle(String(e));
    }
    if (!request) return settle("no IndexedDB");
    request.onsuccess = function () {
      request.result.close();
      settle(null);
    };
    request.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      settle(String(request.error || "its open failed"));
    };
    setTimeout(function () { settle("no answer to its open within 10 s"); }, 10000);
  };
  // One tab writes the store: a second tab on the same progress reads it and plays on from
  // memory, so two copies never overwrite each other's files. The first tab holds the lock
  // until it closes.
  probe(function () {
    if (typeof navigator === "undefined" || !navigator.locks) return load();
    navigator.locks.request("hair-salon-store", { ifAvailable: true }, function (lock) {
      if (!lock) {
        // What the other tab stored is read; nothing is written back from here.
        FS.mount(IDBFS, {}, "/store");
        FS.syncfs(true, function (err) {
          if (err) Module.storeSay("store: IndexedDB refused the saved progress (" + err + ")");
          fromMemory("store: the game is open in another tab, which keeps the progress; this tab plays from memory");
          ready();
        });
        return undefined;
      }
      load();
      return new Promise(function () {});
    });
  });
});

// One flush at a time; a flush asked for while one runs follows it, so the last write is in.
// `done` hears whether the flush reached IndexedDB (null) or why not.
(function () {
  var running = false;
  var again = false;
  var waiters = [];
  var refused = false;
  Module.persistStore = function (done) {
    if (done) waiters.push(done);
    if (!Module.storePersistent || typeof FS === "undefined") {
      waiters.splice(0).forEach(function (f) { f(Module.storePersistent ? null : "the store is kept in memory"); });
      return;
    }
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      // Said when saving stops and when it works again, not at every refused frame.
      if (err && !refused) {
        Module.storeSay("store: IndexedDB refused a save (" + err + "); the progress since is kept in memory " +
                        "and saved again once the browser takes it");
      } else if (!err && refused) {
        Module.storeSay("store: IndexedDB takes the saves again; the progress is kept");
      }
      refused = !!err;
      if (again) {
        again = false;
        Module.persistStore();
        return;
      }
      waiters.splice(0).forEach(function (f) { f(err ? String(err) : null); });
    });
  };
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module.persistStore();
    });
    window.addEventListener("pagehide", function () { Module.persistStore(); });
  }
})();

// Browsers start a page's sound only after a gesture of the player's, and SDL asks its audio to
// start once, on the first touchstart, which is no gesture in a browser's eyes (the gesture
// comes with the touch's end): on a tablet the game stayed silent. The audio is asked again on
// each event that is a gesture until it plays.
if (typeof window !== "undefined") {
  (function () {
    var wake = function () {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === "suspended") {
        var asked = audio.resume();
        if (asked && asked.catch) asked.catch(function () { /* not a gesture after all: the next one asks */ });
      }
    };
    ["touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function (type) {
      window.addEventListener(type, wake, true);
    });
  })();
}
