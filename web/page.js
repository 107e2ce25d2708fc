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
    setStatus: function (text) {
      // The file packager's count covers every package downloading at once: before the
      // first frame, those the game waits for.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m && page.firstFrameMs === null) progress(Number(m[1]), wantedBytes);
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

  var rest = [];
  function loadRest() {
    // The play scenes' files, one package after another.
    var next = Promise.resolve();
    rest.splice(0).forEach(function (p) {
      next = next.then(function () { return loadScript(p.name + ".js"); })
                 .then(function () { mark(p.name + " script"); page.loadedPackages.push(p.name); });
    });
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
      var first = everythingFirst ? packages : packages.slice(0, 1);
      rest = everythingFirst ? [] : packages.slice(1);
      wantedBytes = first.reduce(function (sum, p) { return sum + p.bytes; }, 0);
      // Each package's script starts its download; the first ones' files are in the game's
      // file system before main() runs.
      return Promise.all(first.map(function (p) {
        return loadScript(p.name + ".js").then(function () {
          mark(p.name + " script");
          page.loadedPackages.push(p.name);
        });
      }));
    });
  firstPackages.catch(loadFailed);

  loadScript("game.js").then(function () { mark("game script"); }, loadFailed);
})();
