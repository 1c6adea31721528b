// The browser build's load: what a phone downloads before it can play, and how soon the first
// frame is on the screen. The page is served from 127.0.0.1 compressed as a web server sends
// it (scripts/web-server.mjs, gzip) and opened in Debian's headless Chromium (WebGL 2 on
// SwiftShader) on a phone's viewport, each time in a fresh context, so nothing is cached.
//
//   download     the bytes the server sent for the page's own files (page, script, module,
//                data), as they went over the wire
//   first frame  from the start of navigation to the page's "first frame drawn" line, in the
//                page's own clock (performance.now()); the median of the loads
//
//   node bench/web_load_bench.mjs [--out FILE] [--loads N]
//
// --out writes the figures in Google Benchmark's JSON form, which scripts/bench judges
// against bench/limits.json. Needs scripts/web to have built build/web/app.
import {existsSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {phone, root, startBrowser} from "../tests/web/browser.mjs";

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// In the page before its scripts: the page's clock when its first frame is reported.
function noteFirstFrame() {
  for (const level of ["log", "info", "warn", "error", "debug"]) {
    const write = console[level].bind(console);
    console[level] = (...parts) => {
      if (window.srFirstFrameMs === undefined && String(parts[0]).includes("page: first frame drawn"))
        window.srFirstFrameMs = performance.now();
      write(...parts);
    };
  }
}

// One load in a fresh context: {bytes, firstFrameMs}.
async function load(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(noteFirstFrame);
  const page = await context.newPage();
  const sizes = [];
  page.on("response", (response) => {
    if (response.url().startsWith(url)) sizes.push(response.headerValue("content-length"));
  });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${url}?loopback=1&seed=1`);
  await page.waitForFunction(() => window.srFirstFrameMs !== undefined, null, {timeout: 60000, polling: 50});
  const firstFrameMs = await page.evaluate(() => window.srFirstFrameMs);
  const bytes = (await Promise.all(sizes)).reduce((sum, length) => sum + Number(length ?? 0), 0);
  await context.close();
  if (errors.length) throw new Error(`the page threw: ${errors.join("; ")}`);
  return {bytes, firstFrameMs};
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function benchmarkJson(figures) {
  return {
    context: {executable: "bench/web_load_bench.mjs"},
    benchmarks: [{name: "BM_PageLoad", run_name: "BM_PageLoad", run_type: "iteration", iterations: figures.loads,
                  real_time: figures.firstFrameS, cpu_time: figures.firstFrameS, time_unit: "s",
                  label: "headless Chromium, 390x844 at scale 3, gzip from 127.0.0.1, nothing cached",
                  download_mb: figures.downloadMb, first_frame_s: figures.firstFrameS,
                  first_frame_max_s: figures.firstFrameMaxS}],
  };
}

if (!existsSync(join(root, "build/web/app/splash-rider.html"))) {
  console.log("web_load_bench: skipped: build/web/app is missing (scripts/web builds it)");
  process.exit(0);
}
const loads = Math.max(1, Number(option("--loads", "5")));
const {server, url, browser} = await startBrowser();
const runs = [];
try {
  for (let i = 0; i < loads; ++i) runs.push(await load(browser, url));
} finally {
  await browser.close();
  server.close();
}
const figures = {
  loads,
  downloadMb: runs[0].bytes / 1e6,
  firstFrameS: median(runs.map((r) => r.firstFrameMs)) / 1000,
  firstFrameMaxS: Math.max(...runs.map((r) => r.firstFrameMs)) / 1000,
};
console.log(`browser page: download ${figures.downloadMb.toFixed(2)} MB (gzip); first frame ${figures.firstFrameS.toFixed(2)} s ` +
            `after navigation (median of ${loads}, slowest ${figures.firstFrameMaxS.toFixed(2)} s)`);
const out = option("--out", "");
if (out) writeFileSync(out, JSON.stringify(benchmarkJson(figures), null, 2));
