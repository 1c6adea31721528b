// The browser build's frame cost: the real game in headless Chromium (Debian's, through
// Playwright; WebGL 2 on SwiftShader) on a phone's viewport (390 × 844 CSS pixels at scale 3,
// with touch), the autopilot riding the first level, its win screen and the next Home (2400
// exact 1/60 s frames, one a display frame, as ?autopilot=1 plays: 40 s). It measures the main
// thread's time in every animation-frame callback of the page (performance.now() around each
// one: the engine's tick and the draw's WebGL calls; Chromium rasterises in its GPU process),
// after the first second, and prints the mean, p50 and p99 beside the desktop window's figure
// (game_window_bench's CPU per frame, the process's and the game thread's, from its last
// results, when there are any).
//
//   node bench/web_frame_bench.mjs [--out FILE] [--frames N]
//
// --out writes the figures in Google Benchmark's JSON form, which scripts/bench judges
// against bench/limits.json. Needs scripts/web to have built build/web/app.
import {existsSync, readFileSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {openPage, phone, root, startBrowser} from "../tests/web/browser.mjs";

const kSettleFrames = 60;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// In the page before its scripts: every animation-frame callback is timed.
function timeFrameCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.srFrameCosts = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      window.srFrameCosts.push(performance.now() - start);
    }
  });
}

function percentile(sorted, p) {
  if (sorted.length === 0) return 0;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// The desktop window's CPU per frame (medians: the whole process, and the game thread alone),
// from game_window_bench's last results; null when there are none.
function desktopFigures() {
  const file = join(root, "build/release/bench-results/game_window_bench.json");
  if (!existsSync(file)) return null;
  try {
    const runs = JSON.parse(readFileSync(file, "utf8")).benchmarks ?? [];
    const run = runs.find((r) => r.aggregate_name === "median") ?? runs.find((r) => r.run_type !== "aggregate");
    return run && typeof run.process_cpu_ms === "number" ? {process: run.process_cpu_ms, thread: run.game_thread_cpu_ms} : null;
  } catch {
    return null;
  }
}

async function measure(frames) {
  const {server, url, browser} = await startBrowser();
  try {
    const context = await browser.newContext(phone);
    await context.addInitScript(timeFrameCallbacks);
    // More runs than the frames hold: the bot plays on until they are counted.
    const {page, seen} = await openPage(context, url, "?loopback=1&seed=1&autopilot=1&runs=100");
    const total = kSettleFrames + frames;
    await page.waitForFunction((n) => window.srFrameCosts.length >= n, total, {timeout: 0, polling: 500});
    const costs = (await page.evaluate(() => window.srFrameCosts)).slice(kSettleFrames, total);
    if (seen.errors.length) throw new Error(`the page reported errors: ${seen.errors.join("; ")}`);
    await context.close();
    const sorted = [...costs].sort((a, b) => a - b);
    return {
      frames: costs.length,
      mean: costs.reduce((sum, c) => sum + c, 0) / Math.max(1, costs.length),
      p50: percentile(sorted, 0.5),
      p99: percentile(sorted, 0.99),
      max: sorted[sorted.length - 1] ?? 0,
    };
  } finally {
    await browser.close();
    server.close();
  }
}

function benchmarkJson(figures) {
  const counters = {
    frame_callback_ms: figures.p50, frame_callback_mean_ms: figures.mean, frame_callback_p99_ms: figures.p99,
    frame_callback_max_ms: figures.max, frames: figures.frames,
  };
  return {
    context: {executable: "bench/web_frame_bench.mjs"},
    benchmarks: [{name: "BM_PageFrame", run_name: "BM_PageFrame", run_type: "iteration", iterations: 1,
                  real_time: figures.mean, cpu_time: figures.mean, time_unit: "ms",
                  label: "headless Chromium, 390x844 at scale 3, the autopilot playing", ...counters}],
  };
}

if (!existsSync(join(root, "build/web/app/splash-rider.html"))) {
  console.log("web_frame_bench: skipped: build/web/app is missing (scripts/web builds it)");
  process.exit(0);
}
const figures = await measure(Number(option("--frames", "2400")));
const desktop = desktopFigures();
const ms = (value) => `${value.toFixed(2)} ms`;
console.log(`browser page, frame callback: mean ${ms(figures.mean)}, p50 ${ms(figures.p50)}, p99 ${ms(figures.p99)}` +
            `, max ${ms(figures.max)} over ${figures.frames} frames`);
console.log(`desktop window, CPU per frame (game_window_bench): ` +
            (desktop === null ? "not measured yet (scripts/bench game_window_bench, under Xvfb)"
                              : `p50 ${ms(desktop.process)} the process, ${ms(desktop.thread)} the game thread`));
const out = option("--out", "");
if (out) writeFileSync(out, JSON.stringify(benchmarkJson(figures), null, 2));
