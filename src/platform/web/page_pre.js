// Runs in the page before the game's main(): mounts the player's store on IndexedDB, reads
// what the last visit kept, and flushes it back whenever the game or the page asks.
// The store lives in /store (the --data-dir the page passes); a browser that refuses storage
// (private mode, a full quota) plays from memory and says so once in the console and the log.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/store");
  var persistent = true;
  try {
    FS.mount(IDBFS, {}, "/store");
  } catch (e) {
    persistent = false;
  }
  Module.storePersistent = persistent;
  if (!persistent) {
    console.warn("store: this browser keeps no files; progress lasts only while the page is open");
    return;
  }
  addRunDependency("store");
  var load = function () {
    FS.syncfs(true, function (err) {
      if (err) {
        Module.storePersistent = false;
        console.warn("store: IndexedDB refused the saved progress (" + err + "); playing from memory");
      }
      removeRunDependency("store");
    });
  };
  // One tab writes the store: a second tab on the same progress reads it and plays on from
  // memory, so two copies never overwrite each other's files. The first tab holds the lock
  // until it closes.
  if (typeof navigator === "undefined" || !navigator.locks) {
    load();
    return;
  }
  navigator.locks.request("hair-salon-store", { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.storePersistent = false;
      console.warn("store: the game is open in another tab, which keeps the progress; this tab plays from memory");
    }
    load();
    return lock ? new Promise(function () {}) : undefined;
  });
});

// One flush at a time; a flush asked for while one runs follows it, so the last write is in.
(function () {
  var running = false;
  var again = false;
  var waiters = [];
  Module.persistStore = function (done) {
    if (done) waiters.push(done);
    if (!Module.storePersistent || typeof FS === "undefined") {
      waiters.splice(0).forEach(function (f) { f(); });
      return;
    }
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err && !Module.storeWarned) {
        Module.storeWarned = true;
        console.warn("store: IndexedDB refused a save (" + err + "); progress is kept in memory");
      }
      if (again) {
        again = false;
        Module.persistStore();
        return;
      }
      waiters.splice(0).forEach(function (f) { f(); });
    });
  };
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module.persistStore();
    });
    window.addEventListener("pagehide", function () { Module.persistStore(); });
  }
})();
