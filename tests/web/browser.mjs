// What a browser test needs around the page: Debian's headless Chromium, the phone it plays
// on, the page served from 127.0.0.1 (scripts/web-server.mjs), and a page whose console is
// read as the test goes.
import {execFileSync} from "node:child_process";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";
import {serve} from "../../scripts/web-server.mjs";

export const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
export const shots = join(root, "build/web/screenshots");
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

function chromiumPath() {
  if (process.env.SR_CHROMIUM) return process.env.SR_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
}

/// Serves build/web/app and starts Chromium; resolves to {url, browser, close()}.
export async function startBrowser() {
  const {server, url} = await serve(join(root, "build/web/app"));
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // WebGL 2 on the CPU; nothing of Chromium's own reaches the network.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  return {url, browser, close: async () => { await browser.close(); server.close(); }};
}

/// Opens `address` in a new page of `context`. `seen` collects the console's errors (and
/// uncaught exceptions), its warnings and the trace lines; seen.until(check) resolves once
/// check(seen) holds, looked at again after every console line.
export async function openPage(context, address) {
  const page = await context.newPage();
  const seen = {errors: [], warnings: [], trace: []};
  let waiters = [];
  const recheck = () => { waiters = waiters.filter((waiter) => !waiter()); };
  page.on("pageerror", (e) => seen.errors.push(`uncaught: ${e.message}`));
  page.on("console", (message) => {
    const text = message.text();
    if (message.type() === "error") seen.errors.push(text);
    if (message.type() === "warning") seen.warnings.push(text);
    if (text.startsWith("{")) seen.trace.push(JSON.parse(text));
    recheck();
  });
  seen.until = (check) => new Promise((done) => {
    const waiter = () => {
      if (!check(seen)) return false;
      done();
      return true;
    };
    if (!waiter()) waiters.push(waiter);
  });
  await page.goto(address);
  return {page, seen};
}
