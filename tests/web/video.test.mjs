// The cross-promotion's video in the browser build: the box on the home screen plays the ad's
// clip, decoded by Chromium's own video element, and a video the browser cannot decode fails
// in one warning line while the game plays on, as on the desktop. A local stand-in for the
// publisher's service (on 127.0.0.1) answers each ad request with an ad whose video it serves
// too. Needs scripts/web to have built build/web/app; screenshots go to build/web/screenshots/.
import {before, test} from "node:test";
import assert from "node:assert/strict";
import {mkdirSync, readFileSync, writeFileSync} from "node:fs";
import {createServer} from "node:http";
import {join} from "node:path";
import {browserForTheseTests, openPage, phone, root} from "./browser.mjs";
import {decodePng} from "./png.mjs";

const shots = join(root, "build/web/screenshots");
// The desktop's clips (tools/make_test_clip.sh): 64 × 48, 1.2 s, red, then lime, then blue.
const clips = join(root, "tests/gameutils/crosspromo/clips");
const clip = (file) => readFileSync(join(clips, file));
let url, browser;
browserForTheseTests((started) => ({url, browser} = started));
before(() => mkdirSync(shots, {recursive: true}));

// The publisher's service on 127.0.0.1. Ad request number n (from 1) gets an ad whose video
// is `/files/n-NAME`, served with the bytes videoOf(n) gives ({name, bytes}); every other
// request gets "{}". The page reads the answers across origins (CORS). `displays` counts the
// box's reports that it came into sight; `displayed` resolves at the first.
async function crossPromoService(videoOf) {
  const served = [];
  const service = {served, displays: 0};
  let ads = 0, shown;
  const displayed = new Promise((done) => { shown = done; });
  const cors = {"Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*", "Access-Control-Allow-Methods": "GET, POST"};
  const server = createServer((request, response) => {
    request.resume();
    request.on("end", () => {
      const path = new URL(request.url, "http://127.0.0.1").pathname;
      if (request.method === "OPTIONS") return response.writeHead(204, cors).end();
      if (path.endsWith("/ads/display")) ++service.displays, shown();
      if (path.endsWith("/ads/request")) {
        const n = ++ads;
        const video = `http://127.0.0.1:${server.address().port}/files/${n}-${videoOf(n).name}`;
        const ad = {game_key: "reef", game_id: 7, video_id: n, device_id: 11, link: "https://example.com/reef", video, name: "Reef Racer"};
        return response.writeHead(200, {...cors, "Content-Type": "application/json"}).end(JSON.stringify({data: ad}));
      }
      const file = /^\/files\/(\d+)-/.exec(path);
      if (file) {
        served.push(path);
        return response.writeHead(200, {...cors, "Content-Type": "application/octet-stream"}).end(videoOf(Number(file[1])).bytes);
      }
      response.writeHead(200, cors).end("{}");
    });
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return Object.assign(service, {displayed, server, origin, query: `&config=${encodeURIComponent(JSON.stringify({URL_PROD: `${origin}/v`}))}`});
}

// The clip's colour that fills a patch of the page the size of the box's picture (at least a
// thousand CSS pixels, its bounding rectangle nine tenths full), or null: none of the page's
// own colours is one of these pure ones.
const kClipColours = {
  red: ([r, g, b]) => r > 220 && g < 40 && b < 40,
  lime: ([r, g, b]) => g > 220 && r < 40 && b < 40,
  blue: ([r, g, b]) => b > 220 && r < 40 && g < 40,
};
function clipColourOnScreen(png) {
  const shot = decodePng(png);
  const step = phone.deviceScaleFactor;
  for (const [name, matches] of Object.entries(kClipColours)) {
    let count = 0, left = Infinity, right = -1, top = Infinity, bottom = -1;
    for (let y = 0; y < shot.height; y += step)
      for (let x = 0; x < shot.width; x += step) {
        if (!matches(shot.pixel(x, y))) continue;
        ++count;
        left = Math.min(left, x), right = Math.max(right, x), top = Math.min(top, y), bottom = Math.max(bottom, y);
      }
    const area = ((right - left) / step + 1) * ((bottom - top) / step + 1);
    if (count >= 1000 && count >= 0.9 * area) return name;
  }
  return null;
}

// Takes screenshots until one shows a clip colour that `wanted` accepts; resolves to it and
// the screenshot.
async function screenUntil(page, wanted) {
  for (;;) {
    const png = await page.screenshot();
    const colour = clipColourOnScreen(png);
    if (colour && wanted(colour)) return {colour, png};
  }
}

for (const file of ["clip.webm", "clip.mp4"]) {
  test(`the box on the home screen plays the ad's video (${file}): the clip's pictures, changing`, {timeout: 90000}, async (t) => {
    const service = await crossPromoService(() => ({name: file, bytes: clip(file)}));
    const context = await browser.newContext(phone);
    t.after(() => Promise.all([context.close(), service.server.close()]));
    const {page, seen} = await openPage(context, url, `?loopback=1&seed=1&trace=1${service.query}`);
    // In sight once its video is prepared (the first picture decoded).
    await service.displayed;
    const first = await screenUntil(page, () => true);
    writeFileSync(join(shots, `cross-promo-${file.replace(".", "-")}.png`), first.png);
    const later = await screenUntil(page, (colour) => colour !== first.colour);
    assert.notEqual(later.colour, first.colour);
    assert.ok(seen.trace.at(-1).state === "Home", "still on the home screen");
    assert.deepEqual(service.served, [`/files/1-${file}`], "one download of the one ad's video");

    // The ride hides the box and fetches the next ad: the first ad's element and its Blob URL
    // go with its stream, and the next ad's element rests at its first picture, nobody asking.
    const shown = await page.evaluate(() => [...Module.srVideo.streams.values()].map((s) => s.url));
    assert.equal(shown.length, 1, "one element");
    await page.touchscreen.tap(390 * 0.5, 844 * 0.75);
    await seen.traceLine((line) => line.state === "Playing");
    await page.waitForFunction((url) => {
      const open = [...Module.srVideo.streams.values()];
      return open.length === 1 && open[0].url !== url && open[0].state === 1 && open[0].video.paused;
    }, shown[0]);
    assert.equal(service.served.at(-1), `/files/2-${file}`);
    assert.deepEqual(seen.errors, []);
    // (The browser reports the failed read on the console.)
    assert.equal(await page.evaluate((url) => fetch(url).then(() => "read", () => "revoked"), shown[0]), "revoked");
  });
}

test("videos the browser cannot decode fail in one warning line each; the box stays away and the game plays on", {timeout: 180000}, async (t) => {
  const webm = clip("clip.webm"), mp4 = clip("clip.mp4");
  // One per ad, in turn; `why` is what the warning says after the video's address.
  const cases = [
    {name: "garbage.webm", bytes: Buffer.from("this is no video ".repeat(64)), why: /^not a playable video \(.+\)$/},
    // Its header, and no whole picture.
    {name: "header-only.webm", bytes: webm.subarray(0, 450), why: /^not a playable video \(.+\)$/},
    {name: "cut.mp4", bytes: mp4.subarray(0, 1000), why: /^not a playable video \(.+\)$/},
    {name: "empty.mp4", bytes: Buffer.alloc(0), why: /^not a playable video \(no bytes\)$/},
  ];
  const service = await crossPromoService((n) => cases[(n - 1) % cases.length]);
  const context = await browser.newContext(phone);
  t.after(() => Promise.all([context.close(), service.server.close()]));
  const {seen} = await openPage(context, url, `?loopback=1&seed=1&autopilot=1&runs=3&trace=1&ticks=8${service.query}`);
  const about = (n, name) => (line) => line.startsWith("[warning]") && line.includes(`${service.origin}/files/${n}-${name}:`);
  // Each failed ad is followed by another 5 s later on the game clock, while the autopilot rides
  // three levels (ample time for every case).
  for (const [i, c] of cases.entries()) await seen.logLine(about(i + 1, c.name));
  await seen.traceLine((line) => line.event === "exit");

  cases.forEach((c, i) => {
    const lines = seen.lines.filter(about(i + 1, c.name));
    assert.equal(lines.length, 1, `one line for ${c.name}: ${lines}`);
    assert.match(lines[0].split(`/files/${i + 1}-${c.name}: `)[1], c.why, lines[0]);
  });
  // Later ads too: one line per video, each about a video downloaded.
  const videoLines = seen.lines.filter((line) => line.startsWith("[warning]") && line.includes("/files/"));
  const named = videoLines.map((w) => /\/files\/[^:]+/.exec(w)[0]);
  assert.equal(new Set(named).size, named.length, `one line per video: ${videoLines.join("\n")}`);
  named.forEach((path) => assert.ok(service.served.includes(path), `${path} was downloaded`));
  assert.ok(seen.trace.some((line) => line.state === "Win" && line.level === 2), "level 1 won meanwhile");
  assert.equal(service.displays, 0, "the box never came into sight");
  assert.deepEqual(seen.errors, []);
});
