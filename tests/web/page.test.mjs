// The browser build in Debian's headless Chromium, on a phone's viewport with touch, served
// from 127.0.0.1 (scripts/web-server.mjs). Needs scripts/web to have built build/web/app.
// Screenshots go to build/web/screenshots/.
import {before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {createServer} from "node:http";
import {join} from "node:path";
import {browserForTheseTests, commitsSettled, openPage, phone, root, serveText} from "./browser.mjs";
import {decodePng} from "./png.mjs";

const shots = join(root, "build/web/screenshots");
// Every page keeps its requests on 127.0.0.1 and plays the test's seed.
const base = "?loopback=1&seed=1";
let url, browser;
browserForTheseTests((started) => ({url, browser} = started));
before(() => mkdirSync(shots, {recursive: true}));

const open = (context, query) => openPage(context, url, query);

test("the home screen: no console error, the play button on the water under the sky, a tap plays, a finger steers", {timeout: 60000}, async () => {
  const context = await browser.newContext(phone);
  const {page, seen} = await open(context, base + "&trace=1");
  await seen.traceLine((line) => line.state === "Home" && line.t >= 1);
  const png = await page.screenshot();
  writeFileSync(join(shots, "home.png"), png);
  const shot = decodePng(png);
  assert.equal(shot.width, 390 * 3);
  const at = (fx, fy) => shot.pixel(fx * shot.width, fy * shot.height);
  const [pr, pg, pb] = at(0.5, 0.75);  // the play button
  assert.ok(pg > 150 && pg > pr + 60 && pg > pb + 30, `play button green, got ${[pr, pg, pb]}`);
  const [sr, sg, sb] = at(0.5, 0.02);  // sky
  assert.ok(sb > 200 && sb > sr + 40, `sky blue, got ${[sr, sg, sb]}`);
  // The water between the horizon and the jet ski: its ripples and foam move, so a share of
  // it is deep blue rather than any one pixel.
  let blue = 0, samples = 0;
  for (let fy = 0.3; fy < 0.7; fy += 0.02)
    for (let fx = 0.05; fx < 0.95; fx += 0.05, ++samples) {
      const [r, , b] = at(fx, fy);
      if (b > 200 && r < 120) ++blue;
    }
  assert.ok(blue / samples > 0.15, `water blue in ${blue} of ${samples} samples`);
  console.log(`first frame ${seen.firstFrameMs} ms after navigation`);

  // A finger on the play button starts the ride, and unlocks the sound as browsers require.
  assert.equal(await page.evaluate(() => Module.srAudio.context.state), "suspended");
  await page.touchscreen.tap(390 * 0.5, 844 * 0.75);
  await seen.traceLine((line) => line.state === "Playing");
  // The context resumes asynchronously after the tap; on a busy machine that may come a few
  // frames after the ride has started.
  await page.waitForFunction(() => Module.srAudio.context.state === "running");

  // A finger held on the water and moved sideways steers: the jet ski follows it left, then
  // right, while it rides on.
  const finger = await fingerOn(page, seen, 195, 600);
  await finger.moveTo(75);
  await seen.traceLine((line) => line.player?.x < -2);
  await finger.moveTo(315);
  await seen.traceLine((line) => line.player?.x > 2);
  await finger.lift();
  assert.deepEqual(seen.errors, []);
  await context.close();
});

// One finger put on the page at (x, y) in CSS pixels, through Chromium's touch events; it
// moves sideways in small steps, one a drawn frame (a trace line), as a finger does.
async function fingerOn(page, seen, x, y) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, at) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: at === undefined ? [] : [{x: at, y}]});
  const nextFrame = () => {
    const count = seen.trace.length;
    return seen.traceLine(() => seen.trace.length > count);
  };
  await touch("touchStart", x);
  return {
    async moveTo(target) {
      for (const steps = 12, from = x; x !== target;) {
        x = Math.abs(target - x) <= Math.abs(target - from) / steps ? target : x + (target - from) / steps;
        await touch("touchMove", x);
        await nextFrame();
      }
    },
    lift: () => touch("touchEnd"),
  };
}

test("the autopilot wins level 1, and the balance and level survive a reload", {timeout: 120000}, async () => {
  const context = await browser.newContext(phone);
  const {page, seen} = await open(context, base + "&autopilot=1&trace=1&ticks=8");
  const exit = await seen.traceLine((line) => line.event === "exit");
  assert.ok(seen.trace.some((line) => line.state === "Win" && line.level === 2), "a won run of level 1");
  assert.equal(exit.level, 2);
  assert.ok(exit.gems > 0, `diamonds won, got ${exit.gems}`);
  writeFileSync(join(shots, "after-win.png"), await page.screenshot());
  await commitsSettled(page);

  const reloaded = await open(context, base + "&trace=1");
  const first = await reloaded.seen.traceLine(() => true);
  assert.equal(first.level, 2);
  assert.equal(first.gems, exit.gems);
  assert.deepEqual([...seen.errors, ...reloaded.seen.errors], []);
  await context.close();
});

// The publisher's web service on 127.0.0.1, answering every request with `status`; it lets the
// page read its answers (CORS: the page's origin is another port). `sessionPosted` resolves at
// the analytics session's post with its body; `query` is the page parameter that points the
// game at it.
async function localService(status) {
  const requests = [];
  let posted;
  const sessionPosted = new Promise((done) => { posted = done; });
  const cors = {"Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*", "Access-Control-Allow-Methods": "GET, POST"};
  const server = createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => { body += chunk; });
    request.on("end", () => {
      if (request.method === "OPTIONS") {
        response.writeHead(204, cors).end();
        return;
      }
      requests.push(`${request.method} ${request.url}`);
      response.writeHead(status, cors).end(status === 200 ? "{}" : "down for maintenance");
      if (request.method === "POST" && request.url.includes("/analytics/session")) posted(body);
    });
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const url = `http://127.0.0.1:${server.address().port}/v`;
  return {requests, sessionPosted, server, query: `&config=${encodeURIComponent(JSON.stringify({URL_PROD: url}))}`};
}

test("an analytics server that refuses every request leaves the game playing", {timeout: 120000}, async () => {
  const service = await localService(503);
  const context = await browser.newContext(phone);
  const {seen} = await open(context, `${base}&autopilot=1&trace=1&ticks=8${service.query}`);
  const exit = await seen.traceLine((line) => line.event === "exit");
  await service.sessionPosted;
  assert.equal(exit.level, 2, "level 1 still won");
  // The browser reports each refused request on its console; nothing else may be an error.
  assert.deepEqual(seen.errors.filter((e) => !/status of 503/.test(e)), []);
  await context.close();
  service.server.close();
});

test("closing the tab runs the quit hooks: the analytics session is posted", {timeout: 60000}, async () => {
  const service = await localService(200);
  const context = await browser.newContext(phone);
  const {page, seen} = await open(context, `${base}&trace=1${service.query}`);
  await seen.traceLine((line) => line.state === "Home" && line.t >= 1);
  assert.ok(!service.requests.some((r) => r.includes("/analytics/session")), "no session posted while the page is open");
  await page.close({runBeforeUnload: true});
  await service.sessionPosted;
  await context.close();
  service.server.close();
});

test("the device id is made once and kept: two visits on different seeds are one device", {timeout: 60000}, async () => {
  const context = await browser.newContext(phone);
  const keys = [];
  for (const seed of [1, 2]) {
    const service = await localService(200);
    const {page, seen} = await open(context, `?loopback=1&seed=${seed}&trace=1${service.query}`);
    await seen.traceLine((line) => line.state === "Home" && line.t >= 1);
    await commitsSettled(page);
    await page.close({runBeforeUnload: true});
    const session = JSON.parse(await service.sessionPosted);
    keys.push(JSON.stringify(session).match(/"device_key":"([^"]*)"/)?.[1]);
    assert.deepEqual(seen.errors, []);
    service.server.close();
  }
  assert.match(keys[0] ?? "", /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  assert.equal(keys[1], keys[0]);
  await context.close();
});

// Two numbers from the same computation on two C libraries: sines and arc tangents may differ
// in the last bits of a float.
function near(a, b) {
  return Math.abs(a - b) <= 1e-3 * Math.max(1, Math.abs(a), Math.abs(b));
}

// Where `a` and `b` (trace values) differ beyond float rounding, as a path; "" when they agree.
function traceDifference(a, b, path = "") {
  if (typeof a === "number" && typeof b === "number") return near(a, b) ? "" : `${path}: ${a} vs ${b}`;
  if (a === null || b === null || typeof a !== "object" || typeof b !== "object") return a === b ? "" : `${path}: ${a} vs ${b}`;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  keys.delete("frame");  // frames are counted per front end
  for (const key of keys) {
    const difference = traceDifference(a[key], b[key], `${path}.${key}`);
    if (difference) return difference;
  }
  return "";
}

// A ride a tester scripts: play, a drag to steer, a key, the application's pause and resume,
// back Home.
const scriptedRide = [
  {at: 0.5, tap: "MenuHome/bPlay"},
  {at: 1.5, drag: {from: [292, 900], to: [180, 900], seconds: 0.5}},
  {at: 2.5, key: "P"}, {at: 3, pause: true}, {at: 3.5, resume: true},
  {at: 4, drag: {from: [180, 900], to: [400, 900], seconds: 0.4}},
  {at: 6, tap: "MenuGame/bBack"},
];

// The same run in the page and in the desktop program: `args` for the desktop, `query` for
// the page, or a script handed to both (a file, and ?script=URL from a local server); the
// states the run goes through first.
const traceCases = [
  {name: "the autopilot's", args: ["--autopilot"], query: "&autopilot=1", states: ["Home", "Playing", "Win"]},
  {name: "a script's", script: scriptedRide, states: ["Home", "Playing", "Home"]},
];

for (const c of traceCases) {
  test(`a seed's browser trace is the headless desktop's: ${c.name}`, {timeout: 180000}, async () => {
    // The desktop program of the release build, run headless on the same seed and sample, with
    // a fresh data folder; the page gets the headless screen's size in pixels.
    const program = process.env.SR_DESKTOP_PROGRAM || join(root, "build/release/app/splash-rider");
    const folder = mkdtempSync(join(tmpdir(), "sr-trace-"));
    const scripts = c.script ? await serveText(JSON.stringify(c.script)) : null;
    try {
      let args = c.args ?? [], query = c.query ?? "";
      if (c.script) {
        writeFileSync(join(folder, "script.json"), JSON.stringify(c.script));
        args = ["--script", join(folder, "script.json")];
        query = `&script=${encodeURIComponent(scripts.url)}`;
      }
      execFileSync(program, ["--headless", ...args, "--seed", "1", "--sample", "Tutorial", "--data-dir",
                             join(folder, "data"), "--trace", join(folder, "trace.jsonl")],
                   {env: {...process.env, SR_WEB_LOOPBACK_ONLY: "1"}, stdio: "ignore"});
      const desktop = readFileSync(join(folder, "trace.jsonl"), "utf8").trim().split("\n").map((line) => JSON.parse(line));
      const context = await browser.newContext({viewport: {width: 585, height: 1263}, deviceScaleFactor: 1, hasTouch: true});
      const {seen} = await open(context, `${base}${query}&trace=1&ticks=8&sample=Tutorial`);
      await seen.traceLine((line) => line.event === "exit");
      assert.equal(seen.trace.length, desktop.length, "as many trace lines");
      desktop.forEach((line, i) => assert.equal(traceDifference(line, seen.trace[i]), "", `trace line ${i + 1}`));
      const states = seen.trace.filter((line) => line.event === "state").map((line) => line.state);
      assert.deepEqual(states.slice(0, c.states.length), c.states, "the run played");
      await context.close();
    } finally {
      scripts?.server.close();
      rmSync(folder, {recursive: true, force: true});
    }
  });
}
