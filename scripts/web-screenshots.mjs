// Makes the browser build's pictures for the README in headless Chromium, on a phone's
// viewport with touch: the home screen, a ride, the quick-time finale and the win screen, in
// docs/screenshots/browser/. Needs scripts/web to have built build/web/app.
//
//   node scripts/web-screenshots.mjs [OUT]
//
// The home screen is a visit of its own (the autopilot taps play at once); then the autopilot
// plays seed 1, one exact 1/60 s frame per animation frame. The moments come from the page's
// own trace on the console.
import {mkdirSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {root, startBrowser} from "../tests/web/browser.mjs";

const out = process.argv[2] || join(root, "docs/screenshots/browser");

// Each picture: the first trace line that shows its moment, and the seconds it settles for
// after that (the win screen's diamonds and bar animate in).
const kHome = {name: "home", shows: (line) => line.state === "Home", settle: 1.5};
const kRide = [
  {name: "ride", shows: (line) => line.state === "Playing" && line.game_t >= 9 && line.rider_on_screen, settle: 0},
  {name: "finale", shows: (line) => line.qte, settle: 0.3},
  {name: "win", shows: (line) => line.state === "Win" && line.win_progress !== null, settle: 2.5},
];

// Opens `address` and writes a picture at each of `moments` (in order), until `ends` accepts a
// trace line after the last of them.
async function takePictures(context, address, moments, ends) {
  const page = await context.newPage();
  let next = 0;
  let seenAt = null;  // unscaled time at which the next moment's line came
  let taking = Promise.resolve();
  const done = new Promise((finish, fail) => {
    page.on("pageerror", (e) => fail(new Error(`uncaught: ${e.message}`)));
    page.on("console", (message) => {
      const text = message.text();
      if (!text.startsWith("{")) return;
      const line = JSON.parse(text);
      if (next < moments.length && seenAt === null && moments[next].shows(line)) seenAt = line.t;
      if (seenAt !== null && line.t >= seenAt + moments[next].settle) {
        const {name} = moments[next++];
        seenAt = null;
        taking = taking.then(async () => {
          writeFileSync(join(out, `${name}.png`), await page.screenshot());
          console.log(`web-screenshots: ${name} at ${line.game_t} s of game time`);
        });
      }
      if (next === moments.length && ends(line)) taking.then(finish);
      else if (line.event === "exit") fail(new Error(`the run ended before the ${moments[next]?.name} picture`));
    });
  });
  await page.goto(address);
  await done;
  await page.close();
}

const {server, url, browser} = await startBrowser();
try {
  mkdirSync(out, {recursive: true});
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 1.5,
                                            hasTouch: true, isMobile: true});
  await takePictures(context, `${url}?loopback=1&seed=1&trace=1`, [kHome], (line) => line.state === "Home");
  await takePictures(context, `${url}?loopback=1&seed=1&autopilot=1&runs=1&trace=1`, kRide, (line) => line.event === "exit");
  await context.close();
} finally {
  await browser.close();
  server.close();
}
