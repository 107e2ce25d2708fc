// The browser build's tests: the page served on loopback, driven in the installed Chromium by
// playwright-core (no browser of its own is ever downloaded).
//   node page_tests.mjs <test> --site DIR --desktop-game PATH --promo-server PATH
// Each test checks that the page had no uncaught error and no console error besides its own
// checks. Exit status 0 when it passed, 1 with the reason when not.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const args = process.argv.slice(2);
const testName = args[0];
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : undefined;
};
const site = option("--site");
const desktopGame = option("--desktop-game");
const promoServer = option("--promo-server");

function fail(why) {
  throw new Error(why);
}
function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) fail(`${what}: got ${a}, expected ${e}`);
}

// The page's server, on a free loopback port; stopped (by its own pid) when the test ends.
async function startServer() {
  const urlFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "web-test-")), "url");
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), site, "--url-file", urlFile],
                       { stdio: ["ignore", "ignore", "inherit"] });
  for (let i = 0; i < 100 && !fs.existsSync(urlFile); ++i) await new Promise((r) => setTimeout(r, 50));
  if (!fs.existsSync(urlFile)) fail("the page's server did not start");
  return { url: fs.readFileSync(urlFile, "utf8"), stop: () => server.kill() };
}

// One browser for the test; each page keeps its console lines and its errors.
const launchOptions = {
  executablePath: process.env.GAME_CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
};
async function startBrowser() {
  return chromium.launch(launchOptions);
}

// A browser of the test's own on a profile folder, reached over CDP, that the test can kill
// outright (its whole process group, by the pid it started) as a closed or crashed browser ends.
async function startOwnBrowser(profile) {
  const proc = spawn(launchOptions.executablePath,
                     [...launchOptions.args, "--headless=new", `--user-data-dir=${profile}`,
                      "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", "about:blank"],
                     { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("the browser gave no debugging address")), 30000);
    proc.stderr.on("data", (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    proc.on("exit", () => reject(new Error("the browser ended at its start: " + text)));
  });
  proc.stderr.resume();
  const cdp = await chromium.connectOverCDP(endpoint);
  const ended = new Promise((resolve) => proc.on("exit", resolve));
  const kill = async () => {
    if (proc.exitCode === null && proc.signalCode === null) {
      try { process.kill(-proc.pid, "SIGKILL"); } catch { /* already gone */ }
    }
    await ended;
  };
  return { cdp, kill };
}

function watch(page) {
  const seen = { lines: [], errors: [] };
  page.on("console", (m) => {
    seen.lines.push(m.text());
    if (m.type() === "error") seen.errors.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => seen.errors.push("uncaught: " + e.message));
  page.on("crash", () => seen.errors.push("the page crashed"));
  // WEB_TEST_ECHO=1 echoes the page's console, to follow a failing test.
  if (process.env.WEB_TEST_ECHO) page.on("console", (m) => console.log(`[${m.type()}] ${m.text()}`));
  return seen;
}

function noErrors(seen, what) {
  if (seen.errors.length) fail(`${what}: ${seen.errors.join("; ")}`);
}

async function waitForOver(page, ms = 120000) {
  await page.waitForFunction(() => window.gamePage && window.gamePage.over !== null, null,
                             { timeout: ms, polling: 200 });
  return page.evaluate(() => window.gamePage.over);
}

// The lines the desktop's bot writes to stdout: one per play and the run's total.
function summary(lines) {
  return lines.filter((l) => /^autoplay: (design \d+ |\d+ play)/.test(l));
}
function scenes(lines) {
  return lines.map((l) => /I autoplay: scene '([^']+)'/.exec(l)).filter(Boolean).map((m) => m[1]);
}
// Game seconds are summed from frame times whose last bits differ between the two C libraries'
// maths, and a sum that falls on a twentieth rounds to either tenth: a play's seconds match
// within a tenth, the run's total within two tenths.
function withoutSeconds(line) {
  return line.replace(/, [0-9.]+ game s,/, ", _ game s,");
}
function seconds(line) {
  return Number(/, ([0-9.]+) game s,/.exec(line)[1]);
}

function desktopRun(extra) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-desktop-"));
  const run = spawnSync(desktopGame, ["--headless", "--data-dir", data, ...extra], {
    encoding: "utf8",
    env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
  });
  fs.rmSync(data, { recursive: true, force: true });
  return { status: run.status, stdout: run.stdout.split("\n"), log: run.stderr.split("\n") };
}

// Real touch events through CDP on a 1280 by 720 page; points are the game's screen points
// (1920 by 1080).
async function fingers(context, page) {
  const cdp = await context.newCDPSession(page);
  const at = (x, y) => [{ x: (x * 2) / 3, y: (y * 2) / 3, id: 1 }];
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const tap = async (x, y) => {
    await touch("touchStart", at(x, y));
    await page.waitForTimeout(100);
    await touch("touchEnd", []);
  };
  return { at, touch, tap };
}
const designCard = [964, 635];  // the design card in the middle of the menu's strip
const spaStarted = '{"Hair Spa":"Start"}';
// After the tap that opens the spa: the loading scene (over 5 s), then the spa, which waits for
// its files where the page is still fetching them (a slow or busy machine): up to 40 s.
async function waitForSpa(page, seen, what) {
  for (let i = 0; i < 400 && !seen.lines.some((l) => l.includes(spaStarted)); ++i) await page.waitForTimeout(100);
  if (!seen.lines.some((l) => l.includes(spaStarted))) fail(what);
}

// The game's first frame has been drawn: the loading screen is gone.
const gameStarted = (page) =>
  page.waitForFunction(() => window.gamePage && window.gamePage.frames > 0, null, { timeout: 30000 });

async function openMenu(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.gamePage && window.gamePage.frames > 0, null, { timeout: 30000 });
  await page.waitForTimeout(5000);  // the splash and the design strip's entrance
}

// The running game's own answers (the page's test hooks).
const storedInt = (page, key) => page.evaluate((k) => Module.ccall("game_page_stored_int", "number", ["string"], [k]), key);
const shows = (page, object) => page.evaluate((o) => Module.ccall("game_page_shows", "number", ["string"], [o]), object);

// A server that does not allow the page's origin: the browser keeps its answers from the page,
// the game says why and its panels keep their built-in rows. The browser's own report of the
// refused requests (its CORS lines) is then the only error in the console; nothing of the
// page's. A server that allows the page's origin: the panels show the downloaded pictures, with
// no refusal and no console error at all.
async function promotionPanels({ browser, url }, { allowed }) {
  const urlFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "web-test-promo-")), "url");
  const origin = new URL(url).origin;
  const promo = spawn(promoServer,
                      ["--root", path.join(root, "data/promo_server"), "--url-file", urlFile, "--seconds", "120",
                       ...(allowed ? ["--allow-origin", origin] : [])],
                      { stdio: ["ignore", "ignore", "inherit"] });
  try {
    for (let i = 0; i < 100 && !fs.existsSync(urlFile); ++i) await new Promise((r) => setTimeout(r, 50));
    if (!fs.existsSync(urlFile)) fail("the promotion server did not start");
    const promoUrl = fs.readFileSync(urlFile, "utf8").trim().replace(/\/+$/, "");
    const page = await browser.newPage();
    const seen = watch(page);
    await openMenu(page, url + "?promo-server=" + encodeURIComponent(promoUrl));
    const refused = seen.lines.filter((l) => l.includes("no CORS permission for this page") && l.includes(promoUrl));
    const picture = "Canvas/CrossPromotion/Picture", builtIn = "Canvas/CrossPromotion/MoreGames";
    if (allowed) {
      expectEqual(refused, [], "refusals from a server that allows the page");
      // The downloaded picture may still be on its way when the menu has come in.
      for (let i = 0; i < 50 && (await shows(page, picture)) !== 1; ++i) await page.waitForTimeout(100);
      expectEqual(await shows(page, picture), 1, "the downloaded promotion picture");
      expectEqual(await shows(page, builtIn), 0, "the built-in more-games face");
      noErrors(seen, "cors_allowed");
      return;
    }
    if (!refused.length) fail("the game did not say why the promotion server's answers were refused");
    // The cross-promotion panel keeps its built-in "more games" face; no downloaded picture.
    expectEqual(await shows(page, builtIn), 1, "the built-in more-games face");
    expectEqual(await shows(page, picture), 0, "a downloaded promotion picture");
    // Each refused request is two lines of the browser's: its CORS report naming the address,
    // and a failed load.
    const blocked = (e) => e.startsWith("console error: Access to XMLHttpRequest at '" + promoUrl + "/") &&
                           e.includes("blocked by CORS policy");
    const failedLoad = (e) => e === "console error: Failed to load resource: net::ERR_FAILED";
    if (seen.errors.filter(failedLoad).length > seen.errors.filter(blocked).length)
      fail("failed loads besides the refused promotion requests: " + seen.errors.join("; "));
    seen.errors = seen.errors.filter((e) => !blocked(e) && !failedLoad(e));
    noErrors(seen, "cors");
  } finally {
    promo.kill();
    fs.rmSync(path.dirname(urlFile), { recursive: true, force: true });
  }
}

// The spa's package held back (a slow line) or failing at first (a dropped line) while the
// child taps a design card: the game stays on its loading scene, frames coming and no picture
// missing, and with a failed download the page says so and offers another try; once the
// package is let through (and, failed, tried again), the spa starts with all its pictures.
async function sceneWaitsForItsPackage({ browser, url }, { failing }) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let letThrough = false, refused = 0, asked = 0;
  await context.route("**/spa.data", async (route) => {
    asked += 1;
    if (failing && !letThrough) {
      refused += 1;
      await route.abort("failed");
      return;
    }
    await released;
    await route.continue();
  });
  const page = await context.newPage();
  const seen = watch(page);
  const { tap } = await fingers(context, page);
  const missingFiles = () => seen.lines.filter((l) => /^\S+ E Resources: (sprite|sound) /.test(l));
  const sceneNow = () => page.evaluate(() => window.gamePage.scenes.at(-1).name);
  const noticeShown = () => page.evaluate(() => {
    const retry = document.getElementById("retry");
    return !!retry && getComputedStyle(retry).display !== "none" && getComputedStyle(document.getElementById("loading")).display !== "none";
  });
  await openMenu(page, url);
  await tap(...designCard);
  await page.waitForFunction(() => window.gamePage.scenes.some((s) => s.name === "Loading"), null, { timeout: 5000 })
    .catch(() => fail("the tap on the design card opened no loading scene"));
  // Longer than the loading screen takes with its files here (its bar, then 3 s when full).
  await page.waitForTimeout(8000);
  expectEqual(await sceneNow(), "Loading", "the scene while the spa's package is away");
  if (seen.lines.some((l) => l.includes(spaStarted))) fail("the spa started without its package");
  expectEqual(missingFiles(), [], "missing pictures and sounds while the package is away");
  await stillPlaying(page, "waiting for the spa's package");
  if (!seen.lines.some((l) => l.includes("scene 'HairSpa' waits for its files")))
    fail("the game did not say that the spa waits for its files");
  expectEqual(await page.evaluate(() => window.gamePage.loadedPackages.includes("spa")), false, "the spa's package in place");
  if (failing) {
    if (refused < 2) fail(`the page tried the failed package ${refused} times in 8 s`);
    expectEqual(await noticeShown(), true, "the page's word and its retry while the download fails");
    fs.writeFileSync(path.join(os.tmpdir(), "web-package-notice.png"), await page.screenshot());
    const said = await page.evaluate(() => document.getElementById("message").textContent);
    if (!/could not be downloaded/.test(said) || !/Check the connection/.test(said)) fail("the page said: " + said);
    if (!seen.lines.some((l) => l.includes("scene 'HairSpa' waits for its files: their download failed")))
      fail("the game did not say that the spa's download failed");
    letThrough = true;
    release();
    const before = asked;
    await page.click("#retry");
    await page.waitForFunction(() => window.gamePage.loadedPackages.includes("spa"), null, { timeout: 3000 })
      .catch(() => fail(`"Try again" did not download the package at once (${asked - before} requests since)`));
  } else {
    expectEqual(await noticeShown(), false, "a failure notice while the package is only slow");
    release();
  }
  await waitForSpa(page, seen, "the spa did not start once its package came");
  expectEqual(await sceneNow(), "HairSpa", "the scene once the package came");
  expectEqual(missingFiles(), [], "missing pictures and sounds in the spa");
  expectEqual(await page.evaluate(() => ["spa", "rest"].every((p) => window.gamePage.loadedPackages.includes(p))), true,
              "the spa's packages in place");
  expectEqual(await noticeShown(), false, "the page's notice once the package is in");
  await stillPlaying(page, "in the spa");
  fs.writeFileSync(path.join(os.tmpdir(), `web-package-${failing ? "failed" : "slow"}.png`), await page.screenshot());
  // The refused requests are the browser's only console errors.
  const failedLoad = (e) => e === "console error: Failed to load resource: net::ERR_FAILED";
  if (seen.errors.filter(failedLoad).length > refused) fail("failed loads besides the refused package: " + seen.errors.join("; "));
  seen.errors = seen.errors.filter((e) => !failedLoad(e));
  noErrors(seen, failing ? "failed_package" : "slow_package");
  await context.close();
}

// The first package (the menus) refused at first: the loading screen says so and the game
// waits, then the page tries again by itself and the game starts.
async function firstPackageTriedAgain({ browser, url }) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  let letThrough = false, refused = 0;
  await context.route("**/menus.data", async (route) => {
    if (letThrough) return route.continue();
    refused += 1;
    return route.abort("failed");
  });
  const page = await context.newPage();
  const seen = watch(page);
  await page.goto(url);
  await page.waitForFunction(() => {
    const retry = document.getElementById("retry");
    return !!retry && getComputedStyle(retry).display !== "none";
  }, null, { timeout: 10000 }).catch(() => fail("the loading screen offered no retry while the menus' package failed"));
  const said = await page.evaluate(() => document.getElementById("message").textContent);
  if (!/could not be downloaded/.test(said)) fail("the loading screen said: " + said);
  expectEqual(await page.evaluate(() => window.gamePage.frames), 0, "game frames without the menus' files");
  letThrough = true;
  await gameStarted(page).catch(() => fail("the game did not start once the menus' package came through"));
  await stillPlaying(page, "after the menus' package was tried again");
  expectEqual(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none",
              "the loading screen once the game runs");
  const failedLoad = (e) => e === "console error: Failed to load resource: net::ERR_FAILED";
  if (seen.errors.filter(failedLoad).length > refused) fail("failed loads besides the refused package: " + seen.errors.join("; "));
  seen.errors = seen.errors.filter((e) => !failedLoad(e));
  noErrors(seen, "the menus' package tried again");
  await context.close();
}

// The store's lines in the game's own log ("hh:mm:ss.mmm W store: ..."), as the console shows it.
const storeWarnings = (seen) => seen.lines.filter((l) => /^\S+ W store: /.test(l));

// Frames keep coming: the page is neither blank nor frozen.
async function stillPlaying(page, what) {
  const before = await page.evaluate(() => window.gamePage.frames);
  await page.waitForFunction((f) => window.gamePage.frames > f + 10, before, { timeout: 10000, polling: 100 })
    .catch(() => fail(`${what}: the game's frames stopped`));
}

// The ways a browser refuses IndexedDB (private modes), set up before the page's own scripts.
const refusals = [
  ["no indexedDB at all", () => { delete window.indexedDB; Object.defineProperty(window, "indexedDB", { value: undefined }); }],
  ["an open that throws", () => {
    IDBFactory.prototype.open = function () { throw new DOMException("storage is switched off", "SecurityError"); };
  }],
  ["an open whose request fails", () => {
    IDBFactory.prototype.open = function () {
      const request = new EventTarget();
      request.error = new DOMException("a mutation operation was attempted on a database that did not allow mutations", "InvalidStateError");
      setTimeout(() => {
        const e = new Event("error", { cancelable: true });
        if (request.onerror) request.onerror.call(request, e);
        request.dispatchEvent(e);
      }, 20);
      return request;
    };
  }],
];

// A store that IndexedDB refuses to grow: `window.quotaFull` (kept over a reload in the tab's
// session storage) makes each write transaction fail in one of the two ways browsers report a
// full quota: the write itself refused at once, or the commit aborted with QuotaExceededError.
function quotaScript() {
  const quota = () => new DOMException("The quota has been exceeded.", "QuotaExceededError");
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const form = sessionStorage.getItem("quotaFull");
    if (form === "write") throw quota();
    const request = put.apply(this, args);
    const transaction = this.transaction;
    if (form === "commit" && !transaction.quotaArmed) {
      transaction.quotaArmed = true;
      Object.defineProperty(transaction, "error", { get: quota });
      request.addEventListener("success", () => transaction.abort());
    }
    return request;
  };
}

// Headless Chromium starts every AudioContext whatever its autoplay policy says, so the page
// gets a browser's rule here: a context starts suspended and resume() does something only
// within 5 s of a gesture, an event the browser counts as one (a key, a mouse press, the end
// of a touch; a touch's start is not one).
function gestureGatedAudio() {
  let gestureUntil = 0;
  const gesture = (e) => {
    if (!e.isTrusted) return;
    if (e.type.startsWith("pointer") && (e.type === "pointerdown") !== (e.pointerType === "mouse")) return;
    gestureUntil = performance.now() + 5000;
  };
  for (const type of ["keydown", "mousedown", "pointerdown", "pointerup", "touchend"])
    window.addEventListener(type, gesture, true);
  const Real = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return performance.now() < gestureUntil ? super.resume() : new Promise(() => {});
    }
  };
}

// A tab the test can put in the background as the browser does: the page hears
// visibilitychange with document.hidden set, and no animation frame (so no game frame) runs
// until the tab is shown again. window.setTabHidden(true / false).
function hideableTab() {
  let hidden = false;
  const waiting = [];
  Object.defineProperty(document, "hidden", { get: () => hidden, configurable: true });
  Object.defineProperty(document, "visibilityState", { get: () => (hidden ? "hidden" : "visible"), configurable: true });
  const frame = window.requestAnimationFrame.bind(window);
  // A frame asked for before the tab went hidden waits too.
  window.requestAnimationFrame = (callback) => frame((t) => (hidden ? waiting.push(callback) : callback(t)));
  window.setTabHidden = (h) => {
    hidden = h;
    document.dispatchEvent(new Event("visibilitychange"));
    if (!h) waiting.splice(0).forEach((callback) => frame(callback));
  };
}

const tests = {
  // The address's choices play as the desktop's command line does: the same scenes in the same
  // order, the same summary lines and coins.
  async autoplay({ browser, url }) {
    const desktop = desktopRun(["--autoplay", "--design", "5,1,13", "--character", "3"]);
    expectEqual(desktop.status, 0, "the desktop's run");
    const page = await browser.newPage();
    const seen = watch(page);
    await page.goto(url + "?autoplay&design=5,1,13&character=3&fast");
    expectEqual(await waitForOver(page), 0, "the page's exit status");
    const pageSummary = summary(seen.lines), deskSummary = summary(desktop.stdout);
    expectEqual(pageSummary.length, 4, "summary lines in the console");
    expectEqual(pageSummary.map(withoutSeconds), deskSummary.map(withoutSeconds), "summary lines");
    for (let i = 0; i < 3; ++i)
      if (Math.abs(seconds(pageSummary[i]) - seconds(deskSummary[i])) > 0.1 + 1e-9)
        fail(`game seconds of play ${i + 1}: ${pageSummary[i]} against ${deskSummary[i]}`);
    if (Math.abs(seconds(pageSummary[3]) - seconds(deskSummary[3])) > 0.2)
      fail(`game seconds of the run: ${pageSummary[3]} against ${deskSummary[3]}`);
    expectEqual(scenes(seen.lines), scenes(desktop.log), "scenes in order");
    // The simulated clock shows its frames too: the canvas holds the game's last picture (the
    // design menu it ended in), not a blank.
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const context = canvas.getContext("2d");
      if (!context) return { width: canvas.width, colours: 0 };
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 97) if (pixels[i + 3] === 255) colours.add(pixels.slice(i, i + 3).join());
      return { width: canvas.width, colours: colours.size };
    });
    if (shown.width !== 1280 || shown.colours < 50)
      fail(`the canvas after a fast run shows no picture of the game (${JSON.stringify(shown)})`);
    noErrors(seen, "autoplay");
  },

  // What a finished play earned is in the store after a reload: the coins, and the design its
  // completion opened (design 4 opens design 6, which a fresh store refuses).
  async progress({ browser, url }) {
    const context = await browser.newContext();  // a store of its own, empty
    const page = await context.newPage();
    const seen = watch(page);
    const play = async (design) => {
      seen.lines.length = 0;
      await page.goto(url + `?autoplay&design=${design}&character=2&fast`);
      const status = await waitForOver(page);
      return { status, total: summary(seen.lines).at(-1) || "" };
    };
    const stored = (line) => Number((/; (\d+) in the store/.exec(line) || [])[1]);
    expectEqual((await play(6)).status, 4, "design 6 from a fresh store (locked)");
    const first = await play(4);
    expectEqual(first.status, 0, "design 4 played");
    if (!(stored(first.total) > 0)) fail("the play stored no coins: " + first.total);
    const second = await play(6);
    expectEqual(second.status, 0, "design 6 after the reload (opened by design 4)");
    const paid = Number(/, (\d+) coins;/.exec(second.total)[1]);
    expectEqual(stored(second.total), stored(first.total) + paid, "coins in the store after the reload");
    noErrors(seen, "progress");
    await context.close();
  },

  // Real touch events (the browser's, through CDP) are the finger: a tap on the design card opens
  // the hair spa, and the spa's first tool (the tongs that pick the leaves off the hair) follows
  // the finger from its shelf onto the hair.
  async touch({ browser, url }) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
    const page = await context.newPage();
    const seen = watch(page);
    const { at, touch, tap } = await fingers(context, page);
    // Where the tongs stand until a finger takes them.
    const shelf = () => page.screenshot({ clip: { x: 1075, y: 300, width: 75, height: 150 } });
    await openMenu(page, url);
    await tap(...designCard);
    await waitForSpa(page, seen, "the tap on the design card opened no hair spa");
    await page.waitForTimeout(3000);
    // The tongs bob on their shelf: a few pictures of them standing, each unlike the held one.
    const standing = [];
    for (let i = 0; i < 4; ++i) {
      standing.push(await shelf());
      await page.waitForTimeout(170);
    }
    await touch("touchStart", at(1665, 560));  // the tongs, onto a leaf in the hair
    for (let i = 1; i <= 30; ++i) {
      await touch("touchMove", at(1665 + ((705 - 1665) * i) / 30, 560 + ((258 - 560) * i) / 30));
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(300);
    const held = await shelf();
    fs.writeFileSync(path.join(os.tmpdir(), "web-touch-held.png"), await page.screenshot());
    await touch("touchEnd", []);
    if (standing.some((picture) => picture.equals(held))) fail("the tongs stayed on their shelf while the finger dragged them to the hair");
    noErrors(seen, "touch");
    await context.close();
  },

  // A finger (or a mouse button) that takes the spa's tongs and lets go past the page's edge is
  // let go in the game too: nothing stays held, and the next finger takes the tongs again.
  async touch_outside({ browser, url }) {
    const ways = [
      ["a touch ending past the right edge", "touch", [2000, 420]],
      ["a touch ending past the bottom edge", "touch", [1500, 1150]],
      ["a mouse button released past the right edge", "mouse", [2000, 420]],
    ];
    const fingerHeld = (page) => page.evaluate(() => Module.ccall("game_page_finger_held", "number", [], []));
    const heldIs = async (page, held, what) => {
      for (let i = 0; i < 30 && (await fingerHeld(page)) !== held; ++i) await page.waitForTimeout(100);
      expectEqual(await fingerHeld(page), held, what);
    };
    for (const [how, device, [endX, endY]] of ways) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
      const page = await context.newPage();
      const seen = watch(page);
      const { at, touch, tap } = await fingers(context, page);
      const drag = async (to, steps, kind) => {
        const [x0, y0] = [1665, 560];  // the tongs on their shelf
        const point = (i) => [x0 + ((to[0] - x0) * i) / steps, y0 + ((to[1] - y0) * i) / steps];
        if (kind === "touch") await touch("touchStart", at(x0, y0));
        else {
          await page.mouse.move((x0 * 2) / 3, (y0 * 2) / 3);
          await page.mouse.down();
        }
        for (let i = 1; i <= steps; ++i) {
          const [x, y] = point(i);
          if (kind === "touch") await touch("touchMove", at(x, y));
          else await page.mouse.move((x * 2) / 3, (y * 2) / 3);
          await page.waitForTimeout(30);
        }
      };
      const release = (kind) => (kind === "touch" ? touch("touchEnd", []) : page.mouse.up());
      await openMenu(page, url);
      await tap(...designCard);
      await waitForSpa(page, seen, `${how}: the tap on the design card opened no hair spa`);
      await page.waitForTimeout(3000);  // the tools come onto their shelves
      await drag([endX, endY], 20, device);
      await heldIs(page, 1, `${how}: the finger on the tongs`);
      await release(device);
      await heldIs(page, 0, `${how}: the finger after it let go past the edge`);
      // The next finger is the finger: it takes the tongs and lets them go.
      await drag([1200, 500], 10, "touch");
      await heldIs(page, 1, `${how}: the next finger on the tongs`);
      await release("touch");
      await heldIs(page, 0, `${how}: the next finger after it let go`);
      noErrors(seen, how);
      await context.close();
    }
  },

  // The tab hidden while the design menu's strip comes in: the game goes to the background as a
  // minimised window does, runs no frame while hidden, and comes back where it was: the first
  // frame back does not play the time away (no jump), and the menu goes on to open the spa.
  async hidden_tab({ browser, url }) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
    await context.addInitScript(hideableTab);
    const page = await context.newPage();
    const seen = watch(page);
    const { tap } = await fingers(context, page);
    const seconds = () => Module.ccall("game_page_game_seconds", "number", [], []);
    await page.goto(url);
    await gameStarted(page);
    await page.waitForTimeout(2500);  // the menu's strip on its way in
    const before = await page.evaluate((s) => {
      const at = { seconds: eval(s)(), frames: window.gamePage.frames };
      window.setTabHidden(true);
      return at;
    }, seconds.toString());
    await page.waitForTimeout(3000);
    expectEqual(await page.evaluate(() => window.gamePage.frames), before.frames, "game frames while the tab was hidden");
    const from = seen.lines.length;
    // Shown again: the first game frame back runs in the next animation frame, before ours.
    const firstBack = await page.evaluate((s) => new Promise((done) => {
      window.setTabHidden(false);
      window.requestAnimationFrame(() => done(eval(s)()));
    }), seconds.toString());
    if (!(firstBack - before.seconds <= 0.1))
      fail(`the first frame back played ${(firstBack - before.seconds).toFixed(3)} s of the time the tab was away`);
    await stillPlaying(page, "back from the background");
    const pauses = seen.lines.slice(from).map((l) => / I app: (gone to the background|back from the background)$/.exec(l))
                                          .filter(Boolean).map((m) => m[1]);
    expectEqual(pauses, ["gone to the background", "back from the background"], "the game's pause and return");
    // The page's frames are the browser's: the game paces nothing of its own there.
    const pace = seen.lines.filter((l) => / I screen: frames /.test(l));
    if (pace.length !== 1 || !pace[0].includes("follow the browser's animation frames"))
      fail("the screen's word on the frames' pace: " + JSON.stringify(pace));
    await page.waitForTimeout(2500);
    await tap(...designCard);
    await waitForSpa(page, seen, "after the hidden tab, the tap on the design card opened no hair spa");
    noErrors(seen, "hidden_tab");
    await context.close();
  },

  // Two tabs on one store: the first keeps the progress, the second reads it and plays from
  // memory (saying so), so neither overwrites the other's files.
  async tabs({ browser, url }) {
    const context = await browser.newContext();
    const first = await context.newPage();
    const firstSeen = watch(first);
    await first.goto(url + "?autoplay&design=4&character=2&fast");
    expectEqual(await waitForOver(first), 0, "the first tab's play");
    const second = await context.newPage();
    const secondSeen = watch(second);
    await second.goto(url + "?autoplay&design=6&character=2&fast");
    expectEqual(await waitForOver(second), 0, "the second tab plays design 6, opened in the first");
    if (!secondSeen.lines.some((l) => l.includes("open in another tab")))
      fail("the second tab did not say that it plays from memory");
    expectEqual(await first.evaluate(() => Module.storePersistent), true, "the first tab keeps the store");
    await second.close();
    await first.close();
    const third = await context.newPage();
    const thirdSeen = watch(third);
    await third.goto(url + "?autoplay&design=4&character=2&fast");
    expectEqual(await waitForOver(third), 0, "a tab opened after both closed");
    if (thirdSeen.lines.some((l) => l.includes("open in another tab"))) fail("the lock outlived its tab");
    const total = summary(thirdSeen.lines).at(-1);
    // The first tab's coins and this play's are stored; the second tab's are not.
    const paid = (l) => Number(/, (\d+) coins;/.exec(l)[1]);
    const firstTotal = summary(firstSeen.lines).at(-1);
    expectEqual(Number(/; (\d+) in the store/.exec(total)[1]), paid(firstTotal) + paid(total),
                "coins stored after both tabs");
    noErrors(firstSeen, "the first tab");
    noErrors(secondSeen, "the second tab");
    await context.close();
  },

  // The browser killed right after the store's writes reached IndexedDB, in the middle of the
  // next flush (nothing more runs in the page: no pagehide, no last flush), and opened again on
  // the same profile: every acknowledged value is there and the store opens without a fault.
  async close({ url }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-profile-"));
    const open = async () => {
      const browser = await startOwnBrowser(profile);
      const page = await browser.cdp.contexts()[0].newPage();
      const seen = watch(page);
      await page.goto(url);
      await page.waitForFunction(() => window.gamePage && window.gamePage.frames > 0, null, { timeout: 30000 });
      return { browser, page, seen };
    };
    const storeFaults = (seen) => seen.lines.filter((l) => /^\S+ [EC] store: /.test(l));
    let first, second;
    try {
      first = await open();
      const acknowledged = await first.page.evaluate(async () => {
        const write = (key, value) => Module.ccall("game_page_store_int", null, ["string", "number"], [key, value]);
        for (let i = 1; i <= 8; ++i) {
          write("closeTest" + i, i * 7);
          await new Promise((done) => Module.persistStore(done));
        }
        // The next writes start a flush that the dying browser cuts short.
        for (let i = 9; i <= 40; ++i) write("closeTest" + i, i * 7);
        Module.persistStore();
        return 8;
      });
      await first.browser.kill();
      noErrors(first.seen, "the first visit");
      second = await open();
      for (let i = 1; i <= acknowledged; ++i)
        expectEqual(await storedInt(second.page, "closeTest" + i), i * 7, `acknowledged value ${i} after the close`);
      expectEqual(await second.page.evaluate(() => Module.storePersistent), true, "the store is kept after the close");
      expectEqual(storeFaults(second.seen), [], "the store's faults after the close");
      noErrors(second.seen, "the visit after the close");
    } finally {
      for (const visit of [first, second]) if (visit) await visit.browser.kill();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  },

  // A browser that refuses IndexedDB (private mode) plays from memory: the menu comes, the
  // game says why in its log, a value written is read back for the rest of the visit, and
  // nothing fails in the console.
  async private_mode({ browser, url }) {
    for (const [how, refuse] of refusals) {
      const context = await browser.newContext();
      await context.addInitScript(refuse);
      const page = await context.newPage();
      const seen = watch(page);
      await page.goto(url);
      await gameStarted(page).catch(() => fail(`${how}: the game never started (${seen.errors.join("; ")})`));
      await stillPlaying(page, how);
      expectEqual(await page.evaluate(() => Module.storePersistent), false, `${how}: the store kept in IndexedDB`);
      if (!storeWarnings(seen).some((l) => l.includes("refuses IndexedDB") && l.includes("from memory")))
        fail(`${how}: the game's log did not say that it plays from memory: ` + JSON.stringify(storeWarnings(seen)));
      await page.evaluate(() => Module.ccall("game_page_store_int", null, ["string", "number"], ["privateTest", 21]));
      expectEqual(await storedInt(page, "privateTest"), 21, `${how}: a value kept in memory`);
      noErrors(seen, how);
      await context.close();
    }
  },

  // IndexedDB's quota runs out in the middle of the saves: the game says so and plays on, what
  // was saved before stays whole, and once there is room again the saves go on where they
  // stopped; after a reload every acknowledged value is there and the store opens cleanly.
  async quota({ browser, url }) {
    const write = (page, from, to) => page.evaluate(([a, b]) => {
      for (let i = a; i <= b; ++i) Module.ccall("game_page_store_int", null, ["string", "number"], ["quotaTest" + i, i * 3]);
    }, [from, to]);
    const flush = (page) => page.evaluate(() => new Promise((done) => Module.persistStore(done)));
    const storeFaults = (seen) => seen.lines.filter((l) => /^\S+ [EC] store: /.test(l));
    for (const form of ["write", "commit"]) {
      const context = await browser.newContext();
      await context.addInitScript(quotaScript);
      const page = await context.newPage();
      const seen = watch(page);
      await page.goto(url);
      await gameStarted(page);
      for (let i = 1; i <= 8; ++i) {
        await write(page, i, i);
        expectEqual(await flush(page), null, `${form}: save ${i} before the quota ran out`);
      }
      await page.evaluate((f) => sessionStorage.setItem("quotaFull", f), form);
      await write(page, 9, 40);
      const refused = await Promise.race([flush(page), page.waitForTimeout(15000).then(() => "no answer")]);
      if (refused === null || refused === "no answer" || !/QuotaExceededError/.test(refused))
        fail(`${form}: the save over the quota answered ${JSON.stringify(refused)}`);
      if (!storeWarnings(seen).some((l) => l.includes("refused a save") && l.includes("QuotaExceededError")))
        fail(`${form}: the game's log did not say that the save was refused: ` + JSON.stringify(storeWarnings(seen)));
      await stillPlaying(page, form);
      expectEqual(await storedInt(page, "quotaTest40"), 120, `${form}: a value written over the quota, in memory`);
      // What IndexedDB held before the quota ran out is whole: a reload while it is still full
      // finds all of it.
      await page.reload();
      await gameStarted(page);
      for (let i = 1; i <= 8; ++i) expectEqual(await storedInt(page, "quotaTest" + i), i * 3, `${form}: saved value ${i} after the refusal`);
      expectEqual(storeFaults(seen), [], `${form}: the store's faults after the refusal`);
      // Room again: the next save goes through.
      await page.evaluate(() => sessionStorage.removeItem("quotaFull"));
      await write(page, 41, 41);
      const later = await Promise.race([flush(page), page.waitForTimeout(15000).then(() => "no answer")]);
      expectEqual(later, null, `${form}: a save once there is room again`);
      await page.reload();
      await gameStarted(page);
      for (const i of [1, 8, 41]) expectEqual(await storedInt(page, "quotaTest" + i), i * 3, `${form}: value ${i} after the room came back`);
      expectEqual(storeFaults(seen), [], `${form}: the store's faults`);
      noErrors(seen, form);
      await context.close();
    }
  },

  // The game's sound starts with the first touch or click, as a browser allows it.
  async audio({ browser, url }) {
    const ways = [
      ["a tap", async (context, page) => (await fingers(context, page)).tap(100, 100)],
      ["a click", async (context, page) => page.mouse.click(80, 80)],
    ];
    for (const [how, first] of ways) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
      await context.addInitScript(gestureGatedAudio);
      const page = await context.newPage();
      const seen = watch(page);
      const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
      const audioIs = async (state, what) => {
        for (let i = 0; i < 50 && (await audio()) !== state; ++i) await page.waitForTimeout(100);
        expectEqual(await audio(), state, what);
      };
      await page.goto(url);
      await gameStarted(page);
      await audioIs("suspended", `${how}: the sound before any gesture`);
      await first(context, page);
      await audioIs("running", `${how}: the sound after the first gesture`);
      noErrors(seen, how);
      await context.close();
    }
  },

  // The promotion panels against our loopback promotion server, which either sends no CORS
  // headers (web.cors) or allows the page's origin (web.cors_allowed).
  slow_package: (run) => sceneWaitsForItsPackage(run, { failing: false }),
  async failed_package(run) {
    await sceneWaitsForItsPackage(run, { failing: true });
    await firstPackageTriedAgain(run);
  },

  cors: (run) => promotionPanels(run, { allowed: false }),
  cors_allowed: (run) => promotionPanels(run, { allowed: true }),

  // The game's network checks (every 2 s) follow the browser's: offline the no-internet panel
  // covers the menu and takes its taps, back online it goes and the menu plays on.
  async offline({ browser, url }) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
    const page = await context.newPage();
    const seen = watch(page);
    const { tap } = await fingers(context, page);
    const panel = "ConnectionWatch/NoInternetPanel";
    const checks = (from) => seen.lines.slice(from).map((l) => / I (Not Connnected|Connnected)$/.exec(l))
                                                     .filter(Boolean).map((m) => m[1]);
    const panelIs = async (shown, what) => {
      for (let i = 0; i < 100 && (await shows(page, panel)) !== shown; ++i) await page.waitForTimeout(100);
      expectEqual(await shows(page, panel), shown, what);
    };
    await openMenu(page, url);
    expectEqual(await shows(page, panel), 0, "the no-internet panel online");
    let from = seen.lines.length;
    await context.setOffline(true);
    await page.waitForFunction(() => navigator.onLine === false);
    await panelIs(1, "the no-internet panel offline");
    await tap(...designCard);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: path.join(os.tmpdir(), "web-offline.png") });
    if (seen.lines.some((l) => l.includes(spaStarted))) fail("a tap beneath the no-internet panel opened the hair spa");
    const offline = checks(from);
    if (!offline.length || offline.some((c) => c !== "Not Connnected"))
      fail("offline, the game's checks said " + JSON.stringify(offline));
    from = seen.lines.length;
    await context.setOffline(false);
    await panelIs(0, "the no-internet panel back online");
    const online = checks(from);
    if (!online.length || online.at(-1) !== "Connnected")
      fail("back online, the game's checks said " + JSON.stringify(online));
    await tap(...designCard);
    await waitForSpa(page, seen, "back online, the tap on the design card opened no hair spa");
    noErrors(seen, "offline");
    await context.close();
  },
};

async function main() {
  if (!tests[testName]) fail(`no web test '${testName}' (${Object.keys(tests).join(", ")})`);
  if (!site || !fs.existsSync(path.join(site, "game.wasm"))) fail(`no browser build in ${site}`);
  const server = await startServer();
  const browser = await startBrowser();
  try {
    await tests[testName]({ browser, url: server.url });
  } finally {
    await browser.close();
    server.stop();
  }
  console.log(`web.${testName}: passed`);
}

main().catch((e) => {
  console.error(`web.${testName}: ${e.message}`);
  process.exit(1);
});
