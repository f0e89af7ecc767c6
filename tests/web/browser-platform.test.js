// SPDX-License-Identifier: GPL-3.0-or-later
// The web app's sound and browser services in the system Chromium, headless: a lesson's generator
// with a fixed seed rendered through the worklet's Mixer in an OfflineAudioContext gives the
// samples of the native export-wav; the hidden input's IME composition reaches the key screen's
// text field; the key screen holds a screen wake lock; a hidden page set to pause runs no frames
// and its sound is suspended until it shows again, one set to sound on sounds on; and the options page's latency is the event's timeStamp
// read through the audio output's clock, without the desktop's remark on whole milliseconds. QUORIX_WEB_APP names the built app folder,
// QUORIX_EXPORT_PAGE the folder with the export's browser module, QUORIX_NATIVE_BIN the desktop
// binary.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const EXPORT_PAGE = process.env.QUORIX_EXPORT_PAGE || path.join(__dirname, "../../build/web/export-page");
const NATIVE = process.env.QUORIX_NATIVE_BIN || "";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const app = h.servedApp([APP, EXPORT_PAGE, path.join(__dirname, "export")]);

// A fresh context with the app open on the key screen, the tour off and the given preferences.
async function keyScreen(lines = [], {beforeLoad} = {}) {
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v1\n" + ["setAnimate=0", ...lines].join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
  return {context, page};
}

// The 16-bit samples of a PCM WAV file.
function wavSamples(buffer) {
  let pos = 12;
  while (pos + 8 <= buffer.length) {
    const id = buffer.toString("latin1", pos, pos + 4), size = buffer.readUInt32LE(pos + 4);
    if (id === "data") return new Int16Array(buffer.buffer.slice(buffer.byteOffset + pos + 8, buffer.byteOffset + pos + 8 + size));
    pos += 8 + size + (size & 1);
  }
  throw new Error("no data chunk");
}

test("a seeded lesson rendered by the worklet offline gives the samples of the native export", {skip: !NATIVE && "QUORIX_NATIVE_BIN not set"}, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-export-"));
  try {
    const [lesson, seed, seconds] = [12, 4242, 6];
    const wav = path.join(dir, "native.wav");
    execFileSync(NATIVE, ["export-wav", wav, "--lesson", String(lesson), "--seed", String(seed), "--seconds", String(seconds)], {stdio: "ignore"});
    const expected = wavSamples(fs.readFileSync(wav));
    const context = await app.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(app.server.url + "export.html", {waitUntil: "load"});
    const result = await page.evaluate(async (lesson, seed, seconds, wanted) => {
      // The export's scheduling calls, as the app's glue receives them, become the worklet's
      // messages, each marked with how far the export's mixer had rendered when it was made.
      const messages = [];
      let M = null;
      const mark = (m) => messages.push({at: M._qx_export_rendered(), m});
      const qx = {
        audioCommand: (kind, voice, sample, request, value, clip) => mark({type: "cmd", kind, voice, sample, request, value, clip}),
        audioClip: (id, rate, samples) => mark({type: "clip", id, rate, samples}),
        audioForget: (id) => mark({type: "forget", id}),
        log: () => {},
      };
      M = await createExport({qx, print: () => {}, printErr: (t) => console.warn(t)});
      const code = M.callMain([String(lesson), String(seed), String(seconds)]);
      const rate = 48000, ctx = new OfflineAudioContext({numberOfChannels: 1, length: wanted.length, sampleRate: rate});
      await ctx.audioWorklet.addModule("mixer-worklet.js");
      const node = new AudioWorkletNode(ctx, "quorix-mixer", {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]});
      node.connect(ctx.destination);
      let answered = null;
      node.port.onmessage = (e) => { if (answered && (e.data.type === "ready" || e.data.type === "probe")) answered(); };
      const handOver = (list, reply) => new Promise((resolve) => {
        answered = resolve;
        for (const {m} of list) node.port.postMessage(m);
        node.port.postMessage(reply);
      });
      // Each call reaches the worklet at the start of the quantum that holds its moment, and the
      // rendering waits until the worklet has taken it (its answer to a probe sent after it).
      const byQuantum = new Map();
      for (const x of messages) {
        const q = Math.floor(x.at / 128) * 128;
        if (!byQuantum.has(q)) byQuantum.set(q, []);
        byQuantum.get(q).push(x);
      }
      for (const [q, list] of byQuantum) {
        if (q === 0 || q >= wanted.length) continue;
        ctx.suspend(q / rate).then(() => handOver(list, {type: "probe", sample: 0, round: 0})).then(() => ctx.resume());
      }
      await handOver(byQuantum.get(0) || [], {type: "init", bytes: await (await fetch("mixer_worklet.wasm")).arrayBuffer(), sampleRate: rate});
      const rendered = (await ctx.startRendering()).getChannelData(0);
      // The WAV writer's rounding: clamped, times 32767 in single precision, halves away from zero.
      let differing = 0, first = -1, sounding = 0;
      for (let i = 0; i < wanted.length; ++i) {
        const s = Math.fround(Math.min(1, Math.max(-1, rendered[i])) * 32767);
        const v = Math.sign(s) * Math.floor(Math.abs(s) + 0.5);
        if (wanted[i] !== 0) sounding += 1;
        if (v !== wanted[i]) {
          differing += 1;
          if (first < 0) first = i;
        }
      }
      return {code, calls: messages.length, handOvers: byQuantum.size, differing, first, sounding,
              at: first < 0 ? null : [Array.from(rendered.slice(first, first + 4)), wanted.slice(first, first + 4)]};
    }, lesson, seed, seconds, Array.from(expected));
    assert.strictEqual(result.code, 0);
    assert.ok(result.sounding > expected.length / 10, `the lesson sounds (${result.sounding} non-zero samples)`);
    assert.strictEqual(result.differing, 0, `${result.differing} samples differ, the first at ${result.first}: ${JSON.stringify(result.at)}`);
    await context.close();
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("an IME's composition in the hidden input reaches the key screen's text field", async () => {
  const {context, page} = await keyScreen();
  await h.tapControl(page, "SaveButton");
  await h.tapControl(page, "inpField");
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === "ime", {timeout: 10000});
  const cdp = await page.createCDPSession();
  await cdp.send("Input.imeSetComposition", {text: "\u3082\u30fc", selectionStart: 2, selectionEnd: 2});
  await page.waitForFunction(() => window.quorix.texts().some((t) => t.includes("\u3082\u30fc")), {timeout: 10000});
  await cdp.send("Input.imeSetComposition", {text: "\u3082\u30fc\u308b\u3059", selectionStart: 4, selectionEnd: 4});
  await page.waitForFunction(() => window.quorix.texts().some((t) => t.includes("\u3082\u30fc\u308b\u3059")), {timeout: 10000});
  // Committed: the field holds the chosen word once, and the composition is gone.
  await cdp.send("Input.insertText", {text: "\u30e2\u30fc\u30eb\u30b9"});
  await page.waitForFunction(() => window.quorix.texts().some((t) => t.includes("\u30e2\u30fc\u30eb\u30b9")), {timeout: 10000});
  await sleep(200);
  const texts = await page.evaluate(() => window.quorix.texts());
  assert.ok(!texts.some((t) => t.includes("\u3082")), texts.join(" | "));
  assert.ok(!texts.some((t) => t.includes("\u30e2\u30fc\u30eb\u30b9\u30e2")), texts.join(" | "));
  await cdp.detach();
  await context.close();
});

// navigator.wakeLock as a stand-in that records what the page asks of it.
function wakeLockStandIn() {
  window.wakeLog = [];
  Object.defineProperty(navigator, "wakeLock", {configurable: true, value: {
    request: async (type) => {
      window.wakeLog.push("request " + type);
      const lock = new EventTarget();
      lock.type = type;
      lock.released = false;
      lock.release = async () => {
        if (lock.released) return;
        lock.released = true;
        window.wakeLog.push("release");
        lock.dispatchEvent(new Event("release"));
      };
      return lock;
    },
  }});
}

// Back from the key screen to the menu.
async function backToMenu(page) {
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.quorix.point("LessonButton"), {timeout: 10000});
}

// From the menu to the named control's page, closing the interstitial whenever it shows (it may
// come up a little after the menu): taps each control of the way in turn, until `done` holds.
async function follow(page, controls, done) {
  for (let i = 0; i < 60; ++i) {
    if (await page.evaluate(done)) return;
    const state = await page.evaluate((controls) => ({
      ad: !!window.quorix.point("CloseAd"),
      next: controls.filter((c) => window.quorix.point(c)).pop() || null,
    }), controls);
    if (state.ad) await h.tapControl(page, "CloseAd");
    else if (state.next) await h.tapControl(page, state.next);
    await sleep(250);
  }
  throw new Error("did not get through " + controls.join(", "));
}

test("the key screen holds a screen wake lock and gives it back on leaving", async () => {
  const {context, page} = await keyScreen([], {beforeLoad: wakeLockStandIn});
  await page.waitForFunction(() => window.wakeLog.length === 1, {timeout: 10000});
  assert.deepStrictEqual(await page.evaluate(() => window.wakeLog), ["request screen"]);
  await backToMenu(page);
  await page.waitForFunction(() => window.wakeLog.length === 2, {timeout: 10000});
  assert.deepStrictEqual(await page.evaluate(() => window.wakeLog), ["request screen", "release"]);
  await context.close();
});

// The page hidden or shown as a phone's browser does it when the app goes to the background.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
    Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("set to pause, a hidden page runs no frames and suspends its sound; shown again, the generator goes on", async () => {
  const {context, page} = await keyScreen(["soundHidden=0"]);
  await h.tapControl(page, "genSlider");
  await page.waitForFunction(() => window.quorix.audio.plays.length >= 2, {timeout: 10000});
  await setHidden(page, true);
  await page.waitForFunction(() => window.quorix.audio.ctx.state === "suspended", {timeout: 10000});
  const hidden = await page.evaluate(() => ({frames: window.quorix.figures().logicFrames, plays: window.quorix.audio.plays.length}));
  await sleep(800);
  const later = await page.evaluate(() => ({frames: window.quorix.figures().logicFrames, plays: window.quorix.audio.plays.length}));
  assert.deepStrictEqual(later, hidden, "nothing ran while hidden");
  await setHidden(page, false);
  await page.waitForFunction(() => window.quorix.audio.ctx.state === "running", {timeout: 10000});
  await page.waitForFunction((n) => window.quorix.audio.plays.length > n + 1, {timeout: 10000}, later.plays);
  await context.close();
});

// Sounding on (the default): the generator goes on hidden, sent ahead into the worklet, and the
// context keeps running; the page's own frames stay at real time.
test("sounding on, a hidden page keeps the generator sounding from what it sent ahead", async () => {
  const {context, page} = await keyScreen();
  await h.tapControl(page, "genSlider");
  await page.waitForFunction(() => window.quorix.audio.plays.length >= 2, {timeout: 10000});
  // The lock screen's title (the browser's own Media Session), in free mode.
  assert.match(await page.evaluate(() => navigator.mediaSession.metadata.title), /^Quorix · \d+ wpm$/);
  await setHidden(page, true);
  await sleep(300);
  const sent = await page.evaluate(() => ({plays: window.quorix.audio.plays.length, ...window.quorix.ahead()}));
  assert.ok(sent.posted > sent.generated, `sent ahead: ${JSON.stringify(sent)}`);
  // A minute and more of elements: far more than the second the page has been hidden.
  assert.ok(sent.plays > 60, `${sent.plays} tones sent`);
  await sleep(2000);
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.ctx.state), "running");
  await setHidden(page, false);
  await sleep(500);
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.late), 0, "no start was late");
  await context.close();
});

test("the options page shows the key's latency from the event's timeStamp on the output's clock", async () => {
  const {context, page} = await keyScreen(["keyStraight=1"]);
  await page.waitForFunction(() => window.quorix.figures().audio && !window.quorix.figures().audio.probing, {timeout: 10000});
  await page.evaluate(() => { window.quorix.audio.plays.length = 0; });
  await h.tapControl(page, "DotHalf");
  await page.waitForFunction(() => window.quorix.audio.plays.length > 0, {timeout: 10000});
  // What the speaker played when the finger came down; the first sample's frame; the delay the
  // context reports from its render position to the speaker.
  const expected = await page.evaluate(() => {
    const touch = window.quorix.lastTouch(), play = window.quorix.audio.plays[0], c = window.quorix.audio.ctx;
    const heard = touch.output.contextTime + (touch.timeStamp - touch.output.performanceTime) / 1000;
    const device = c.baseLatency + c.outputLatency;
    return {own: 1000 * (play.frame / c.sampleRate - heard - device), device: 1000 * device};
  });
  assert.ok(expected.device > 0 && expected.own > 0, JSON.stringify(expected));
  await backToMenu(page);
  const shown = () => window.quorix.texts().find((t) => /\d+ ms \+ \d+ ms/.test(t));
  await follow(page, ["OptionsButton", "BandKeyButton"], shown);
  const line = await page.evaluate(shown);
  const [, own, device] = line.match(/(\d+) ms \+ (\d+) ms/).map(Number);
  // The browser's event times are finer than whole milliseconds, and the line does not say they are whole.
  assert.match(line, /^Key to sound: \d+ ms \+ \d+ ms in the device$/);
  assert.strictEqual(device, Math.round(expected.device));
  assert.ok(Math.abs(own - expected.own) <= 1, `shown ${own} ms, measured ${expected.own.toFixed(2)} ms`);
  await context.close();
});

// navigator.vibrate as a stand-in that records what the page asks of it, or none at all.
function standInVibrate(mode) {
  window.vibrations = [];
  if (mode === "missing") {
    delete Navigator.prototype.vibrate;
    return;
  }
  navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
}

test("in lamp mode each element asks the phone to vibrate as long as it sounds; a browser without vibration has no switch", async () => {
  for (const mode of ["present", "missing"]) {
    const {context, page} = await keyScreen(["lampVibrate=1"], {beforeLoad: `(${standInVibrate})(${JSON.stringify(mode)})`});
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await h.tapControl(page, "fonarik");
    await h.tapControl(page, "genSlider");
    await page.waitForFunction(() => window.quorix.audio.plays.length >= 6, {timeout: 15000});
    await sleep(500);
    const asked = await page.evaluate(() => window.vibrations);
    if (mode === "present") {
      assert.ok(asked.length >= 4, `vibrations asked: ${JSON.stringify(asked)}`);
      // The lesson's dots and dashes (one speed level): two lengths, a dash three dots.
      const lengths = [...new Set(asked)].sort((x, y) => x - y);
      assert.ok(lengths.length <= 2 && lengths[0] >= 30, JSON.stringify(lengths));
    } else {
      assert.deepStrictEqual(asked, []);
      // The menu's options page leaves the switch out.
      await page.goto(app.server.url, {waitUntil: "load"});
      await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
      await h.tapControl(page, "OptionsButton");
      await page.waitForFunction(() => window.quorix.point("KochRow"), {timeout: 10000});
      assert.strictEqual(await page.evaluate(() => window.quorix.point("VibrateRow")), null);
    }
    assert.deepStrictEqual(errors, []);
    await context.close();
  }
});
