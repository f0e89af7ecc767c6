// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the smallest text the canvas draws on each screen, in CSS pixels, at a phone's sizes
// (412 x 915, 360 x 640, and 915 x 412 on its side) in every UI language, and any text whose
// rectangle it does not fit (no pass or fail). The screens are walked by touch as a learner goes.
// Usage: node tests/web/text-sizes.js [APP_FOLDER] [--sizes 412x915,360x640] [--langs en,de]
//        [--shots FOLDER] (a screenshot of each screen per size and language)
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./harness");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const value = args[i + 1];
  args.splice(i, 2);
  return value;
};
const SIZES = option("--sizes", "412x915,360x640,915x412").split(",").map((s) => s.split("x").map(Number));
const LANGS = option("--langs", "en,de,ru,uk,it,es,fr,zh-CN,ja,pl,be,bg").split(",");
const SHOTS = option("--shots", "");
const APP = args[0] || path.join(__dirname, "../../build/web/app");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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

// [screen, the controls tapped to get there from the one before]
const WALK = [
  ["menu", null],
  ["options", "OptionsButton"],
  ["band and key", "BandKeyButton"],
  ["practice choices", ["BandKeyBack", "PracticeButton"]],
  ["about", ["PracticeBack", "AboutButton"]],
  ["progress", ["BackButton", "ProgressButton"]],
  ["key screen", ["BackButton", "CustomButton"]],
  ["key options", "OptionsButton"],
  ["file manager", ["CloseOptions", "LoadButton"]],
  ["text entry", ["BtCc", "TextButton"]],
  ["saving a text", "SaveButton"],
  ["copy test", ["Cancel", "reload", "CopyTestButton"]],
  ["copy test result", "CopyDone"],
];

async function screenTexts(page) {
  await sleep(250);
  await page.evaluate(() => { window.drawnTexts = []; window.quorix.redrawWhole(); });
  await page.waitForFunction(() => window.drawnTexts.length > 0, {timeout: 10000});
  await sleep(100);
  const drawn = await page.evaluate(() => window.drawnTexts);
  const unfit = await page.evaluate(() => {
    const M = window.quorix.module();
    return M._qx_unfit_texts ? M.UTF8ToString(M._qx_unfit_texts()).split("\n").filter((t) => t !== "") : [];
  });
  return {drawn, unfit};
}

async function walk(browser, url, [width, height], lang) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(recordDrawnTexts);
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", {get: () => [l]});
    Object.defineProperty(navigator, "language", {get: () => l});
  }, lang);
  await page.setViewport({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v2\nsetAnimate=0\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const result = [];
  for (const [screen, via] of WALK) {
    try {
      for (const name of via ? [].concat(via) : []) {
        // A reload starts on the menu.
        if (name === "reload") {
          await page.reload({waitUntil: "load"});
          await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
        } else {
          await h.tapControl(page, name);
        }
        await sleep(300);
      }
      if (screen === "copy test") await sleep(1200);
      const {drawn, unfit} = await screenTexts(page);
      const smallest = drawn.reduce((a, b) => (b[1] < a[1] ? b : a));
      result.push({screen, smallest, drawn, unfit});
      if (SHOTS) {
        fs.mkdirSync(SHOTS, {recursive: true});
        await page.screenshot({path: path.join(SHOTS, `${width}x${height}-${lang}-${screen.replace(/ /g, "-")}.png`)});
      }
    } catch (e) {
      result.push({screen, error: e.message.split("\n")[0]});
      break;
    }
  }
  await context.close();
  return result;
}

(async () => {
  const server = await h.serve(APP);
  const chromium = await h.launch();
  try {
    for (const size of SIZES) {
      const perScreen = new Map();
      const limit = size[0] >= 412 && size[1] >= 412 ? 11 : 9;
      console.log(`${size[0]} x ${size[1]}`);
      for (const lang of LANGS) {
        const result = await walk(chromium.browser, server.url, size, lang);
        const under = new Map(), unfit = [];
        for (const r of result) {
          if (r.error) { console.log(`  ${lang}: ${r.screen}: ${r.error}`); continue; }
          const best = perScreen.get(r.screen);
          if (!best || r.smallest[1] < best.px) perScreen.set(r.screen, {px: r.smallest[1], text: r.smallest[0], lang});
          for (const [text, px] of r.drawn) {
            const key = `"${text}" ${px.toFixed(1)}`;
            if (px < limit && !under.has(key)) under.set(key, r.screen);
          }
          for (const u of r.unfit) unfit.push(`${r.screen}: ${u}`);
        }
        const least = Math.min(...result.filter((r) => !r.error).map((r) => r.smallest[1]));
        console.log(`  ${lang.padEnd(5)} smallest ${least.toFixed(1)} CSS px; under ${limit}: ${under.size ? [...under].map(([k, screen]) => `${k} (${screen})`).join("; ") : "none"}` +
                    (unfit.length ? `; not fitting: ${[...new Set(unfit)].join("; ")}` : ""));
      }
      console.log(`  smallest per screen (all languages):`);
      for (const [screen, s] of perScreen) console.log(`    ${screen.padEnd(18)} ${s.px.toFixed(1).padStart(5)} CSS px  (${s.lang} "${s.text}")`);
    }
  } finally {
    await chromium.close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
