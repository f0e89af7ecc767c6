// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the web build's figures (no pass or fail): download size gzipped, navigation to the
// first drawn frame in headless Chromium from 127.0.0.1, CPU of the page at rest on the key
// screen and while the generator sends (the main thread's task time, and the renderer's, audio
// service's and GPU process's from /proc), and tone start against schedule with touch-to-sound
// latency. Usage: node tests/web/figures.js [APP_FOLDER]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("./harness");

const APP = process.argv[2] || path.join(__dirname, "../../build/web/app");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function downloadSize() {
  // Everything the service worker keeps for starting offline (its FILES), and the worker itself.
  const listed = /const FILES = (\[[^\]]*\])/.exec(fs.readFileSync(path.join(APP, "sw.js"), "utf8"))[1];
  const files = [...JSON.parse(listed).filter((f) => f !== "./"), "sw.js"];
  let total = 0;
  for (const f of files) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(APP, f)), {level: 9}).length;
    total += gz;
    console.log(`  ${f.padEnd(22)} ${(gz / 1024).toFixed(1).padStart(7)} KB gzipped`);
  }
  console.log(`download (page, js, wasm, worklet, icons): ${(total / 1024).toFixed(1)} KB gzipped (target < 800 KB with the practice history's SQLite, < 600 KB without)`);
}

// The share of one core the page's main thread was busy over `ms`.
async function cpu(page, ms) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const read = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const a = await read();
  await sleep(ms);
  const b = await read();
  await cdp.detach();
  return (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
}

const {browserProcesses, ticks} = require("./procfs");

// Shares of one core over `ms`, per role (renderer, audio, gpu-process, browser, ...), and the sum.
async function processCpu(browser, ms) {
  const procs = browserProcesses(browser);
  const hz = 100;  // USER_HZ on Linux
  const a = procs.map((p) => ticks(p.pid)), t0 = process.hrtime.bigint();
  await sleep(ms);
  const b = procs.map((p) => ticks(p.pid)), seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const byRole = {};
  procs.forEach((p, i) => { byRole[p.role] = (byRole[p.role] || 0) + (b[i] - a[i]) / hz / seconds; });
  const total = Object.values(byRole).reduce((x, y) => x + y, 0);
  return {byRole, total};
}
const pct = (x) => (100 * x).toFixed(1) + "%";
function cpuLine(c) {
  const r = c.byRole;
  return `renderer + audio service ${pct((r.renderer || 0) + (r.audio || 0))} (renderer ${pct(r.renderer || 0)}, ` +
         `audio service ${pct(r.audio || 0)}, GPU process ${pct(r["gpu-process"] || 0)}; whole browser ${pct(c.total)})`;
}

async function keyScreen(url, browser, lines = [], midi = false) {
  const context = await browser.createBrowserContext();
  if (midi) await context.overridePermissions(url, ["midi"]);
  const {page} = await h.openApp(context, url);
  // From the reload on: a MIDI adapter (the browser tests' stand-in).
  if (midi) await page.evaluateOnNewDocument(h.standInMidi, "granted");
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v1\nsetAnimate=0\n" + lines.map((l) => l + "\n").join(""));
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0);
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"));
  await sleep(1000);
  return {context, page};
}

const ms = (s) => (1000 * s).toFixed(1) + " ms";

// From the moment a press reached the page (its handler's performance.now()) to its first sample
// as scheduled, on the context's clock through the program's own mapping (the output's timestamp
// plus the delay the context reports: the frame being rendered then), and where that time went.
function fromHandler(press, play, audio) {
  const rate = audio.rate, o = press.output;
  const rendering = o.contextTime + (press.handled - o.performanceTime) / 1000 + audio.reported;
  return {total: play.frame / rate - rendering, engineLead: (play.frame - play.request) / rate,
          posted: (play.at - press.handled) / 1000, offsetLead: audio.lead, delivery: (press.handled - press.timeStamp) / 1000};
}
// Presses after a rest, `times` of them: the median and the worst of fromHandler's figures.
async function handlerFigures(page, what, press, times = 7) {
  const runs = [];
  for (let i = 0; i < times; ++i) {
    await sleep(400);
    await page.evaluate(() => { window.quorix.audio.plays.length = 0; });
    await press();
    await page.waitForFunction(() => window.quorix.audio.plays.length > 0);
    runs.push(await page.evaluate((fn) => {
      const c = window.quorix.audio.ctx;
      const p = fn === "touch" ? window.quorix.lastTouch() : window.standIn.lastPress;
      return {press: p, play: window.quorix.audio.plays[0],
              audio: {rate: c.sampleRate, reported: (c.baseLatency || 0) + (c.outputLatency || 0), lead: window.quorix.audio.lead}};
    }, what.source));
  }
  const rate = runs[0].audio.rate;
  const f = runs.map((r) => fromHandler(r.press, r.play, r.audio)).sort((a, b) => a.total - b.total);
  const mid = f[Math.floor(f.length / 2)], worst = f[f.length - 1];
  console.log(`  ${what.name} to its first sample scheduled, from the moment the event reached the page: median ` +
              `${ms(mid.total)}, worst ${ms(worst.total)} of ${f.length} presses after a rest (target: under one quantum, ` +
              `${ms(128 / rate)} at the context's ${rate} Hz; the event's delivery before that ${ms(mid.delivery)})`);
  console.log(`    of which (median press): the engine's own lead ${ms(mid.engineLead)}, posted to the worklet ` +
              `${ms(mid.posted)} after the handler's entry, the offset's lead ahead of the rendering ${ms(mid.offsetLead)}`);
}

// A tap on the paddle after a rest: when its first sample sounds, against the touch's timeStamp
// and the moment the event reached the page, both on the output's clock.
async function tapFigures(page, what) {
  await page.waitForFunction(() => window.quorix.figures().audio && !window.quorix.figures().audio.probing);
  await page.evaluate(() => { window.quorix.audio.plays.length = 0; window.quorix.record(Math.round(window.quorix.audio.ctx.sampleRate)); });
  await sleep(100);
  await h.tapControl(page, "DotHalf");
  await page.waitForFunction(() => window.quorix.audio.recorded);
  const r = await page.evaluate(() => {
    const rec = window.quorix.audio.recorded, ctx = window.quorix.audio.ctx, touch = window.quorix.lastTouch();
    const first = rec.samples.findIndex((v) => v !== 0);
    const onset = rec.start + first, play = window.quorix.audio.plays[0], rate = ctx.sampleRate;
    // Page times on the output's clock: what the speaker was playing at that moment.
    const heard = (ms) => touch.output.contextTime + (ms - touch.output.performanceTime) / 1000;
    // The screen's own keying starts its tone after a set delay; the instant it asked for counts.
    const asked = play.request / rate, delay = (play.frame - play.request) / rate, start = delay > 0.01 ? asked : play.frame / rate;
    return {error: onset - (play.frame + 1), rate, delay,
            fromStamp: start - heard(touch.timeStamp), fromPage: start - heard(touch.handled),
            reported: ctx.baseLatency + ctx.outputLatency, output: ctx.outputLatency,
            rendering: touch.contextTime - heard(touch.handled),
            ahead: start - touch.contextTime, lead: window.quorix.audio.lead, late: window.quorix.audio.late};
  });
  console.log(`${what}: tone start against schedule in the worklet ${r.error} samples`);
  console.log(`  touch to its first sample${r.delay > 0.01 ? ` beyond the start delay (${ms(r.delay)})` : ""}, as heard: ` +
              `${ms(r.fromStamp)} from the event's timeStamp, ${ms(r.fromPage)} from the moment it reached the page ` +
              `(target: one quantum ${ms(128 / r.rate)} + output latency ${ms(r.output)} = ${ms(128 / r.rate + r.output)})`);
  console.log(`  the context's time ${ms(r.rendering)} ahead of the speaker then (it reports ${ms(r.reported)}, base and ` +
              `output latency); the first sample ${ms(r.ahead)} past the context's time (${r.late} late starts)`);
  if (r.delay < 0.01) await handlerFigures(page, {name: "the touch", source: "touch"}, () => h.tapControl(page, "DotHalf"));
}

// A MIDI note (the stand-in adapter's) after a rest, held a moment and let go.
async function noteFigures(page, what, note) {
  await page.waitForFunction(() => window.quorix.figures().audio && !window.quorix.figures().audio.probing);
  await page.waitForFunction(() => window.standIn.sent.length > 0);
  console.log(`${what}:`);
  await handlerFigures(page, {name: "the note", source: "midi"}, async () => {
    await page.evaluate((n) => window.standIn.note(0x90, n, 100), note);
    await sleep(40);
    await page.evaluate((n) => window.standIn.note(0x90, n, 0), note);
  });
}

(async () => {
  downloadSize();
  const server = await h.serve(APP);
  const {browser, close} = await h.launch();
  try {
    const starts = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const {page} = await h.openApp(context, server.url);
      starts.push(await page.evaluate(() => window.quorix.figures().firstDrawMs));
      await context.close();
    }
    starts.sort((a, b) => a - b);
    console.log(`navigation to first drawn frame: median ${starts[2].toFixed(0)} ms of 5 fresh loads ` +
                `(${starts.map((s) => s.toFixed(0)).join(", ")}; target < 300 ms)`);

    const {context, page} = await keyScreen(server.url, browser);
    console.log(`CPU at rest on the key screen: ${(100 * await cpu(page, 5000)).toFixed(1)}% of a core (target < 1%)`);
    // As the battery sees it, from /proc, after the rest that lets the audio context sleep.
    await sleep(11000);
    console.log(`  from /proc after 11 s at rest: ${cpuLine(await processCpu(browser, 10000))} (target: whole browser < 0.5%)`);
    // The same with the audio context suspended: what the silent worklet's rendering costs.
    await page.evaluate(() => window.quorix.audio.ctx.suspend());
    const quiet = await cpu(page, 3000);
    await page.evaluate(() => window.quorix.audio.ctx.resume());
    await sleep(300);
    console.log(`  of which the page without the audio worklet running: ${(100 * quiet).toFixed(1)}%`);

    // A dot beyond symbolPause: the first tap after a rest.
    await tapFigures(page, "a dot of the screen's own keying");
    for (const [what, prefs] of [["the straight key on touch", ["keyStraight=1"]], ["the keyer on touch", ["keyKeyer=1"]]]) {
      const other = await keyScreen(server.url, browser, prefs);
      await tapFigures(other.page, what);
      await other.context.close();
    }
    for (const [what, prefs, note] of [["a MIDI straight key (note 0)", [], 0],
                                       ["the keyer from a MIDI paddle (dit, note 1)", ["keyKeyer=1"], 1]]) {
      const other = await keyScreen(server.url, browser, ["keyMidi=1", ...prefs], true);
      await noteFigures(other.page, what, note);
      await other.context.close();
    }

    await h.tapControl(page, "genSlider");
    await sleep(1500);
    const sent = await page.evaluate(() => window.quorix.audio.plays.length);
    const before = await page.evaluate(() => window.quorix.figures());
    const load = await cpu(page, 5000);
    const after = await page.evaluate(() => window.quorix.figures());
    const sending = await processCpu(browser, 5000);
    console.log(`CPU while the generator sends: ${(100 * load).toFixed(1)}% of a core ` +
                `(target < 5%; ${sent} tones started in the first 1.5 s)`);
    console.log(`  from /proc while sending: ${cpuLine(sending)} (target: whole browser < 3%)`);
    const draws = after.draws - before.draws;
    console.log(`  over those 5 s: ${((after.logicFrames - before.logicFrames) / 5).toFixed(0)} logic frames/s, ` +
                `${(draws / 5).toFixed(1)} draws/s covering on average ` +
                `${(100 * (after.drawnShare - before.drawnShare) / Math.max(1, draws)).toFixed(1)}% of the screen`);
    await context.close();
  } finally {
    await close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
