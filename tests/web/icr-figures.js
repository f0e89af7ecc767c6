// SPDX-License-Identifier: GPL-3.0-or-later
// Prints (no pass or fail) how far the recognition drill's reaction time is from the true delay
// of a tap in headless Chromium shaped as a phone: the page's audio output is recorded while each
// character sounds, and a finger taps the character's cell on the grid a chosen time after its
// second element began. The true delay runs from the character's end as the speaker plays it
// (the last sounding sample of the recording, on the output's clock) to the tap's own timeStamp;
// the drill's figure is the one its panel shows. Lesson 1 (K and M), the limit set to 3 s.
// Usage: node tests/web/icr-figures.js [APP_FOLDER] [--taps N] [--shot FILE.png]
"use strict";
const path = require("path");
const h = require("./harness");

const args = process.argv.slice(2);
const APP = args.find((a, i) => !a.startsWith("--") && (i === 0 || !args[i - 1].startsWith("--"))) ||
            path.join(__dirname, "../../build/web/app");
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const TAPS = Number(opt("--taps", "20"));
const SHOT = opt("--shot", "");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A finger down and up again on one DevTools session (a touch belongs to its session).
async function tapAt(cdp, x, y, holdMs) {
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
  await sleep(holdMs);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

// The "n of m right" figure of the drill's score line.
const tried = (texts) => {
  for (const t of texts) {
    const m = /(\d+) of (\d+) right/.exec(t);
    if (m) return Number(m[2]);
  }
  return -1;
};

(async () => {
  const server = await h.serve(APP);
  const {browser, close} = await h.launch();
  const errors = [];
  try {
    const {page, logs} = await h.openApp(browser, server.url, {width: 412, height: 915});
    await h.tapControl(page, "SourcesButton");
    await h.tapControl(page, "IcrButton");
    await page.waitForFunction(() => window.quorix.point("Cell0"), {timeout: 10000});
    // The limit from 1.5 s to 2 s to 3 s: room for the figures.
    for (let i = 0; i < 2; ++i) {
      await h.tapControl(page, "IcrLimit");
      await sleep(100);
    }
    await page.waitForFunction(() => window.quorix.figures().audio && !window.quorix.figures().audio.probing);
    const cells = {K: await page.evaluate(() => window.quorix.point("Cell0")),
                   M: await page.evaluate(() => window.quorix.point("Cell1"))};
    const cdp = await page.createCDPSession();
    await page.exposeFunction("icrTap", (which) => tapAt(cdp, cells[which].x, cells[which].y, 40));
    // In step with the drill: one answer (whatever it is) and the trials start as the next
    // character is on its way.
    const first = tried(await page.evaluate(() => window.quorix.texts()));
    await tapAt(cdp, cells.K.x, cells.K.y, 40);
    await page.waitForFunction((b) => {
      for (const t of window.quorix.texts()) {
        const m = /(\d+) of (\d+) right/.exec(t);
        if (m && Number(m[2]) > b) return true;
      }
      return false;
    }, {timeout: 10000}, first);
    const results = await page.evaluate(async (taps) => {
      const a = window.quorix.audio, rate = a.ctx.sampleRate, out = [];
      const until = async (f) => {
        while (!f()) await new Promise((r) => setTimeout(r, 1));
      };
      const triedNow = () => {
        for (const t of window.quorix.texts()) {
          const m = /(\d+) of (\d+) right/.exec(t);
          if (m) return Number(m[2]);
        }
        return -1;
      };
      // The first trial may begin while the character answered to keep in step still sounds: it
      // only brings the next one in step, and is left out.
      for (let n = 0; n <= taps; ++n) {
        const before = triedNow();
        a.plays.length = 0;
        window.quorix.record(Math.round(rate * 1.6));
        await until(() => a.plays.length >= 2);
        // A tap 0.55..1.75 s after the second element's start, as the speaker plays it.
        const o = a.ctx.getOutputTimestamp();
        const target = o.performanceTime + (a.plays[1].frame / rate - o.contextTime) * 1000 + 550 + (n * 397) % 1200;
        await until(() => performance.now() >= target - 3);
        const which = a.plays.length >= 3 ? "K" : "M";
        await window.icrTap(which);
        await until(() => triedNow() > before && a.recorded);
        const rec = a.recorded, now = a.ctx.getOutputTimestamp();
        let peak = 0;
        for (const v of rec.samples) peak = Math.max(peak, Math.abs(v));
        let last = rec.samples.length;
        while (last > 0 && Math.abs(rec.samples[last - 1]) < 0.01 * peak) --last;
        const endHeard = now.performanceTime + ((rec.start + last) / rate - now.contextTime) * 1000;
        const shown = window.quorix.texts().map((t) => /right · (\d+) ms/.exec(t)).find((m) => m);
        if (n > 0) out.push({which, trueMs: window.quorix.lastTouch().timeStamp - endHeard, shownMs: shown ? Number(shown[1]) : null,
                  output: (a.ctx.baseLatency || 0) + (a.ctx.outputLatency || 0)});
      }
      return out;
    }, TAPS);
    if (SHOT) await page.screenshot({path: SHOT});
    results.forEach((r, n) => {
      if (r.shownMs === null) {
        console.log(`tap ${n + 1}: no reaction shown (a wrong or missed answer)`);
        return;
      }
      errors.push(r.shownMs - r.trueMs);
      console.log(`tap ${n + 1} (${r.which}): true ${r.trueMs.toFixed(1)} ms, drill ${r.shownMs} ms, error ` +
                  `${(r.shownMs - r.trueMs).toFixed(1)} ms (output latency reported ${(1000 * r.output).toFixed(1)} ms)`);
    });
    if (logs.some((l) => /page error/.test(l))) console.log(logs.join("\n"));
  } finally {
    await close();
    await server.close();
  }
  if (errors.length) {
    const abs = errors.map(Math.abs).sort((a, b) => a - b);
    const mean = errors.reduce((s, e) => s + e, 0) / errors.length;
    console.log(`recognition drill in Chromium, ${errors.length} taps: error mean ${mean.toFixed(2)} ms, ` +
                `median |error| ${abs[Math.floor(abs.length / 2)].toFixed(2)} ms, max |error| ${abs[abs.length - 1].toFixed(2)} ms ` +
                `(target: within 5 ms)`);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
