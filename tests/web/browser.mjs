// What the browser tests and the browser bench share: Debian's headless Chromium through
// Playwright, the page served from 127.0.0.1 (scripts/web-server.mjs), and a page opened with
// its console collected.
import {execFileSync} from "node:child_process";
import {createServer} from "node:http";
import {dirname, join} from "node:path";
import {after, before} from "node:test";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";
import {serve} from "../../scripts/web-server.mjs";

export const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
/// A phone: 390 × 844 CSS pixels at scale 3, with touch.
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

function chromiumPath() {
  if (process.env.SR_CHROMIUM) return process.env.SR_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
}

/// Serves build/web/app and launches Chromium; resolves to {server, url, browser}.
export async function startBrowser() {
  const {server, url} = await serve(join(root, "build/web/app"));
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // WebGL 2 on the CPU; nothing of Chromium's own reaches the network.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  return {server, url, browser};
}

/// For a test file: starts the page's server and Chromium before its tests, hands them to
/// `take` ({server, url, browser}), and stops them after.
export function browserForTheseTests(take) {
  let started;
  before(async () => take(started = await startBrowser()));
  after(async () => {
    await started?.browser.close();
    started?.server.close();
  });
}

/// Opens `url + query` in `context`; collects console errors and uncaught exceptions
/// (`errors`), every trace line (`trace`, parsed) and every other console line (`lines`).
/// `traceLine(match)` and `logLine(match)` resolve with the first line that `match` accepts.
export async function openPage(context, url, query) {
  const page = await context.newPage();
  const seen = {errors: [], trace: [], lines: [], firstFrameMs: null};
  const started = Date.now();
  let waiters = [];
  page.on("pageerror", (e) => seen.errors.push(`uncaught: ${e.message}`));
  page.on("console", (message) => {
    const text = message.text();
    if (message.type() === "error") seen.errors.push(text);
    if (text.includes("page: first frame drawn") && seen.firstFrameMs === null) seen.firstFrameMs = Date.now() - started;
    if (text.startsWith("{")) seen.trace.push(JSON.parse(text));
    else seen.lines.push(text);
    waiters = waiters.filter((w) => !w());
  });
  const waitIn = (list) => (match) => new Promise((done) => {
    const check = () => {
      const line = list.find(match);
      if (line !== undefined) done(line);
      return line !== undefined;
    };
    if (!check()) waiters.push(check);
  });
  seen.traceLine = waitIn(seen.trace);
  seen.logLine = waitIn(seen.lines);
  await page.goto(url + query);
  return {page, seen};
}

/// Waits until every IndexedDB commit the page started has finished: a read of the store is
/// ordered after the writes before it. Resolves to the stored records, by key.
export function commitsSettled(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open("splash-rider");
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const records = {};
      const transaction = request.result.transaction("preferences", "readonly");
      const cursor = transaction.objectStore("preferences").openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return;
        records[cursor.result.key] = cursor.result.value;
        cursor.result.continue();
      };
      transaction.oncomplete = () => { request.result.close(); done(records); };
    };
  }));
}

/// A server on 127.0.0.1 that answers GET /script.json with `text`, readable by the page
/// (CORS: the page's origin is another port), and 404 elsewhere; resolves to {server, url}.
export async function serveText(text) {
  const server = createServer((request, response) => {
    const found = new URL(request.url, "http://127.0.0.1").pathname === "/script.json";
    response.writeHead(found ? 200 : 404, {"Access-Control-Allow-Origin": "*", "Content-Type": "application/json"});
    response.end(found ? text : "");
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {server, url: `http://127.0.0.1:${server.address().port}/script.json`};
}
