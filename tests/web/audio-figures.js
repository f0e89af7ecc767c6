// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what making practice audio costs in the web app (no pass or fail): the key screen's ten
// minutes of a lesson, from the tap to the file in the downloads, in headless Chromium shaped as a
// phone, as Opus in Ogg and as WAV (as a browser without an Opus encoder makes it), with the
// render (the export in the page) and the encoding apart. Usage: node tests/web/audio-figures.js [APP_FOLDER]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const APP = process.argv[2] || path.join(__dirname, "../../build/web/app");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  const server = await h.serve(APP);
  const {browser, close} = await h.launch();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-audio-figures-"));
  try {
    const {page} = await h.openApp(browser, server.url, {width: 412, height: 915});
    await page.evaluate(() => new Promise((resolve) => {
      window.addEventListener("quorix-synced", resolve, {once: true});
      window.quorix.fs().writeFile("/data/preferences.ini", "# quorix preferences v2\nsetAnimate=0\nlesson=13\n");
    }));
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
    await h.tapControl(page, "LessonButton");
    await page.waitForFunction(() => window.quorix.point("SaveAudioButton"), {timeout: 10000});
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: dir});
    for (const wav of [false, false, false, true]) {
      await page.evaluate((w) => { window.QuorixFiles.noEncoder = w; window.QuorixFiles.last = null; }, wav);
      const t0 = Date.now();
      await h.tapControl(page, "SaveAudioButton");
      await page.waitForFunction(() => window.QuorixFiles.last && window.QuorixFiles.last.doneMs, {timeout: 60000});
      const ms = Date.now() - t0;
      const l = await page.evaluate(() => window.QuorixFiles.last);
      console.log(`${l.name}: ${l.seconds.toFixed(1)} s of audio in ${(ms / 1000).toFixed(2)} s from the tap ` +
                  `(render ${(l.renderMs / 1000).toFixed(2)} s, encode ${(l.encodeMs / 1000).toFixed(2)} s), ` +
                  `${(l.bytes / 1e6).toFixed(2)} MB (target: ten minutes in under 5 s)`);
      // The button reads as before once its outcome has been said.
      await page.waitForFunction(() => window.quorix.texts().join(" ").includes("Save practice"), {timeout: 10000});
      await sleep(200);
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
    await close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
