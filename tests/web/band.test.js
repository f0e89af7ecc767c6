// SPDX-License-Identifier: GPL-3.0-or-later
// A real key and band conditions in the system Chromium: with the `midi` permission granted and a
// stand-in MIDIAccess put in before the page loads, the adapter gets its mode switch and its
// notes key the paddle (dit, dah, straight key); refused or missing MIDI is said once and touch
// still keys. And the band conditions: the page's audio worklet, given the schedule of a native
// export with noise, fading and a second station, renders that export's samples. QUORIX_WEB_APP
// names the built app folder, QUORIX_NATIVE_BIN the desktop binary, QUORIX_WEB_EXPORT the web
// build's export under node (which writes the schedule).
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
const WEB_EXPORT = process.env.QUORIX_WEB_EXPORT || "";
const app = h.servedApp(APP);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The app on the key screen in free mode with MIDI wanted and the given key settings.
async function keyScreen(mode, prefs = []) {
  const context = await app.chromium.browser.createBrowserContext();
  if (mode === "granted") await context.overridePermissions(app.server.url, ["midi"]);
  const page = await context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  await page.evaluateOnNewDocument(h.standInMidi, mode);
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v1\n" + ["setAnimate=0", "keyMidi=1", ...prefs].join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
  return {context, page, logs};
}

// Plays the worklet was told to start since the last call.
async function playsSince(page) {
  return page.evaluate(() => {
    const n = window.quorix.audio.plays.length;
    window.quorix.audio.plays.length = 0;
    return n;
  });
}

test("granted MIDI: the mode switch is sent and the notes key dit, dah and a straight key", async () => {
  // Keyer on: the dit and dah notes are a paddle's contacts; note 0 is a straight key.
  const {context, page} = await keyScreen("granted", ["keyKeyer=1"]);
  await page.waitForFunction(() => window.standIn.sent.length > 0, {timeout: 5000});
  assert.deepStrictEqual(await page.evaluate(() => window.standIn.sent), [[0xB0, 0, 0]]);
  // Each case waits for the element it keys to end the code shown (each differs from the one
  // before); a slow page only lengthens the holds, and repeats of an element still end with it.
  const cases = [
    {name: "dah on channel 5", status: 0x94, note: 2, holdMs: 30, code: "^[.\\-]*-$"},
    {name: "dit", status: 0x90, note: 1, holdMs: 30, code: "^[.\\-]*\\.$"},
    // Longer than two of the level's dots: a straight key's dash.
    {name: "straight key", status: 0x90, note: 0, holdMs: 600, code: "^[.\\-]*-$"},
  ];
  for (const c of cases) {
    await playsSince(page);
    await page.evaluate((st, n) => window.standIn.note(st, n, 100), c.status, c.note);
    await sleep(c.holdMs);
    // Note-on with velocity 0 is the note-off.
    await page.evaluate((st, n) => window.standIn.note(st, n, 0), c.status, c.note);
    await page.waitForFunction((re) => window.quorix.texts().some((t) => new RegExp(re).test(t)), {timeout: 10000}, c.code)
      .catch(async () => assert.fail(`${c.name}: ${JSON.stringify(await page.evaluate(() => window.quorix.texts()))}`));
    assert.ok(await playsSince(page) >= 1, c.name + " sounded");
  }
  await context.close();
});

for (const mode of ["refused", "missing"]) {
  test(`${mode} MIDI is said once and touch still keys`, async () => {
    const {context, page, logs} = await keyScreen(mode);
    await sleep(1500);  // several of the page's polls
    const said = logs.filter((l) => /MIDI/.test(l) && /keyboard and touch still key/.test(l));
    assert.strictEqual(said.length, 1, logs.join("\n"));
    assert.ok(await page.evaluate(() => window.standIn.asked) <= 1);
    await playsSince(page);
    await h.tapControl(page, "DotHalf");
    await sleep(500);
    assert.ok(await playsSince(page) >= 1, "the touch sounded");
    await context.close();
  });
}

// Renders the schedule (JSON lines: clips, then commands with the device sample each came at) in
// the worklet inside an OfflineAudioContext at 48 kHz. A command reaches the worklet at the render
// quantum its sample falls in, before that quantum renders (suspend, post, wait for the worklet's
// answer, resume), as the live page sends them ahead of the device.
async function renderInWorklet(page, lines, frames) {
  return page.evaluate(async (lines, frames) => {
    const rate = 48000, quantum = 128;
    const ctx = new OfflineAudioContext(1, frames, rate);
    await ctx.audioWorklet.addModule("mixer-worklet.js");
    const node = new AudioWorkletNode(ctx, "quorix-mixer", {numberOfInputs: 0, outputChannelCount: [1]});
    node.connect(ctx.destination);
    const replies = [];
    let wake = null;
    node.port.onmessage = (e) => {
      replies.push(e.data.type);
      if (wake) wake();
    };
    const reply = (type) => new Promise((resolve) => {
      const check = () => {
        const i = replies.indexOf(type);
        if (i < 0) return false;
        replies.splice(i, 1);
        wake = null;
        resolve();
        return true;
      };
      if (!check()) wake = check;
    });
    const groups = new Map();
    for (const m of lines) {
      const msg = m.clip !== undefined
        ? {type: "clip", id: m.clip, rate: m.rate, samples: new Float32Array(m.samples)}
        : {type: "cmd", kind: m.k, voice: m.v, sample: m.s, request: m.r, value: m.x, clip: m.c};
      const q = m.clip !== undefined ? -1 : Math.floor(m.at / quantum);
      const at = Math.max(0, q);
      if (!groups.has(at)) groups.set(at, []);
      groups.get(at).push(msg);
    }
    // What comes at the first quantum is taken in with the module (the worklet holds messages until then).
    for (const msg of groups.get(0) || []) node.port.postMessage(msg);
    const bytes = await (await fetch("mixer_worklet.wasm")).arrayBuffer();
    node.port.postMessage({type: "init", bytes, sampleRate: rate});
    await reply("ready");
    for (const [q, msgs] of groups) {
      if (q === 0) continue;
      ctx.suspend(q * quantum / rate).then(async () => {
        for (const msg of msgs) node.port.postMessage(msg);
        node.port.postMessage({type: "probe", sample: 0});
        await reply("probe");
        ctx.resume();
      });
    }
    const buffer = await ctx.startRendering();
    // As the export's WAV writer keeps them: clamped, times 32767, rounded half away from zero.
    const out = new Int16Array(frames);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < frames; ++i) {
      const v = Math.fround(Math.max(-1, Math.min(1, data[i])) * 32767);
      out[i] = Math.sign(v) * Math.floor(Math.abs(v) + 0.5);
    }
    return Array.from(out);
  }, lines, frames);
}

test("band conditions: the worklet renders the native export's samples for the same seed and flags",
     {skip: (!NATIVE || !WEB_EXPORT) && "QUORIX_NATIVE_BIN or QUORIX_WEB_EXPORT not set"}, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-band-"));
  try {
    const [lesson, seed, seconds, snr, qsbRate, qsbDepth, qrmDb, qrmOffset] = ["12", "4242", "6", "3", "0.5", "10", "6", "150"];
    execFileSync(NATIVE, ["export-wav", path.join(dir, "native.wav"), "--lesson", lesson, "--seed", seed, "--seconds", seconds,
                          "--snr", snr, "--qsb", `${qsbRate}:${qsbDepth}`, "--qrm", `${qrmDb}:${qrmOffset}`], {stdio: "ignore"});
    execFileSync("node", ["--no-experimental-fetch", WEB_EXPORT, "web.wav", lesson, seed, seconds, snr, qsbRate, qsbDepth,
                          qrmDb, qrmOffset, "schedule.json"], {cwd: dir, stdio: "ignore"});
    const native = fs.readFileSync(path.join(dir, "native.wav"));
    assert.ok(native.equals(fs.readFileSync(path.join(dir, "web.wav"))), "the web build's export writes the native WAV");
    const expected = new Int16Array(native.buffer.slice(native.byteOffset + 44, native.byteOffset + native.length));
    const lines = fs.readFileSync(path.join(dir, "schedule.json"), "utf8").split("\n").filter((l) => l).map((l) => JSON.parse(l));
    const context = await app.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(app.server.url, {waitUntil: "load"});
    const got = await renderInWorklet(page, lines, expected.length);
    await context.close();
    let differing = 0, first = -1, worst = 0;
    for (let i = 0; i < expected.length; ++i) {
      const d = Math.abs(got[i] - expected[i]);
      if (d !== 0) {
        ++differing;
        if (first < 0) first = i;
        worst = Math.max(worst, d);
      }
    }
    assert.strictEqual(differing, 0, `${differing} of ${expected.length} samples differ, the first at ${first}, by up to ${worst}`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
