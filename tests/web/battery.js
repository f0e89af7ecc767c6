// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the web app costs a phone's battery (no pass or fail): the CPU of the browser's
// processes from /proc (the renderer, the audio service, the GPU process, the whole browser) on
// the key screen at rest (after the audio context's 10 s rest) and while the generator sends, with
// what the page did meanwhile: logic frames, timer wake-ups, animation frames and draws per second,
// and messages to the audio worklet per second. Usage: node tests/web/battery.js [APP_FOLDER] [SECONDS]
"use strict";
const path = require("path");
const h = require("./harness");
const {browserProcesses, ticks, threads, threadTicks} = require("./procfs");

const APP = process.argv[2] || path.join(__dirname, "../../build/web/app");
const SECONDS = Number(process.argv[3] || 20);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const pct = (x) => (100 * x).toFixed(2) + "%";

// Shares of one core per process over `ms`, with the page's own counts per second.
async function measure(browser, page, ms) {
  const procs = browserProcesses(browser);
  const tasks = procs.flatMap((p) => threads(p.pid).map((t) => ({...t, pid: p.pid})));
  const a = procs.map((p) => ticks(p.pid)), fa = await page.evaluate(() => window.quorix.figures());
  const ta = tasks.map((t) => threadTicks(t.pid, t.tid));
  const t0 = process.hrtime.bigint();
  await sleep(ms);
  const b = procs.map((p) => ticks(p.pid)), fb = await page.evaluate(() => window.quorix.figures());
  const tb = tasks.map((t) => threadTicks(t.pid, t.tid));
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const rows = procs.map((p, i) => ({...p, share: (b[i] - a[i]) / 100 / seconds,
                                     threads: tasks.map((t, k) => ({...t, share: (tb[k] - ta[k]) / 100 / seconds}))
                                       .filter((t) => t.pid === p.pid && t.share >= 0.001)}));
  const per = (k) => ((fb[k] - fa[k]) / seconds).toFixed(1);
  return {rows, counts: `${per("logicFrames")} logic frames/s, ${per("ticks")} timer wake-ups/s, ` +
                        `${per("animationFrames")} animation frames/s, ${per("draws")} draws/s, ${per("messages")} worklet messages/s`};
}

function print(what, m) {
  const by = {};
  for (const r of m.rows) by[r.role] = (by[r.role] || 0) + r.share;
  const total = m.rows.reduce((x, r) => x + r.share, 0);
  console.log(`${what}: renderer + audio service ${pct((by.renderer || 0) + (by.audio || 0))}, whole browser ${pct(total)}`);
  for (const r of m.rows) {
    if (r.share <= 0) continue;
    const busy = r.threads.sort((x, y) => y.share - x.share).map((t) => `${t.name} ${pct(t.share)}`).join(", ");
    console.log(`  pid ${r.pid} ${r.role.padEnd(12)} ${pct(r.share)}${busy ? ` (threads: ${busy})` : ""}`);
  }
  console.log(`  ${m.counts}`);
}

(async () => {
  const server = await h.serve(APP);
  const {browser, close} = await h.launch();
  try {
    // The browser's first blank tab is no part of what a phone runs.
    for (const p of await browser.pages()) if (p.url() === "about:blank") await p.close();
    const context = await browser.createBrowserContext();
    const {page} = await h.openApp(context, server.url, {width: 412, height: 915});
    await page.evaluate((text) => new Promise((resolve) => {
      window.addEventListener("quorix-synced", resolve, {once: true});
      window.quorix.fs().writeFile("/data/preferences.ini", text);
    }), "# quorix preferences v1\nsetAnimate=0\n");
    await page.reload({waitUntil: "load"});
    await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0);
    await h.tapControl(page, "CustomButton");
    await page.waitForFunction(() => window.quorix.point("DotHalf"));
    await sleep(12000);
    console.log(`audio context: ${await page.evaluate(() => window.quorix.audio.ctx.state)}`);
    print(`at rest on the key screen (${SECONDS} s, target whole browser < 0.5%)`, await measure(browser, page, SECONDS * 1000));
    await h.tapControl(page, "genSlider");
    await sleep(2000);
    print(`while the generator sends (${SECONDS} s, target whole browser < 3%)`, await measure(browser, page, SECONDS * 1000));
    await context.close();
  } finally {
    await close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
