// The page's load and play, measured in the installed Chromium (headless, software WebGL)
// against the page served on loopback by tools/web/serve.py, each visit in a fresh browser
// context (an empty cache and store, as a child's first visit):
//   node bench/web/page_load.mjs --site build-web/site [--desktop-game PATH] [--visits N]
//                                [--no-play]
// Prints one line per figure, "figure: value unit | baseline value unit | ratio r" (ratio =
// value / baseline; a goal given as a limit is the baseline itself). The medians of the visits
// are given.
//
// Interactive: the design menu's first frame has been drawn (the end of the browser frame that
// ran the menu scene's first game frame). From that frame on the menu takes presses: the girls,
// the sound and the panels at once, each design card as it slides into the strip (the intro
// slide holds back only the strip's scrolling). Every visit checks it and fails otherwise: a
// tap on a girl right after that frame ticks her, and a tap on the first card while the strip
// still slides opens the loading scene.
//
// Figures:
// - load to interactive, against the same visit's first frame (what the splash's 125 frames
//   and the menu's load add to the files and the code), and against the 3 s goal;
// - bytes on the wire before interactive (every file asked for before that moment, its
//   headers included), against the 8 MB goal;
// - the whole download once every scene's files are in, against the same files uncompressed,
//   and the files fetched more than once (none, against the files fetched);
// - with a play (design 5 in real time, unless --no-play): the DressUp scene's frame p99 in the
//   page (the game's work in each browser frame: its logic and its WebGL calls; the browser's
//   own drawing of them comes after) against the desktop's window in the same run
//   (--report-frames, when a display and --desktop-game are there); the p99 of the time
//   between the page's animation frames in DressUp (what is shown, the browser's drawing
//   included) against a 60 Hz display's frame; the page's peak memory (the wasm heap and the
//   JS heap) against the 256 MB goal.
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
// playwright-core is the browser tests' (tests/web/package.json): no browser download.
const { chromium } = createRequire(path.join(root, "tests/web/package.json"))("playwright-core");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const site = path.resolve(option("--site", path.join(root, "build-web/site")));
const desktopGame = option("--desktop-game");
const visits = Number(option("--visits", "5"));
const play = !args.includes("--no-play");
const playDesign = "5";

function figure(name, value, unit, baseline, baselineUnit = unit) {
  const ratio = baseline ? value / baseline : 0;
  const g = (x) => Number(x.toPrecision(4)).toString();
  console.log(`${name}: ${g(value)} ${unit} | baseline ${g(baseline)} ${baselineUnit} | ratio ${ratio.toFixed(2)}`);
}
const note = (text) => console.error("page_load: " + text);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)] : 0;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function startServer() {
  const urlFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "page-load-")), "url");
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), site, "--url-file", urlFile],
                       { stdio: ["ignore", "ignore", "inherit"] });
  for (let i = 0; i < 100 && !fs.existsSync(urlFile); ++i) await sleep(50);
  if (!fs.existsSync(urlFile)) throw new Error("the page's server did not start");
  return { url: fs.readFileSync(urlFile, "utf8"), stop: () => server.kill() };
}

// Where the menu's buttons are, in the game's screen points (1920 by 1080) on a 1280 by 720 page.
const secondGirl = [607, 922];
const secondTick = "Canvas/CharacterRow/Character2/Tick";
// A point of the first design card's visible part from 1.55 s into the intro slide to its end
// (the strip moves 960 points a second and shows through a window 620 points wide).
const slidingCard = [1180, 635];

async function fingers(context, page) {
  const cdp = await context.newCDPSession(page);
  const tap = async ([x, y]) => {
    const at = [{ x: (x * 2) / 3, y: (y * 2) / 3, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at });
    await sleep(60);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  return tap;
}

const sceneMs = (page, name) =>
  page.evaluate((n) => (window.gamePage?.scenes || []).find((s) => s.name === n)?.ms ?? null, name);

// One first visit: the load's timings and bytes, and the menu's presses.
async function visit(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push("uncaught: " + e.message));
  page.on("console", (m) => { if (m.type() === "error") errors.push("console error: " + m.text()); });
  const tap = await fingers(context, page);
  await page.goto(url);
  await page.waitForFunction(() => window.gamePage?.scenes.some((s) => s.name === "DesignSelection"), null,
                             { timeout: 60000, polling: "raf" });
  const menuMs = await sceneMs(page, "DesignSelection");
  // A girl right away: the menu takes presses from its first frame.
  await tap(secondGirl);
  await page.waitForTimeout(300);
  const ticked = await page.evaluate((t) => Module.ccall("game_page_shows", "number", ["string"], [t]), secondTick);
  // The first card while the strip still slides (game time runs no faster than the wall's).
  const wall = () => page.evaluate(() => performance.now());
  while ((await wall()) < menuMs + 1600) await page.waitForTimeout(10);
  await tap(slidingCard);
  const releasedMs = await wall();
  await page.waitForFunction(() => window.gamePage.scenes.some((s) => s.name === "Loading"), null,
                             { timeout: 5000 }).catch(() => {});
  const loadingMs = await sceneMs(page, "Loading");
  // Every scene's files: all packages' downloads are over.
  await page.waitForFunction(() => {
    const names = new Set(performance.getEntriesByType("resource").filter((e) => e.responseEnd > 0)
                                     .map((e) => e.name.replace(/^.*\//, "")));
    return window.gamePage.packages.length > 0 && window.gamePage.packages.every((p) => names.has(p.name + ".data"));
  }, null, { timeout: 60000, polling: 200 });
  const load = await page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    const files = [nav, ...performance.getEntriesByType("resource")].map((e) => ({
      name: e.name.replace(/^.*\//, "") || "index.html", start: e.startTime, end: e.responseEnd,
      wire: e.transferSize, body: e.encodedBodySize, plain: e.decodedBodySize }));
    return { files, firstFrameMs: gamePage.scenes[0].ms, marks: gamePage.marks };
  });
  await context.close();
  if (ticked !== 1) throw new Error("a tap on a girl at the menu's first frame did not tick her");
  if (loadingMs === null) throw new Error("a tap on the sliding design card did not open the loading scene");
  if (releasedMs >= menuMs + 2000) throw new Error("the tap on the sliding card came after the slide");
  if (errors.length) throw new Error(errors.join("; "));
  const before = load.files.filter((f) => f.start < menuMs);
  // Fetched: its body came over the wire (not from the browser's cache, not a "not modified").
  const counts = new Map();
  for (const f of load.files)
    if (f.wire > 0 && f.wire >= f.body) counts.set(f.name, (counts.get(f.name) || 0) + 1);
  return {
    menuMs, firstFrameMs: load.firstFrameMs, marks: load.marks,
    wireBefore: before.reduce((sum, f) => sum + f.wire, 0),
    wireAll: load.files.reduce((sum, f) => sum + f.wire, 0),
    plainAll: load.files.filter((f) => f.wire > 0 && f.wire >= f.body).reduce((sum, f) => sum + f.plain, 0),
    files: counts.size,
    twice: [...counts].filter(([, n]) => n > 1).map(([name]) => name),
  };
}

// Design 5 in real time in the page: the game's work per browser frame in DressUp, and the
// page's peak memory, sampled every half second.
async function playInPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  // The browser's frames as shown: the time between one animation frame and the next.
  await page.addInitScript(() => {
    window.benchFrames = [];
    const frame = (t) => { window.benchFrames.push(t); requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
  });
  await page.goto(url + `?autoplay&design=${playDesign}&character=3&frame-times`);
  let peak = 0;
  for (;;) {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const js = metrics.find((m) => m.name === "JSHeapUsedSize")?.value || 0;
    const wasm = await page.evaluate(() => (window.wasmMemory || Module.wasmMemory)?.buffer.byteLength
                                           ?? (typeof HEAPU8 !== "undefined" ? HEAPU8.length : 0));
    peak = Math.max(peak, js + wasm);
    if (await page.evaluate(() => window.gamePage?.over !== null && window.gamePage?.over !== undefined)) break;
    await sleep(500);
  }
  const { work, shown } = await page.evaluate(() => {
    const at = gamePage.scenes.findIndex((s) => s.name === "DressUp");
    const from = at >= 0 ? gamePage.scenes[at].ms : Infinity;
    const to = at >= 0 && at + 1 < gamePage.scenes.length ? gamePage.scenes[at + 1].ms : Infinity;
    const times = window.benchFrames.filter((t) => t > from && t <= to);
    return { work: gamePage.frameWork.DressUp || [], shown: times.slice(1).map((t, i) => t - times[i]) };
  });
  await context.close();
  return { dressUpP99: percentile(work, 99), shownP99: percentile(shown, 99), frames: work.length, peakBytes: peak };
}

// The same design in the desktop's window (the display bench.sh gives), in real time.
function playOnDesktop() {
  if (!desktopGame || !process.env.DISPLAY) {
    note("no desktop game or no display: the desktop window's DressUp frames are not measured");
    return Promise.resolve(null);
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "page-load-desktop-"));
  const report = path.join(scratch, "frames.json");
  const game = spawn(desktopGame, ["--autoplay", "--design", playDesign, "--character", "3", "--online",
                                   "--data-dir", path.join(scratch, "data"), "--pictures-dir",
                                   path.join(scratch, "pictures"), "--report-frames", report],
                     { stdio: "ignore", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  return new Promise((resolve) => game.on("exit", () => {
    let p99 = null;
    try {
      const scene = JSON.parse(fs.readFileSync(report, "utf8")).scenes.find((s) => s.name === "DressUp");
      p99 = scene ? scene.frame.p99_ms : null;
    } catch (e) {
      note("the desktop run wrote no frame report: " + e.message);
    }
    fs.rmSync(scratch, { recursive: true, force: true });
    resolve(p99);
  }));
}

async function main() {
  if (!fs.existsSync(path.join(site, "game.wasm"))) throw new Error(`no browser build in ${site}`);
  const server = await startServer();
  const browser = await chromium.launch({
    executablePath: process.env.GAME_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const runs = [];
    for (let i = 0; i < visits; ++i) {
      const r = await visit(browser, server.url);
      if (r.twice.length) note(`visit ${i + 1} fetched more than once: ${r.twice.join(", ")}`);
      note(`visit ${i + 1}: first frame ${r.firstFrameMs.toFixed(0)} ms, menu ${r.menuMs.toFixed(0)} ms, ` +
           Object.entries(r.marks).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(", "));
      runs.push(r);
    }
    const m = (key) => median(runs.map((r) => r[key]));
    figure("web load to the interactive design menu, against the same page's first frame",
           m("menuMs"), "ms", m("firstFrameMs"));
    figure("web load to the interactive design menu, against the 3 s goal", m("menuMs"), "ms", 3000);
    figure("web bytes on the wire before the design menu is interactive, against the 8 MB goal",
           m("wireBefore") / 1e6, "MB", 8);
    figure("web whole download, every scene, against the same files uncompressed",
           m("wireAll") / 1e6, "MB", m("plainAll") / 1e6);
    figure("web files fetched more than once in a visit, against the files fetched",
           Math.max(...runs.map((r) => r.twice.length)), "files", m("files"));
    if (play) {
      const [page, desktop] = [await playInPage(browser, server.url), await playOnDesktop()];
      note(`the page's DressUp: ${page.frames} frames`);
      if (desktop !== null)
        figure("web DressUp frame p99 (the game's work per frame), against the desktop window's",
               page.dressUpP99, "ms", desktop);
      else
        figure("web DressUp frame p99 (the game's work per frame), against a 60 Hz display's frame",
               page.dressUpP99, "ms", 1000 / 60);
      figure("web DressUp frame interval p99 (as shown), against a 60 Hz display's frame",
             page.shownP99, "ms", 1000 / 60);
      figure("web peak memory (wasm heap and JS heap), against the 256 MB goal", page.peakBytes / 2 ** 20, "MB", 256);
    }
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error("page_load: " + e.message);
  process.exit(1);
});
