// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill on the phone, in the system Chromium (headless, 412 x 915, touch): from the
// sources page to the drill, the item sent, M keyed back with the keyer on the paddle's dah half,
// and the answer judged by itself after the level's silence with its figures, timing strip and tally.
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

test("an echo answer keyed with a finger on the paddle is judged with its timing", async () => {
  const {page, logs} = await h.openApp(app.chromium.browser, app.server.url, {...PHONE, scale: 1});
  try {
    // No tour: it would take the key screen.
    await page.evaluate(() => new Promise((resolve) => {
      window.addEventListener("quorix-synced", resolve, {once: true});
      window.quorix.fs().writeFile("/data/preferences.ini", "# quorix preferences v2\nsetAnimate=0\nkeyKeyer=1\n");
    }));
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});

    await h.tapControl(page, "SourcesButton");
    await h.tapControl(page, "EchoButton");
    await shows(page, "Your turn: key it back");
    // Lesson 1 sends K or M. M is keyed with the keyer, a finger held on the paddle's dah half
    // and lifted once the screen's code line shows the second dah (which then sounds out whole).
    const dash = await (await page.waitForFunction((n) => window.quorix.point(n), {}, "DashHalf")).jsonValue();
    const cdp = await page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: dash.x, y: dash.y, id: 1}]});
    // The line may still show the item's own code: the first keyed dah starts it again.
    await page.waitForFunction(() => window.quorix.texts().includes("-"), {timeout: 5000, polling: 10});
    await page.waitForFunction(() => window.quorix.texts().includes("--"), {timeout: 5000, polling: 10});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await cdp.detach();
    await page.waitForFunction(() => window.quorix.texts().some((s) => /^(Right: |Sent )/.test(s)), {timeout: 10000});
    const texts = await page.evaluate(() => window.quorix.texts());
    if (process.env.QUORIX_WEB_SHOTS) await page.screenshot({path: path.join(process.env.QUORIX_WEB_SHOTS, "echo-phone.png")});
    const result = texts.find((s) => /^(Right: |Sent )/.test(s));
    assert.ok(/^Right: M$|^Sent K, keyed M$/.test(result), `M keyed back for K or M: ${result}`);
    // The keyer timed both dahs and the space between them: nothing of the hand's to score, and
    // the level's figures beside the dashes.
    assert.ok(texts.includes("Sending: nothing to measure") && texts.includes("In a character \u2013 (0.8)"),
              `the sending figures: ${texts.join(" | ")}`);
    assert.ok(texts.some((s) => s.includes("of 1 right")), `the tally: ${texts.join(" | ")}`);
    assert.ok(texts.includes("sent") && texts.includes("keyed"), `the timing strip's rows: ${texts.join(" | ")}`);
    assert.deepStrictEqual(logs.filter((l) => /page error/.test(l)), []);
  } finally {
    await page.close();
  }
});
