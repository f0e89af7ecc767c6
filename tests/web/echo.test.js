// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill on the phone, in the system Chromium (headless, 412 x 915, touch): from the
// sources page to the drill, the item sent, K keyed back with taps on the paddle's halves, and the
// answer judged by itself after the level's silence with its figures, timing strip and tally.
// QUORIX_WEB_APP names the built app folder; QUORIX_WEB_SHOTS a folder for a screenshot of the
// judged answer, for a person to look at.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const app = h.servedApp(APP);
const PHONE = {width: 412, height: 915};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const shows = (page, text, timeout = 15000) =>
  page.waitForFunction((t) => window.quorix.texts().some((s) => s.includes(t)), {timeout}, text);

test("an echo answer keyed with taps on the paddle is judged with its timing", async () => {
  const {page, logs} = await h.openApp(app.chromium.browser, app.server.url, {...PHONE, scale: 1});
  try {
    // No tour: it would take the key screen.
    await page.evaluate(() => new Promise((resolve) => {
      window.addEventListener("quorix-synced", resolve, {once: true});
      window.quorix.fs().writeFile("/data/preferences.ini", "# quorix preferences v2\nsetAnimate=0\n");
    }));
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});

    await h.tapControl(page, "SourcesButton");
    await h.tapControl(page, "EchoButton");
    await shows(page, "Your turn: key it back");
    // Lesson 1 sends K or M; K is keyed: dash, dot, dash, each tap let sound out.
    for (const [half, waitMs] of [["DashHalf", 240], ["DotHalf", 90], ["DashHalf", 240]]) {
      await h.tapControl(page, half);
      await sleep(waitMs);
    }
    await page.waitForFunction(() => window.quorix.texts().some((s) => /^(Right: |Sent )/.test(s)), {timeout: 10000});
    const texts = await page.evaluate(() => window.quorix.texts());
    if (process.env.QUORIX_WEB_SHOTS) await page.screenshot({path: path.join(process.env.QUORIX_WEB_SHOTS, "echo-phone.png")});
    const result = texts.find((s) => /^(Right: |Sent )/.test(s));
    assert.ok(/^Right: K$|^Sent M, keyed /.test(result), `a judged answer to K or M: ${result}`);
    assert.ok(texts.some((s) => s.startsWith("Sending ") && s.includes("%")), `the sending score: ${texts.join(" | ")}`);
    assert.ok(texts.some((s) => s.includes("of 1 right")), `the tally: ${texts.join(" | ")}`);
    assert.deepStrictEqual(logs.filter((l) => /page error/.test(l)), []);
  } finally {
    await page.close();
  }
});
