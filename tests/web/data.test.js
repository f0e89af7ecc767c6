// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's data and habits in the web app, in the system Chromium, headless, shaped as a
// phone (412 x 915, touch): copy tests closed on their result panel are all in the history at the
// next start; every remembered setting comes back after a reload; two tabs of one profile never
// write over each other (the second says so in the trainer's language and may take over); the
// browser's back does the screen's Escape and leaves only from the menu; a hardware keyboard's
// Space reaches the text fields; a new version is offered on the menu and a tap restarts on it;
// persistent storage is asked for once something is stored, and the options page says the
// answer. The history is read with python3's sqlite3 module from the files the next start finds
// in IndexedDB. QUORIX_WEB_APP names the built app folder.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const app = h.servedApp(APP);
const PHONE = {width: 412, height: 915};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// QUORIX_WEB_SHOTS names a folder for screenshots of the page's notices, for a person to look at.
const shot = (page, name) => process.env.QUORIX_WEB_SHOTS &&
  page.screenshot({path: path.join(process.env.QUORIX_WEB_SHOTS, name + ".png")});
// The result panel's line once the run is in IndexedDB, by the language the page runs in.
const SAVED = {en: "Saved to your history.", de: "Im Verlauf gespeichert."};

// Writes the preferences file (the tour off, and lines), waits for IndexedDB, and reloads.
async function withPreferences(page, lines) {
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v2\n" + ["setAnimate=0", ...lines].join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
}

const shows = (page, text, timeout = 10000) =>
  page.waitForFunction((t) => window.quorix.texts().some((s) => s.includes(t)), {timeout}, text);

// A short copy test from the menu, ended with Done: resolves once the panel says it is saved.
async function copyTest(page, copy, lang = "en") {
  await h.tapControl(page, "CopyTestButton");
  await page.waitForFunction(() => window.quorix.point("CopyField"), {timeout: 10000});
  await sleep(1200);
  await h.tapControl(page, "CopyField");
  await page.keyboard.type(copy);
  await h.tapControl(page, "CopyDone");
  await shows(page, SAVED[lang]).catch(async (e) => {
    throw new Error(`no "${SAVED[lang]}" in ${(await page.evaluate(() => window.quorix.texts())).join(" | ")}`);
  });
}

// The runs' copies (oldest first) in the history a new page of the context loads.
async function storedCopies(context) {
  const page = await context.newPage();
  await page.setViewport({...PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const files = await page.evaluate(() => {
    const f = window.quorix.fs();
    return f.readdir("/data").filter((n) => n.startsWith("history.sqlite3")).map((n) => [n, Array.from(f.readFile("/data/" + n))]);
  });
  await page.close();
  if (!files.length) return [];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-history-"));
  try {
    for (const [name, bytes] of files) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
    const out = execFileSync("python3", ["-c",
      "import json, sqlite3, sys\n" +
      "rows = sqlite3.connect(sys.argv[1]).execute('SELECT copied FROM runs ORDER BY id').fetchall()\n" +
      "print(json.dumps([r[0] for r in rows]))", path.join(dir, "history.sqlite3")]);
    return JSON.parse(out.toString());
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

test("ten starts of the app, each closed on the copy test's result panel, keep ten runs", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const expected = [];
  for (let i = 0; i < 10; ++i) {
    const {page} = await h.openApp(context, app.server.url, PHONE);
    if (i === 0) await withPreferences(page, []);
    await copyTest(page, "run " + i);
    expected.push("run " + i);
    // Closed (swiped away) the moment the panel says saved.
    await page.close();
  }
  assert.deepStrictEqual(await storedCopies(context), expected);
  await context.close();
});

// The centre of the Koch switch's box holds its tick (the accent colour) only while it is on.
async function kochTicked(page) {
  const p = await page.evaluate(() => window.quorix.point("KochRowToggle"));
  const png = h.decodePng(Buffer.from(await page.screenshot({type: "png"})));
  const scale = png.width / PHONE.width;
  let accent = 0;
  for (let dy = -6; dy <= 6; ++dy) {
    for (let dx = -6; dx <= 6; ++dx) {
      const i = (Math.round((p.y + dy) * scale) * png.width + Math.round((p.x + dx) * scale)) * 4;
      const [r, g, b] = [png.data[i], png.data[i + 1], png.data[i + 2]];
      if (r > 200 && g > 120 && g < 200 && b < 90) ++accent;
    }
  }
  return accent > 5;
}

test("every remembered setting comes back after a reload", async () => {
  const options = async (page) => { await h.tapControl(page, "OptionsButton"); await sleep(300); };
  const cases = [
    {name: "lesson", lines: ["lesson=13"], open: async () => {}, shown: ["Lesson 12 from 55"]},
    {name: "Koch switch", lines: ["koch=0"], open: options, check: async (page) => assert.strictEqual(await kochTicked(page), false)},
    {name: "character spacing", lines: ["wordK=real:2.5"], open: options, shown: ["Character spacing", "2.5"]},
    {name: "volume", lines: ["volume=real:0.4"], open: options, shown: ["0.4"]},
    {name: "copy length", lines: ["copyMinutes=3"], open: options, shown: ["3 min"]},
    {name: "band conditions", lines: ["bandNoise=1", "bandSnr=real:4"],
     open: async (page) => { await options(page); await h.tapControl(page, "BandKeyButton"); await sleep(300); },
     shown: ["Signal to noise, dB", "4"]},
  ];
  for (const c of cases) {
    const context = await app.chromium.browser.createBrowserContext();
    const {page} = await h.openApp(context, app.server.url, PHONE);
    await withPreferences(page, c.lines);
    await c.open(page);
    const texts = await page.evaluate(() => window.quorix.texts().map((t) => t.replace(/\u00a0/g, " ")));
    for (const t of c.shown || []) assert.ok(texts.includes(t), `${c.name}: "${t}" in ${texts.join(" | ")}`);
    if (c.check) await c.check(page);
    await context.close();
  }
  // The Koch check sees a tick where the switch is on.
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url, PHONE);
  await withPreferences(page, []);
  await options(page);
  assert.strictEqual(await kochTicked(page), true, "the default Koch switch is ticked");
  await context.close();
});

const tabText = (page) => page.evaluate(() => {
  const panel = document.getElementById("tabs");
  return panel && !panel.hidden ? document.getElementById("tabsText").textContent : null;
});
async function useHere(page) {
  await page.waitForFunction(() => !document.getElementById("tabs").hidden, {timeout: 10000});
  await page.click("#tabsUse");
}
const started = (page) =>
  page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0 &&
                             document.getElementById("tabs").hidden, {timeout: 30000});

test("two tabs of one profile keep each other's runs and files; the second says so and may take over", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const lang = "de-DE";
  const {page: a} = await h.openApp(context, app.server.url, {...PHONE, lang});
  await withPreferences(a, []);
  await copyTest(a, "aaa", "de");
  await h.tapControl(a, "Menu");
  // A second tab: it does not start the trainer, and says why in the trainer's language.
  const b = await context.newPage();
  await b.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", {get: () => [l]});
    Object.defineProperty(navigator, "language", {get: () => l});
  }, lang);
  await b.setViewport({...PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await b.goto(app.server.url, {waitUntil: "load"});
  await b.waitForFunction(() => !document.getElementById("tabs").hidden, {timeout: 30000});
  assert.strictEqual(await tabText(b), "Quorix ist in einem anderen Tab geöffnet.");
  await shot(b, "second-tab");
  assert.strictEqual(await b.evaluate(() => document.getElementById("tabsUse").textContent), "Hier verwenden");
  assert.strictEqual(await tabText(a), null, "the first tab runs on");
  // A file saved in the first tab while the second waits.
  await a.bringToFront();
  await h.tapControl(a, "CustomButton");
  await h.tapControl(a, "SaveButton");
  await h.tapControl(a, "inpField");
  await a.keyboard.type("morse1");
  await h.tapControl(a, "Save");
  await a.waitForFunction(() => window.quorix.fs().readdir("/data/quorix").includes("morse1.txt"), {timeout: 10000});
  // The second takes over: the first stops and says so.
  await b.bringToFront();
  await useHere(b);
  await started(b);
  await a.waitForFunction(() => !document.getElementById("tabs").hidden, {timeout: 10000});
  assert.strictEqual(await tabText(a), "Quorix wurde in einem anderen Tab geöffnet und ist hier angehalten.");
  await shot(a, "taken-over");
  assert.ok(await b.evaluate(() => window.quorix.fs().readdir("/data/quorix").includes("morse1.txt")), "the second tab has the file");
  // The second changes a preference (the Koch switch, off and on again) and runs a copy test.
  await h.tapControl(b, "OptionsButton");
  for (let i = 0; i < 2; ++i) {
    const synced = b.evaluate(() => new Promise((resolve) => window.addEventListener("quorix-synced", resolve, {once: true})));
    await h.tapControl(b, "KochRow");
    await synced;
  }
  await h.tapControl(b, "BackButton");
  await copyTest(b, "bbb", "de");
  // And the first takes it back for one more run.
  await a.bringToFront();
  await useHere(a);
  await started(a);
  await b.waitForFunction(() => !document.getElementById("tabs").hidden, {timeout: 10000});
  await copyTest(a, "ccc", "de");
  assert.ok(await a.evaluate(() => window.quorix.fs().readdir("/data/quorix").includes("morse1.txt")), "the file is kept");
  await a.close();
  await b.close();
  assert.deepStrictEqual(await storedCopies(context), ["aaa", "bbb", "ccc"]);
  await context.close();
});

// A learner on a screen reader activates the hidden buttons by click alone: back must still come
// back to the menu, not leave the app.
test("back after a screen reader's first click comes back to the menu", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url, PHONE);
  const clicked = await page.evaluate(() => {
    const b = [...document.querySelectorAll("button")].find((x) => (x.getAttribute("aria-label") || x.textContent).trim() === "Progress");
    if (b) b.click();
    return !!b;
  });
  assert.ok(clicked, "the progress page's screen-reader button");
  await page.waitForFunction(() => window.quorix.point("PrevLesson"), {timeout: 10000});
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => window.quorix.point("LessonButton"), {timeout: 10000});
  assert.ok(page.url().startsWith(app.server.url), "still in the app");
  await context.close();
});

test("back does what each screen's Escape does, and leaves the app only from the menu", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url, PHONE);
  await withPreferences(page, []);
  const at = (name) => page.waitForFunction((n) => window.quorix.point(n), {timeout: 10000}, name);
  const back = () => page.evaluate(() => history.back());
  // Leaving the key screen by Escape brings the menu's interstitial; back closes it too.
  const closeAd = async () => {
    await at("Interstitial");
    await back();
    await page.waitForFunction(() => !window.quorix.point("Interstitial"), {timeout: 10000});
  };
  const cases = [
    {from: "the options page", open: () => h.tapControl(page, "OptionsButton"), here: "KochRow", after: "LessonButton"},
    {from: "the band page", open: async () => { await h.tapControl(page, "OptionsButton"); await h.tapControl(page, "BandKeyButton"); },
     here: "BandKeyBack", after: "KochRow", then: () => h.tapControl(page, "BackButton")},
    {from: "the about screen", open: async () => { await h.tapControl(page, "OptionsButton"); await h.tapControl(page, "AboutButton"); },
     here: "StartCheck", after: "LessonButton"},
    {from: "the progress page", open: () => h.tapControl(page, "ProgressButton"), here: "PrevLesson", after: "LessonButton"},
    {from: "the key screen", open: () => h.tapControl(page, "CustomButton"), here: "DotHalf", after: "LessonButton", then: closeAd},
    {from: "the file manager", open: async () => { await h.tapControl(page, "CustomButton"); await h.tapControl(page, "LoadButton"); },
     here: "BtCc", after: "DotHalf", then: () => back()},
    {from: "the file manager saving", open: async () => { await h.tapControl(page, "CustomButton"); await h.tapControl(page, "SaveButton"); await h.tapControl(page, "inpField"); },
     here: "inpField", after: "DotHalf", then: () => back()},
  ];
  for (const c of cases) {
    await c.open();
    await at(c.here);
    await back();
    await at(c.after).catch(async () => assert.fail(`back from ${c.from} did not reach ${c.after}: ` +
      JSON.stringify(await page.evaluate(() => [history.length, history.state, window.quorix.texts()]))));
    assert.ok(page.url().startsWith(app.server.url), `still in the app after back from ${c.from}`);
    if (c.then) await c.then();
    await at("LessonButton");
  }
  // A reload on another screen starts on the menu, and back from the menu leaves the app (to
  // the page before it).
  await h.tapControl(page, "CustomButton");
  await at("DotHalf");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.point("LessonButton"), {timeout: 30000});
  await h.tapControl(page, "NextButton");
  await back();
  await page.waitForFunction((u) => !location.href.startsWith(u), {timeout: 10000}, app.server.url);
  await context.close();
});

test("a hardware keyboard's Space reaches the copy field, the file name and the text entry", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url, PHONE);
  await withPreferences(page, []);
  const typed = "cq de k";
  const fields = [
    {name: "the copy field", open: () => h.tapControl(page, "CopyTestButton"), field: "CopyField", want: typed},
    {name: "the text entry", open: async () => { await h.tapControl(page, "CustomButton"); await h.tapControl(page, "TextButton"); },
     field: "inputField", want: typed.toUpperCase()},
    {name: "the file name", open: async () => { await h.tapControl(page, "CustomButton"); await h.tapControl(page, "SaveButton"); },
     field: "inpField", want: typed},
  ];
  for (const f of fields) {
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.point("LessonButton"), {timeout: 30000});
    await f.open();
    await h.tapControl(page, f.field);
    await page.keyboard.type(typed);
    await sleep(200);
    const texts = await page.evaluate(() => window.quorix.texts());
    assert.ok(texts.some((t) => t === f.want || t.toUpperCase() === f.want.toUpperCase()), `${f.name}: ${texts.join(" | ")}`);
  }
  await context.close();
});

test("a new version waiting in the service worker is offered on the menu only, and a tap restarts on it", async () => {
  // A copy of the app whose service worker the test changes, as a deploy would.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-deploy-"));
  fs.cpSync(APP, dir, {recursive: true});
  const server = await h.serve(dir);
  const own = await h.launch();
  try {
    const {page} = await h.openApp(own.browser.defaultBrowserContext(), server.url, PHONE);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.point("LessonButton") && navigator.serviceWorker.controller,
                               {timeout: 30000});
    const bar = () => page.evaluate(() => {
      const b = document.getElementById("update");
      return b.hidden ? null : {text: document.getElementById("updateButton").textContent, top: parseFloat(b.style.top)};
    });
    assert.strictEqual(await bar(), null, "nothing offered before a new version");
    const sw = path.join(dir, "sw.js");
    fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const BUILD = "([^"]*)"/, 'const BUILD = "$1-next"'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => !document.getElementById("update").hidden, {timeout: 30000});
    const offered = await bar();
    await shot(page, "update");
    assert.strictEqual(offered.text, "Restart to update");
    const [full, exit] = await page.evaluate(() => [window.quorix.point("CustomButton"), window.quorix.point("ExitButton")]);
    assert.ok(offered.top > full.y && offered.top < exit.y, "between the full-control and exit buttons");
    // Not on the key screen (nor during a run there).
    await h.tapControl(page, "CustomButton");
    await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
    await page.waitForFunction(() => document.getElementById("update").hidden, {timeout: 5000});
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => !document.getElementById("update").hidden, {timeout: 10000});
    await page.click("#updateButton");
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0 &&
                                     document.getElementById("update").hidden, {timeout: 30000});
    const keys = await page.evaluate(() => caches.keys());
    assert.ok(keys.length === 1 && keys[0].endsWith("-next"), keys.join(", "));
  } finally {
    await own.close();
    await server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("persistent storage is asked for once something is stored, and the options page says what the browser granted", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  // A stand-in for the browser's answer: not persistent until asked, granted when asked.
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = 0;
    let granted = false;
    navigator.storage.persisted = async () => granted;
    navigator.storage.persist = async () => { ++window.persistAsked; granted = true; return true; };
  });
  await page.setViewport({...PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await withPreferences(page, []);
  const optionsLine = async () => {
    await h.tapControl(page, "OptionsButton");
    await sleep(300);
    const texts = await page.evaluate(() => window.quorix.texts());
    await h.tapControl(page, "BackButton");
    return texts;
  };
  assert.ok((await optionsLine()).includes("The browser may clear the data when space runs short"));
  assert.strictEqual(await page.evaluate(() => window.persistAsked), 0, "not asked for the preferences alone");
  for (let i = 0; i < 2; ++i) {
    await copyTest(page, "k m");
    await h.tapControl(page, "Menu");
  }
  assert.strictEqual(await page.evaluate(() => window.persistAsked), 1, "asked once");
  assert.ok((await optionsLine()).includes("Data kept: the browser will not clear it"));
  await context.close();
});
