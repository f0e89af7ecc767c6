// SPDX-License-Identifier: GPL-3.0-or-later
// The web app in the system Chromium, headless, against a server on 127.0.0.1 that the tests
// start and stop: the menu where the native screenshot has it, a touch on the paddle sounding at
// the mixer's sample, partial redraws keeping the picture a whole redraw draws, the data folder
// surviving a reload (written directly and saved through the file manager's screen), the about
// screen and its sound check, offline start, installability, and the language following the
// browser's. (That a seed sends the same samples in both builds is checked by
// export/same_export.sh on the web build's export under node, and through the worklet in
// browser-platform.test.js.) QUORIX_WEB_APP names the built
// app folder; QUORIX_NATIVE_BIN the desktop binary whose screenshot the menu is compared with.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const NATIVE = process.env.QUORIX_NATIVE_BIN || "";
const app = h.servedApp(APP);

async function freshContext() {
  return app.chromium.browser.createBrowserContext();
}

// Writes the preferences file into the app's data folder, waits for it to reach IndexedDB, and
// reloads; the key screen's tour stays off so that it plays nothing of its own.
async function withPreferences(page, lines) {
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
    // writeFile closes the file, which starts the sync.
  }), "# quorix preferences v1\n" + lines.join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
}

test("the menu draws its controls where the native screenshot has them", {skip: !NATIVE && "QUORIX_NATIVE_BIN not set"}, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-menu-"));
  try {
    const nativePng = path.join(dir, "native.png");
    execFileSync(NATIVE, ["screenshot", nativePng, "--scene", "MenuScene"], {stdio: "ignore", env: {...process.env, LANGUAGE: "en"}});
    const native = h.decodePng(fs.readFileSync(nativePng));
    const context = await freshContext();
    // 270 x 585 CSS pixels at twice the density: the native screenshot's 540 x 1170 viewport.
    const {page} = await h.openApp(context, app.server.url, {width: 270, height: 585, scale: 2});
    await new Promise((r) => setTimeout(r, 500));
    const web = h.decodePng(Buffer.from(await page.screenshot({type: "png"})));
    assert.strictEqual(web.width, native.width);
    assert.strictEqual(web.height, native.height);
    const colours = new Set();
    for (let i = 0; i < web.data.length; i += 4 * 97) colours.add((web.data[i] << 16) | (web.data[i + 1] << 8) | web.data[i + 2]);
    assert.ok(colours.size > 8, "the page is not blank");
    for (const name of ["LessonButton", "PrevButton", "NextButton", "CustomButton", "ExitButton", "Banner"]) {
      const p = await page.evaluate((n) => window.quorix.point(n), name);
      assert.ok(p, name + " is shown");
      const x = Math.round(p.x * 2), y = Math.round(p.y * 2);
      const a = h.controlBox(native, x, y), b = h.controlBox(web, x, y);
      for (const side of ["left", "top", "right", "bottom"])
        assert.ok(Math.abs(a[side] - b[side]) <= 3, `${name} ${side}: native ${a[side]}, web ${b[side]}`);
    }
    await context.close();
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("a tap on the paddle sounds a dot at the sample the mixer scheduled", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url);
  await withPreferences(page, ["setAnimate=0"]);
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
  await page.evaluate(() => {
    window.quorix.audio.plays.length = 0;
    window.quorix.record(Math.round(window.quorix.audio.ctx.sampleRate * 1.5));
  });
  await new Promise((r) => setTimeout(r, 100));
  await h.tapControl(page, "DotHalf");
  const rec = await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 10000});
  const {start, samples} = await page.evaluate(() => {
    const r = window.quorix.audio.recorded;
    return {start: r.start, samples: Array.from(r.samples)};
  });
  await rec.dispose();
  const plays = await page.evaluate(() => window.quorix.audio.plays);
  assert.ok(plays.length >= 1, "the tap started a tone");
  const first = samples.findIndex((v) => v !== 0);
  assert.ok(first >= 0, "the worklet rendered the tone");
  // The clip's raised-cosine edge starts at 0: its first non-zero sample is the next one.
  const onset = start + first;
  const info = await page.evaluate(() => window.quorix.figures().audio);
  assert.ok(Math.abs(onset - (plays[0].frame + 1)) <= 1,
            `tone at frame ${onset}, scheduled for ${plays[0].frame} (${JSON.stringify(info)})`);
  await context.close();
});

test("the picture kept by partial redraws equals the whole picture drawn anew", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url);
  await withPreferences(page, ["setAnimate=0"]);
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
  const settled = async () => {
    // Still: no draw for half a second.
    for (let last = -1; ;) {
      const draws = await page.evaluate(() => window.quorix.figures().draws);
      if (draws === last) return;
      last = draws;
      await new Promise((r) => setTimeout(r, 500));
    }
  };
  await settled();
  const drawsBefore = await page.evaluate(() => window.quorix.figures());
  // The generator sends for a while (the received text, the decoded sign, the lever change),
  // then stops.
  await h.tapControl(page, "genSlider");
  await new Promise((r) => setTimeout(r, 2500));
  await h.tapControl(page, "genSlider");
  await settled();
  const drawsAfter = await page.evaluate(() => window.quorix.figures());
  const draws = drawsAfter.draws - drawsBefore.draws;
  assert.ok(draws > 3 && drawsAfter.drawnShare - drawsBefore.drawnShare < draws, "partial redraws happened");
  const kept = h.decodePng(Buffer.from(await page.screenshot({type: "png"})));
  await page.evaluate(() => window.quorix.redrawWhole());
  await page.waitForFunction((n) => window.quorix.figures().draws > n, {timeout: 10000}, drawsAfter.draws);
  const whole = h.decodePng(Buffer.from(await page.screenshot({type: "png"})));
  // The canvas smooths a shape's edges a little differently when a clip cuts through it: a
  // step of a few levels there; a stale or missing piece of picture differs far more.
  let worst = 0, at = -1;
  for (let i = 0; i < kept.data.length; i += 4)
    for (let c = 0; c < 3; ++c)
      if (Math.abs(kept.data[i + c] - whole.data[i + c]) > worst) worst = Math.abs(kept.data[i + c] - whole.data[i + c]), at = i / 4;
  assert.ok(worst <= 8, `a difference of ${worst} at x ${at % kept.width}, y ${Math.floor(at / kept.width)}`);
  await context.close();
});

test("the data folder survives a reload", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url);
  await page.evaluate(() => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    const fs = window.quorix.fs();
    try { fs.mkdir("/data/quorix"); } catch (e) { /* there already */ }
    fs.writeFile("/data/quorix/CQ.txt", "CQ CQ DE QUORIX");
  }));
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const text = await page.evaluate(() => window.quorix.fs().readFile("/data/quorix/CQ.txt", {encoding: "utf8"}));
  assert.strictEqual(text, "CQ CQ DE QUORIX");
  await context.close();
});

test("a text saved through the file manager's screen survives a reload", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url);
  await withPreferences(page, ["setAnimate=0"]);
  await h.tapControl(page, "CustomButton");
  await h.tapControl(page, "SaveButton");
  await h.tapControl(page, "inpField");
  await page.keyboard.type("morse1");
  const synced = page.evaluate(() => new Promise((resolve) => window.addEventListener("quorix-synced", resolve, {once: true})));
  await h.tapControl(page, "Save");
  await synced;
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const found = await page.evaluate(() => {
    const fs = window.quorix.fs(), out = [];
    const walk = (dir) => {
      for (const name of fs.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const p = dir + "/" + name;
        if (fs.isDir(fs.stat(p).mode)) walk(p);
        else out.push(p);
      }
    };
    walk("/data");
    return out;
  });
  assert.ok(found.some((p) => p.endsWith("/morse1.txt")), found.join(", "));
  // And the file manager lists it after the reload.
  await h.tapControl(page, "CustomButton");
  await h.tapControl(page, "LoadButton");
  await page.waitForFunction(() => window.quorix.texts().some((t) => t.includes("morse1")), {timeout: 10000});
  await context.close();
});

test("the about screen shows and its sound check sounds, then leads back to the menu", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url);
  await withPreferences(page, ["setAnimate=0"]);
  await h.tapControl(page, "OptionsButton");
  await h.tapControl(page, "AboutButton");
  await page.waitForFunction(() => window.quorix.texts().includes("Quorix"), {timeout: 10000});
  await page.evaluate(() => { window.quorix.audio.plays.length = 0; });
  await h.tapControl(page, "StartCheck");
  await page.waitForFunction(() => window.quorix.audio.plays.length > 0, {timeout: 10000});
  await h.tapControl(page, "StopCheck");
  await h.tapControl(page, "MenuButton");
  await page.waitForFunction(() => window.quorix.point("LessonButton"), {timeout: 10000});
  await context.close();
});

test("the app is installable and starts offline from its service worker", async () => {
  // Installability needs a profile of its own: the other tests' contexts are incognito.
  const own = await h.launch();
  const context = own.browser.defaultBrowserContext();
  const {page} = await h.openApp(context, app.server.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                   navigator.serviceWorker.ready.then(() => true), {timeout: 20000});
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send("Page.getInstallabilityErrors");
  assert.deepStrictEqual(installabilityErrors, [], "installable");
  const manifest = await cdp.send("Page.getAppManifest");
  assert.ok(manifest.url.endsWith("manifest.webmanifest"));
  await cdp.detach();
  // The first visit's worker holds the build; the second visit is offline.
  await page.reload({waitUntil: "load"});
  await page.setOfflineMode(true);
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "served by the worker");
  await page.setOfflineMode(false);
  await own.close();
});

test("the screens and the sound hint speak the browser's language", async () => {
  const cases = [{lang: "de-DE", word: "Lektion", hint: "Tippen, um den Ton einzuschalten"},
                 {lang: "pl", word: "Lekcja", hint: "Dotknij, aby włączyć dźwięk"},
                 {lang: "en-GB", word: "Lesson", hint: "Tap to turn on the sound"}];
  for (const c of cases) {
    const context = await freshContext();
    const {page} = await h.openApp(context, app.server.url, {lang: c.lang});
    await new Promise((r) => setTimeout(r, 300));
    const texts = await page.evaluate(() => window.quorix.texts());
    assert.ok(texts.some((t) => t.includes(c.word)), `${c.lang}: ${texts.join(" | ")}`);
    assert.strictEqual(await page.evaluate(() => window.quorix.soundHint()), c.hint);
    await context.close();
  }
});

// Every text the canvas draws, with its size in CSS pixels (before the page's scripts).
function recordDrawnTexts() {
  window.drawnTexts = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, x, y, ...rest) {
    if (this.canvas.id === "screen" && text.trim()) window.drawnTexts.push([text, parseFloat(this.font) / devicePixelRatio]);
    return fill.call(this, text, x, y, ...rest);
  };
  navigator.vibrate = () => true;  // every option of the options page shown
}

// Every text of the menu, the options page, its band and key page and the key screen, at a phone's
// usual and smallest sizes in languages with long words: none under the size that reads there,
// none outside its rectangle.
test("at 412 x 915 no text is under 11 CSS px, at 360 x 640 none under 9, and every text fits its rectangle", async () => {
  const cases = [{width: 412, height: 915, least: 11, lang: "en-US"}, {width: 412, height: 915, least: 11, lang: "uk-UA"},
                 {width: 360, height: 640, least: 9, lang: "fr-FR"}, {width: 360, height: 640, least: 9, lang: "ru-RU"},
                 {width: 360, height: 640, least: 9, lang: "de-DE"}];
  for (const c of cases) {
    const at = `${c.width} x ${c.height} ${c.lang}`;
    const context = await app.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(recordDrawnTexts);
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, "languages", {get: () => [l]});
      Object.defineProperty(navigator, "language", {get: () => l});
    }, c.lang);
    await page.setViewport({width: c.width, height: c.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await page.goto(app.server.url, {waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
    await page.evaluate((text) => new Promise((resolve) => {
      window.addEventListener("quorix-synced", resolve, {once: true});
      window.quorix.fs().writeFile("/data/preferences.ini", text);
    }), "# quorix preferences v1\nsetAnimate=0\n");
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
    const smallest = async (screen) => {
      await page.evaluate(() => { window.drawnTexts = []; window.quorix.redrawWhole(); });
      await page.waitForFunction(() => window.drawnTexts.length > 0, {timeout: 10000});
      const texts = await page.evaluate(() => window.drawnTexts);
      const small = texts.filter(([, px]) => px < c.least);
      assert.deepStrictEqual(small, [], `${at}, ${screen}: texts under ${c.least} CSS px`);
      const unfit = await page.evaluate(() => window.quorix.module().UTF8ToString(window.quorix.module()._qx_unfit_texts()));
      assert.strictEqual(unfit, "", `${at}, ${screen}: texts outside their rectangles`);
    };
    await smallest("menu");
    await h.tapControl(page, "OptionsButton");
    await page.waitForFunction(() => window.quorix.point("VibrateRow"), {timeout: 10000});
    await smallest("options");
    await h.tapControl(page, "BandKeyButton");
    await page.waitForFunction(() => window.quorix.point("BandKeyBack"), {timeout: 10000});
    await smallest("band and key");
    await h.tapControl(page, "BandKeyBack");
    await h.tapControl(page, "BackButton");
    await h.tapControl(page, "CustomButton");
    await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
    await smallest("key screen");
    await context.close();
  }
});

// The key screen's options button is smaller than a finger: a tap a little outside its drawn
// box, where nothing else is, still opens the options.
test("a tap just beside a small control reaches it", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url, {width: 412, height: 915});
  await withPreferences(page, []);
  await h.tapControl(page, "CustomButton");
  const centre = await (await page.waitForFunction(() => window.quorix.point("OptionsButton"), {timeout: 10000})).jsonValue();
  // The picture is 1200 units across the page's width; the button is 110 units wide.
  const perUnit = 412 / 1200, beside = centre.x - (55 + 6) * perUnit;
  assert.ok((55 + 6) * perUnit < 22, "the tap is within a finger's width of the centre");
  await h.tap(page, beside, centre.y);
  await page.waitForFunction(() => window.quorix.point("CloseOptions"), {timeout: 10000});
  await context.close();
});

test("a phone held sideways in a tab is told, in its language, to turn upright; upright it is not", async () => {
  const context = await app.chromium.browser.createBrowserContext();
  for (const [width, height, shown] of [[915, 412, true], [412, 915, false]]) {
    const {page} = await h.openApp(context, app.server.url, {width, height, lang: "de-DE"});
    const hint = await page.evaluate(() => {
      const e = document.getElementById("uprightHint");
      return {shown: getComputedStyle(e).display !== "none", text: e.textContent.trim()};
    });
    assert.strictEqual(hint.shown, shown, `${width} x ${height}`);
    assert.match(hint.text, /Halten Sie das Telefon aufrecht/);
    await page.close();
  }
  await context.close();
});

test("word lists come after the start, the page's language first, and the sources page fetches the alphabet's", async () => {
  const context = await freshContext();
  const {page} = await h.openApp(context, app.server.url, {lang: "ru-RU"});
  // Russian first, by itself: the trainer reads it from /words/ once it is there.
  await page.waitForFunction(() => { try { return window.quorix.fs().stat("/words/ru.txt").size > 10000; } catch (e) { return false; } },
                             {timeout: 30000});
  const first = await page.evaluate(() => window.quorix.fs().readFile("/words/ru.txt", {encoding: "utf8"}).split("\n")[0]);
  assert.match(first, /^[А-ЯЁ]{2,10}$/u);
  const others = await page.evaluate(() => window.quorix.fs().readdir("/words").filter((n) => n.endsWith(".txt")));
  assert.deepStrictEqual(others, ["ru.txt"]);
  // The sources page asks for the chosen alphabet's list (International: English) as it opens.
  await withPreferences(page, ["setAnimate=0", "alphabet=0"]);
  await h.tapControl(page, "SourcesButton");
  await page.waitForFunction(() => { try { return window.quorix.fs().stat("/words/en.txt").size > 10000; } catch (e) { return false; } },
                             {timeout: 30000});
  await context.close();
});
