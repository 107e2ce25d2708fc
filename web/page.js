// The page around the game: checks that the browser can run it, turns the address into the
// game's command line, shows the loading screen while the files arrive, then hands over.
//   ?autoplay&design=5,1,13&character=3&fast   the desktop's bot, on the simulated clock
//   ?offline / ?online / ?families / ?seed=N / ?frames=N / ?promo-server=URL   as on the
//   desktop's command line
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
  var page = (window.gamePage = { lines: [], frames: 0, over: null, firstFrameMs: null,
                                  packages: [], loadedPackages: [] });

  var shownBytes = 0, wantedBytes = 1;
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
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) progress(shownBytes + Number(m[1]), wantedBytes);
    },
    onGameFrame: function (frame) {
      page.frames = frame;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now() - started;
        loading.style.display = "none";
        canvas.focus();
        loadRest();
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
    // The play scenes' files arrive while the child is in the menus, one package after another.
    var next = Promise.resolve();
    rest.splice(0).forEach(function (p) {
      next = next.then(function () { return loadScript(p.name + ".js"); })
                 .then(function () { page.loadedPackages.push(p.name); });
    });
  }

  fetch("packages.json")
    .then(function (r) { return r.json(); })
    .then(function (packages) {
      page.packages = packages;
      var first = everythingFirst ? packages : packages.slice(0, 1);
      rest = everythingFirst ? [] : packages.slice(1);
      wantedBytes = first.reduce(function (sum, p) { return sum + p.bytes; }, 0);
      var chain = Promise.resolve();
      first.forEach(function (p) {
        chain = chain.then(function () { return loadScript(p.name + ".js"); })
                     .then(function () { page.loadedPackages.push(p.name); shownBytes += p.bytes; });
      });
      return chain.then(function () { return loadScript("game.js"); });
    })
    .catch(function (e) {
      fail("The game's files could not be loaded (" + e.message + "). Check the connection and reload the page.");
    });
})();
