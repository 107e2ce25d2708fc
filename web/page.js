// The page around the game: checks that the browser can run it, turns the address into the
// game's command line, shows the loading screen while the files arrive, then hands over.
//   ?autoplay&design=5,1,13&character=3&fast   the desktop's bot, on the simulated clock
//   ?offline / ?online / ?families / ?seed=N / ?frames=N / ?promo-server=URL   as on the
//   desktop's command line
//   ?frame-times   keeps each browser frame's work (milliseconds in the game) per scene in
//   gamePage.frameWork, for the benchmark
"use strict";

(function () {
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var message = document.getElementById("message");
  var canvas = document.getElementById("canvas");

  function fail(text) {
    loading.classList.add("failed");
    loading.style.display = "flex";
    message.textContent = text;
  }

  // What the browser must have; without it a clear word instead of a blank page.
  function missing() {
    if (typeof WebAssembly !== "object") return "This browser cannot run the game: it has no WebAssembly. Please open it in an up-to-date browser.";
    var probe = document.createElement("canvas");
    if (!(probe.getContext("webgl2") || probe.getContext("webgl")))
      return "This browser cannot draw the game: WebGL is switched off or missing. Please turn on hardware acceleration or try another browser.";
    return null;
  }

  // The address's choices, as the desktop's command line spells them.
  function commandLine(query) {
    var args = ["--assets", "/data", "--data-dir", "/store"];
    var flags = { autoplay: "--autoplay", fast: "--headless", offline: "--offline",
                  online: "--online", families: "--families", "fake-ads": "--fake-ads" };
    var values = { design: "--design", character: "--character", seed: "--seed", frames: "--frames",
                   "promo-server": "--promo-server" };
    query.forEach(function (value, key) {
      if (flags[key]) args.push(flags[key]);
      else if (values[key] && value !== "") args.push(values[key], value);
    });
    return args;
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error("could not load " + src)); };
      document.body.appendChild(s);
    });
  }

  var problem = missing();
  if (problem) {
    fail(problem);
    return;
  }

  var query = new URLSearchParams(location.search);
  var everythingFirst = query.has("autoplay");
  var started = performance.now();
  // Milliseconds since the page's navigation began, at each step of the load (marks) and at
  // each scene's first frame (scenes), for the load's benchmark and for anyone curious.
  var page = (window.gamePage = { lines: [], frames: 0, over: null, firstFrameMs: null,
                                  packages: [], loadedPackages: [], marks: {}, scenes: [] });
  function mark(what) {
    if (!(what in page.marks)) page.marks[what] = performance.now();
  }
  mark("page script");
  if (query.has("frame-times")) page.frameWork = {};

  var wantedBytes = 1;
  function progress(done, total) {
    fill.style.width = Math.min(100, Math.round((100 * done) / Math.max(total, 1))) + "%";
  }

  var Module = (window.Module = {
    arguments: commandLine(query),
    canvas: canvas,
    // The game reads its pictures and sounds itself: the browser decoding each one as its
    // package comes in would only cost time and memory (and put the files in place later).
    noImageDecoding: true,
    noAudioDecoding: true,
    // A package's script takes its data from here: the page downloads it (with progress and
    // another try when it fails), the script then puts the files in place at once.
    getPreloadedPackage: function (name) {
      var data = downloaded[name] || null;
      delete downloaded[name];
      return data;
    },
    // The game asks before it reads a scene: 0 its files are here, 1 still downloading, 2 the
    // download failed (told on the page, and tried again).
    sceneFiles: function (scene) { return sceneFiles(scene); },
    print: function (text) {
      page.lines.push(text);
      console.log(text);
    },
    printErr: function (text) {
      // The game's own log ("hh:mm:ss.mmm L text"): its warnings and errors are the page's
      // warnings (the game has already handled them); console errors are the page's own faults.
      if (/^\S+ [EWC] /.test(text)) console.warn(text);
      else console.log(text);
    },
    onRuntimeInitialized: function () { mark("runtime ready"); },
    onGameScene: function (name, frame) {
      page.scenes.push({ name: name, frame: frame, ms: performance.now() });
      // The splash is over: the play scenes' files come while the child is in the menus, and
      // never compete with the splash's frames for the page's time.
      if (page.scenes.length === 2) loadRest();
    },
    // The game's code is compiled while it downloads, from the page's first moment (below),
    // and set going once the first packages' scripts have run, so that their files are in
    // place before main().
    instantiateWasm: function (imports, receive) {
      Promise.all([compiled, firstPackages]).then(function (done) {
        WebAssembly.instantiate(done[0], imports).then(function (instance) {
          // The game starts from here: a fault of its own is its own, not a failed start.
          mark("wasm ready");
          receive(instance, done[0]);
        }, function (e) {
          fail("The game could not be started (" + e.message + "). Reloading the page tries again.");
        });
      }, function () {});  // a file that did not come is told by loadFailed
      return {};
    },
    onGameFrame: function (frame, workMs) {
      page.frames = frame;
      if (page.frameWork && page.scenes.length) {
        var scene = page.scenes[page.scenes.length - 1].name;
        (page.frameWork[scene] = page.frameWork[scene] || []).push(workMs);
      }
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now() - started;
        loading.style.display = "none";
        canvas.focus();
      }
    },
    onGameOver: function (status) {
      // Over once what the run stored is in IndexedDB: a reload right after finds it there.
      if (Module.persistStore) Module.persistStore(function () { page.over = status; });
      else page.over = status;
    },
    onAbort: function (what) {
      fail("The game stopped: " + what + ". Reloading the page starts it again.");
    },
  });

  // The packages: each downloaded whole by the page, then its script puts its files in place.
  // `state[name]` is "queued", "downloading", "failed" or "here"; what the game asks for goes
  // to the front of the queue.
  var downloaded = {};
  var state = {};
  var queue = [];
  var downloading = null;
  var retryTimer = null;
  var retryAt = 0;
  var failures = 0;
  var lastError = "";
  var restStarted = false;  // the background downloads go once the splash is over
  var firstHere = null;  // resolves the game's start once the first packages are in

  function download(p) {
    return fetch(p.name + ".data", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(p.name + ".data: HTTP " + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      // Read as it comes (for the loading screen's bar) into the package's one buffer.
      var reader = response.body.getReader();
      var whole = new Uint8Array(p.bytes);
      var got = 0;
      var read = function () {
        return reader.read().then(function (chunk) {
          if (chunk.done) return got === p.bytes ? whole.buffer : whole.buffer.slice(0, got);
          if (got + chunk.value.length > p.bytes) throw new Error(p.name + ".data: more than the " + p.bytes + " bytes expected");
          whole.set(chunk.value, got);
          got += chunk.value.length;
          p.got = got;
          showProgress();
          return read();
        });
      };
      return read();
    });
  }

  function install(p) {
    state[p.name] = "downloading";
    p.got = 0;
    // The package's small script comes beside its data, and runs once the data is in hand.
    var script = fetch(p.name + ".js", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(p.name + ".js: HTTP " + response.status);
      return response.text();
    });
    return Promise.all([download(p), script]).then(function (got) {
      var data = got[0];
      if (data.byteLength !== p.bytes) throw new Error(p.name + ".data: " + data.byteLength + " bytes, expected " + p.bytes);
      downloaded[p.name + ".data"] = data;
      try {
        (0, eval)(got[1] + "\n//# sourceURL=" + p.name + ".js");  // in the page's global scope
      } finally {
        delete downloaded[p.name + ".data"];
      }
    }).then(function () {
      state[p.name] = "here";
      mark(p.name + " script");
      page.loadedPackages.push(p.name);
    });
  }

  // One package at a time, the first in the queue; a failed one is tried again after a pause
  // that grows with each failure in a row (2, 4, 8, then every 15 s), or at once on "Try again".
  function pump() {
    if (downloading || retryTimer || !queue.length) return;
    var p = queue[0];
    downloading = install(p).then(function () {
      downloading = null;
      failures = 0;
      queue.splice(queue.indexOf(p), 1);
      if (firstHere && first.every(function (f) { return state[f.name] === "here"; })) {
        firstHere();
        firstHere = null;
      }
      notice();
      pump();
    }, function (e) {
      downloading = null;
      delete downloaded[p.name + ".data"];
      state[p.name] = "failed";
      lastError = e && e.message ? e.message : String(e);
      failures += 1;
      var wait = Math.min(15000, 1000 * Math.pow(2, failures));
      console.warn("page: the package " + p.name + " could not be downloaded (" + lastError + "); trying again in " +
                   wait / 1000 + " s");
      retryAt = performance.now() + wait;
      retryTimer = setTimeout(retryNow, wait);
      notice();
    });
  }

  function retryNow() {
    if (retryTimer) clearTimeout(retryTimer);
    retryTimer = null;
    queue.forEach(function (p) { if (state[p.name] === "failed") state[p.name] = "queued"; });
    notice();
    pump();
  }

  function enqueue(packages) {
    packages.forEach(function (p) {
      if (!state[p.name]) {
        state[p.name] = "queued";
        queue.push(p);
      }
    });
    pump();
  }

  // The packages a scene reads: its own and those it names as needed ("rest": the pictures
  // the play scenes pick by design or girl). A scene no package names is in the first one.
  function needs(scene) {
    var own = page.packages.filter(function (p) { return p.scenes.indexOf(scene) >= 0; })[0];
    if (!own) return [];
    var names = [own.name].concat(own.needs || []);
    return page.packages.filter(function (p) { return names.indexOf(p.name) >= 0; });
  }

  var waitedFor = [];  // the packages the game waits for now
  function sceneFiles(scene) {
    var wanted = needs(scene).filter(function (p) { return state[p.name] !== "here"; });
    waitedFor = wanted;
    if (!wanted.length) {
      notice();
      return 0;
    }
    // The scene the child is waiting for comes before the others still queued.
    var front = downloading ? 1 : 0;  // a download under way finishes first
    wanted.slice().reverse().forEach(function (p) {
      var at = queue.indexOf(p);
      if (at > front) {
        queue.splice(at, 1);
        queue.splice(front, 0, p);
      }
    });
    loadRest();
    pump();
    notice();
    return wanted.some(function (p) { return state[p.name] === "failed"; }) ? 2 : 1;
  }

  // While the game waits on a package that failed: the page's loading screen, over the game,
  // says so and offers another try now; it goes as soon as the package is in.
  var retryButton = null;
  var countdown = null;
  function notice() {
    var failed = waitedFor.filter(function (p) { return state[p.name] === "failed"; });
    var waiting = page.firstFrameMs === null ? queue.filter(function (p) { return state[p.name] === "failed"; }) : failed;
    if (!waiting.length) {
      if (countdown) clearInterval(countdown);
      countdown = null;
      if (loading.classList.contains("retrying")) {
        loading.classList.remove("retrying");
        message.textContent = "Loading…";
        if (page.firstFrameMs !== null) loading.style.display = "none";
      }
      return;
    }
    loading.classList.add("retrying");
    loading.style.display = "flex";
    if (!retryButton) {
      retryButton = document.createElement("button");
      retryButton.id = "retry";
      retryButton.textContent = "Try again";
      retryButton.addEventListener("click", retryNow);
      loading.appendChild(retryButton);
    }
    var say = function () {
      var left = Math.max(0, Math.ceil((retryAt - performance.now()) / 1000));
      // The browser's own reason is in the console (above); a parent reads this one.
      message.textContent = "The game's pictures and sounds could not be downloaded. Check the connection: " +
                            (retryTimer ? "trying again in " + left + " s." : "trying again now…");
    };
    say();
    if (!countdown) countdown = setInterval(say, 500);
  }

  function showProgress() {
    if (page.firstFrameMs !== null) return;
    var done = first.reduce(function (sum, p) { return sum + (state[p.name] === "here" ? p.bytes : p.got || 0); }, 0);
    progress(done, wantedBytes);
  }

  var first = [];
  function loadRest() {
    // The splash is over: the play scenes' files, one package after another, each followed by
    // what its scenes read besides (so the first play scene is whole as early as can be).
    if (restStarted) return;
    restStarted = true;
    var order = [];
    page.packages.forEach(function (p) {
      [p.name].concat(p.needs || []).forEach(function (name) {
        var named = page.packages.filter(function (q) { return q.name === name; })[0];
        if (named && order.indexOf(named) < 0) order.push(named);
      });
    });
    enqueue(order);
  }

  function loadFailed(e) {
    fail("The game's files could not be loaded (" + e.message + "). Check the connection and reload the page.");
  }

  // Everything the first frame needs starts at once: the game's code (compiled as it arrives,
  // where the server calls it application/wasm), its script, and the first packages.
  var compiled = fetch("game.wasm", { credentials: "same-origin" }).then(function (response) {
    if (!response.ok) throw new Error("game.wasm: HTTP " + response.status);
    mark("wasm answered");
    var type = response.headers.get("Content-Type") || "";
    var done = WebAssembly.compileStreaming && /^application\/wasm\b/.test(type)
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    return done.then(function (module) { mark("wasm compiled"); return module; });
  });
  compiled.catch(loadFailed);

  // The list comes with the page (packages.js); a host that left it out is asked for it.
  var listed = window.gamePackages ? Promise.resolve(window.gamePackages)
    : fetch("packages.json").then(function (r) {
      if (!r.ok) throw new Error("packages.json: HTTP " + r.status);
      return r.json();
    });
  var firstPackages = listed
    .then(function (packages) {
      mark("packages listed");
      page.packages = packages;
      first = everythingFirst ? packages : packages.slice(0, 1);
      wantedBytes = first.reduce(function (sum, p) { return sum + p.bytes; }, 0);
      // The first ones' files are in the game's file system before main() runs; the game
      // starts once they are all here, however many tries that takes.
      return new Promise(function (resolve) {
        firstHere = resolve;
        enqueue(first);
      });
    });
  firstPackages.catch(loadFailed);

  loadScript("game.js").then(function () { mark("game script"); }, loadFailed);
})();
