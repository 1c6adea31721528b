// The page's tools for testers and players beyond the game itself, in Debian's headless
// Chromium (tests/web/browser.mjs): a play-test script from ?script=URL, typed text for the
// text prompt, and saves that survive IndexedDB refusing commits for a while.
import {test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {createServer} from "node:http";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {browserForTheseTests, commitsSettled, openPage, phone, root, serveText} from "./browser.mjs";

const base = "?loopback=1&seed=1";
let url, browser;
browserForTheseTests((started) => ({url, browser} = started));

// The browser's own report of a request that failed (a refused connection, a 404).
const networkError = (line) => /Failed to load resource|ERR_CONNECTION_REFUSED/.test(line);

// A 127.0.0.1 address where nothing listens.
async function refusingUrl() {
  const closed = createServer();
  await new Promise((done) => closed.listen(0, "127.0.0.1", done));
  const {port} = closed.address();
  await new Promise((done) => closed.close(done));
  return `http://127.0.0.1:${port}/script.json`;
}

// What the desktop program says of a script file holding `text`: its exit code, and its line
// with the file's name cut out ([before, after]).
function desktopRefusal(text) {
  const folder = mkdtempSync(join(tmpdir(), "sr-script-"));
  const file = join(folder, "script.json");
  writeFileSync(file, text);
  const program = process.env.SR_DESKTOP_PROGRAM || join(root, "build/release/app/splash-rider");
  try {
    execFileSync(program, ["--headless", "--data-dir", join(folder, "data"), "--script", file], {stdio: "pipe"});
    return {code: 0, line: []};
  } catch (e) {
    return {code: e.status, line: String(e.stderr).trim().split(file)};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

const badScripts = [
  {name: "a script that is not there (404)", where: async (scripts) => scripts.url.replace("script.json", "gone.json"),
   line: /splash-rider: --script: cannot fetch http:\/\/127\.0\.0\.1:\d+\/gone\.json \(HTTP 404\)/},
  {name: "a server that refuses the connection", where: refusingUrl,
   line: /splash-rider: --script: cannot fetch http:\/\/127\.0\.0\.1:\d+\/script\.json \(TypeError: Failed to fetch\)/},
  {name: "a script with a step that does nothing", text: '[{"at": 1, "tap": "MenuHome/bPlay"}, {"at": 2}]'},
  {name: "a script that is not JSON", text: "[{\"at\": 1,"},
];

for (const c of badScripts) {
  test(`?script=URL: ${c.name} is one line and main returns 2, as on the desktop; no game starts`, {timeout: 60000}, async () => {
    const scripts = await serveText(c.text ?? "[]");
    const context = await browser.newContext(phone);
    try {
      const where = c.where ? await c.where(scripts) : scripts.url;
      const {seen} = await openPage(context, url, `${base}&trace=1&script=${encodeURIComponent(where)}`);
      await seen.logLine((line) => line.includes("page: exit code"));
      const errors = seen.errors.filter((line) => !networkError(line));
      assert.equal(errors.length, 1, `one line, got ${JSON.stringify(seen.errors)}`);
      if (c.line) {
        assert.match(errors[0], c.line);
      } else {
        // The desktop's refusal, the page's file for the desktop's.
        const desktop = desktopRefusal(c.text);
        assert.equal(desktop.code, 2);
        assert.deepEqual(errors[0].replace(/^\[error\] /, "").split("/page-script.json"), desktop.line);
      }
      assert.ok(seen.lines.includes("[info] page: exit code 2"), "main returned 2");
      assert.deepEqual(seen.trace, [], "no game played");
      assert.equal(seen.firstFrameMs, null, "nothing drawn");
    } finally {
      await context.close();
      scripts.server.close();
    }
  });
}

test("the text prompt takes what the keyboard types into the page's text field, accents included", {timeout: 60000}, async () => {
  // The script opens the prompt and leaves the run open long enough to type.
  const scripts = await serveText(JSON.stringify([{at: 0.5, prompt: "Your name"}, {at: 600, quit: true}]));
  const context = await browser.newContext(phone);
  try {
    const {page, seen} = await openPage(context, url, `${base}&trace=1&script=${encodeURIComponent(scripts.url)}`);
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    await seen.traceLine((line) => line.prompt === "");
    assert.equal(await focused(), "text-entry", "the prompt focuses the field, so a phone shows its keyboard");
    // A key typed twice (as a key and as text) or an accent lost would show here.
    await page.keyboard.type("héllx");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("o");
    await seen.traceLine((line) => line.prompt === "héllo");
    // An input method's composition counts once, when it is committed.
    await page.evaluate(() => {
      const field = document.getElementById("text-entry");
      field.dispatchEvent(new CompositionEvent("compositionstart"));
      field.value = "wo";
      field.dispatchEvent(new InputEvent("input", {inputType: "insertCompositionText", data: "wo", isComposing: true}));
      field.value = "wö";
      field.dispatchEvent(new InputEvent("input", {inputType: "insertCompositionText", data: "wö", isComposing: true}));
      field.dispatchEvent(new CompositionEvent("compositionend", {data: "wö"}));
    });
    await seen.traceLine((line) => line.prompt === "héllowö");
    assert.ok(!seen.trace.some((line) => line.prompt === "héllowo" || line.prompt === "héllowowö"), "the composition once");
    await page.keyboard.press("Enter");
    await seen.logLine((line) => line === '[info] script: prompt Done: "héllowö"');
    const closedAt = seen.trace.length;
    await seen.traceLine((line) => seen.trace.indexOf(line) >= closedAt && line.prompt === null);
    assert.notEqual(await focused(), "text-entry", "the field lets the focus go once the prompt is closed");
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
    scripts.server.close();
  }
});

// Makes the page's IndexedDB refuse its commits (`how`: "at once", the transaction throws; or
// "later", it is made and then aborted) until the game has said so on the console; only in a
// page opened with ?refuse-commits (a parameter the game leaves alone).
function refuseCommitsUntilReported(how) {
  if (!new URLSearchParams(location.search).has("refuse-commits")) return;
  const original = IDBDatabase.prototype.transaction;
  let refusing = true;
  const error = console.error;
  console.error = (...args) => {
    if (String(args[0]).includes("preferences:")) refusing = false;
    error.apply(console, args);
  };
  IDBDatabase.prototype.transaction = function (names, mode, options) {
    if (!refusing || mode !== "readwrite") return original.call(this, names, mode, options);
    if (how === "at once") throw new DOMException("The database connection is closing.", "InvalidStateError");
    const transaction = original.call(this, names, mode, options);
    queueMicrotask(() => transaction.abort());
    return transaction;
  };
}

// The keys a first visit stores when nothing goes wrong: the autopilot's win of level 1.
let storedKeys;
async function keysOfAPlainVisit() {
  if (!storedKeys) {
    const context = await browser.newContext(phone);
    const {page, seen} = await openPage(context, url, `${base}&autopilot=1&trace=1&ticks=8`);
    await seen.traceLine((line) => line.event === "exit");
    storedKeys = Object.keys(await commitsSettled(page)).sort();
    await context.close();
  }
  return storedKeys;
}

for (const how of ["at once", "later"]) {
  test(`IndexedDB refusing commits ${how}: one line, the game goes on, and what was refused is stored once it works`, {timeout: 120000}, async () => {
    const expectedKeys = await keysOfAPlainVisit();
    const context = await browser.newContext(phone);
    await context.addInitScript(refuseCommitsUntilReported, how);
    const {page, seen} = await openPage(context, url, `${base}&autopilot=1&trace=1&ticks=8&refuse-commits`);
    const exit = await seen.traceLine((line) => line.event === "exit");
    assert.equal(exit.level, 2, "level 1 won all the same");
    const failures = seen.lines.filter((line) => /preferences: .*IndexedDB/.test(line) && !/works again/.test(line));
    assert.equal(failures.length, 1, `one line, got ${JSON.stringify(failures)}`);
    assert.ok(seen.lines.some((line) => /preferences: writing to IndexedDB .* works again/.test(line)), "writing works again");
    const stored = await commitsSettled(page);
    assert.deepEqual(Object.keys(stored).sort(), expectedKeys, "every key a plain visit stores, those of the refused commits too");

    const reloaded = await openPage(context, url, `${base}&trace=1`);
    const first = await reloaded.seen.traceLine(() => true);
    assert.equal(first.level, 2);
    assert.equal(first.gems, exit.gems);
    assert.deepEqual(seen.errors.filter((line) => !/preferences:/.test(line)), []);
    assert.deepEqual(reloaded.seen.errors, []);
    await context.close();
  });
}
