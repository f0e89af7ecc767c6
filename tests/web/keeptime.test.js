// SPDX-License-Identifier: GPL-3.0-or-later
// The phone app keeps time in the system Chromium, headless: a seeded copy test, recorded from the
// page's audio worklet, sounds the samples of the same seed's native export-wav, with 25 taps on
// the copy field while it sends (a keyboard coming up, a fidgeting learner); the audio context
// sleeps after 10 s at rest and a tap then sounds its dot whole; a copy test hidden mid-run ends
// the sounding character whole and goes on with the next when shown. The seed reaches the
// page through a stand-in crypto.getRandomValues (every random_device draw gives it), and the
// audio context runs at the export's 48 kHz. QUORIX_WEB_APP names the built app folder,
// QUORIX_NATIVE_BIN the desktop binary.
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
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Before the page's scripts: the seed for every random_device draw (emscripten fills one byte per
// call) and a 48 kHz audio context.
function seededAt48k(seed) {
  let i = 0;
  const original = crypto.getRandomValues.bind(crypto);
  crypto.getRandomValues = (a) => {
    if (!(a instanceof Uint8Array)) return original(a);
    for (let k = 0; k < a.length; ++k, ++i) a[k] = (seed >>> (8 * (i % 4))) & 255;
    return a;
  };
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(o) { super({...(o || {}), sampleRate: 48000}); }
  };
}

function wavSamples(buffer) {
  let pos = 12;
  while (pos + 8 <= buffer.length) {
    const id = buffer.toString("latin1", pos, pos + 4), size = buffer.readUInt32LE(pos + 4);
    if (id === "data") return new Int16Array(buffer.buffer.slice(buffer.byteOffset + pos + 8, buffer.byteOffset + pos + 8 + size));
    pos += 8 + size + (size & 1);
  }
  throw new Error("no data chunk");
}

// The WAV writer's rounding of a float sample.
function pcm(x) {
  const s = Math.fround(Math.min(1, Math.max(-1, x)) * 32767);
  return Math.sign(s) * Math.floor(Math.abs(s) + 0.5);
}

// The elements of a recording from its first sound: [start, end) sample pairs.
function elements(samples, from) {
  const out = [];
  let on = false, start = 0, quiet = 0;
  for (let i = from; i < samples.length; ++i) {
    if (samples[i] !== 0) {
      if (!on) { on = true; start = i; }
      quiet = 0;
    } else if (on && ++quiet > 20) {
      on = false;
      out.push([start - from, i - 20 - from]);
    }
  }
  return out;
}

// The app at a phone's size with the seed in place, the tour off (and the preference lines
// given), the sound started.
async function seededApp(seed, preferences = "", beforeScripts = null) {
  const context = await app.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(seededAt48k, seed);
  if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v1\nsetAnimate=0\n" + preferences);
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await page.waitForFunction(() => window.quorix.audio.ctx && window.quorix.audio.ctx.state === "running" &&
                             !window.quorix.figures().audio.probing, {timeout: 10000});
  return {context, page};
}

test("25 taps on the copy field while a seeded copy test sends move no sample of the same seed's export",
     {skip: !NATIVE && "QUORIX_NATIVE_BIN not set"}, async () => {
  // The recording ends before 12 s: after that this seed's export has one character gap a tick
  // longer than the page sends it, taps or none (a quantisation of its own, not input's).
  const [seed, seconds] = [4242, 11.5];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-keeptime-"));
  try {
    const wav = path.join(dir, "native.wav");
    execFileSync(NATIVE, ["export-wav", wav, "--lesson", "1", "--seed", String(seed), "--seconds", String(seconds + 10)],
                 {stdio: "ignore", env: {...process.env, HOME: dir, XDG_CONFIG_HOME: dir, XDG_DATA_HOME: dir}});
    const expected = wavSamples(fs.readFileSync(wav));
    const {context, page} = await seededApp(seed);
    await page.evaluate((n) => window.quorix.record(n), Math.round(48000 * seconds));
    await h.tapControl(page, "CopyTestButton");
    const field = await (await page.waitForFunction(() => window.quorix.point("CopyField"), {timeout: 10000})).jsonValue();
    // The taps' places, holds and pauses from a seeded generator; the first a second in, as a
    // learner brings up the keyboard.
    let state = 7;
    const random = () => (state = (Math.imul(state, 1103515245) + 12345) >>> 0) / 2 ** 32;
    await sleep(1000);
    for (let i = 0; i < 25; ++i) {
      await h.tap(page, field.x + (random() - 0.5) * 200, field.y + (random() - 0.5) * 100, 30 + 60 * random());
      await sleep(80 + 160 * random());
    }
    await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 60000});
    const got = (await page.evaluate(() => Array.from(window.quorix.audio.recorded.samples))).map(pcm);
    await context.close();

    const a = got.findIndex((v) => v !== 0), b = expected.findIndex((v) => v !== 0);
    assert.ok(a >= 0, "the copy test sounded");
    const live = elements(got, a), exported = elements(expected, b);
    assert.ok(live.length > 20, `${live.length} elements recorded`);
    // Up to the end of the last element the recording holds whole.
    const n = live[live.length - 1][1];
    let differing = 0, first = -1;
    for (let i = 0; i < n; ++i) {
      if (got[a + i] !== expected[b + i]) {
        ++differing;
        if (first < 0) first = i;
      }
    }
    const moved = live.map((e, i) => [e, exported[i]]).filter(([x, y]) => !y || x[0] !== y[0] || x[1] !== y[1]);
    assert.strictEqual(differing, 0, `${differing} of ${n} samples differ, the first at ${first}; ` +
                       `elements moved: ${JSON.stringify(moved.slice(0, 4))}`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

// A tap on the paddle, recorded: the samples of its first element (from the first sound on).
async function tappedDot(page) {
  await page.evaluate(() => { window.quorix.audio.recorded = null; window.quorix.record(24000); });
  await h.tapControl(page, "DotHalf");
  await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 10000});
  const samples = await page.evaluate(() => Array.from(window.quorix.audio.recorded.samples));
  const from = samples.findIndex((v) => v !== 0);
  const [first] = elements(samples.map(pcm), from);
  return first ? samples.slice(from, from + first[1]) : [];
}

test("the audio context sleeps after 10 s at rest and wakes for a tap, whose dot sounds whole", async () => {
  const {context, page} = await seededApp(1);
  await h.tapControl(page, "CustomButton");
  await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
  const awake = await tappedDot(page);
  assert.ok(awake.length > 1000, `a dot sounded (${awake.length} samples)`);
  // Within the rest the context runs on (a learner pausing between sends keeps it).
  await sleep(5000);
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.ctx.state), "running");
  await page.waitForFunction(() => window.quorix.audio.ctx.state === "suspended", {timeout: 15000});
  assert.ok(await page.evaluate(() => document.getElementById("soundHint").hidden), "no sound hint at rest");
  const asleep = await tappedDot(page);
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.ctx.state), "running");
  assert.deepStrictEqual(asleep, awake, "the dot after the rest has every sample of the one before");
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.late), 0, "no start was late");
  await context.close();
});

async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (hidden ? "hidden" : "visible")});
    Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The screen locked mid-run, the options page's switch set to pause: the character sounding then ends whole, the page stops between
// characters, and shown again the run goes on. The recording advances only while the context
// runs, so it holds the export's elements with one character gap of another length.
test("a copy test hidden mid-run ends the sounding character whole and goes on with the next when shown",
     {skip: !NATIVE && "QUORIX_NATIVE_BIN not set"}, async () => {
  const [seed, seconds] = [4242, 9];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-keeptime-"));
  try {
    const wav = path.join(dir, "native.wav");
    execFileSync(NATIVE, ["export-wav", wav, "--lesson", "1", "--seed", String(seed), "--seconds", "20"],
                 {stdio: "ignore", env: {...process.env, HOME: dir, XDG_CONFIG_HOME: dir, XDG_DATA_HOME: dir}});
    const expected = wavSamples(fs.readFileSync(wav));
    const {context, page} = await seededApp(seed, "soundHidden=0\n");
    await page.evaluate((n) => window.quorix.record(n), Math.round(48000 * seconds));
    await h.tapControl(page, "CopyTestButton");
    // Hidden inside a character: 1.7 s in is the middle of this seed's third.
    await sleep(1700);
    await setHidden(page, true);
    await page.waitForFunction(() => window.quorix.audio.ctx.state === "suspended", {timeout: 10000});
    const stopped = await page.evaluate(() => ({frames: window.quorix.figures().logicFrames, plays: window.quorix.audio.plays.length}));
    await sleep(3000);
    assert.deepStrictEqual(await page.evaluate(() => ({frames: window.quorix.figures().logicFrames, plays: window.quorix.audio.plays.length})),
                           stopped, "nothing ran while stopped");
    await setHidden(page, false);
    await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 30000});
    const got = (await page.evaluate(() => Array.from(window.quorix.audio.recorded.samples))).map(pcm);
    await context.close();

    const a = got.findIndex((v) => v !== 0), b = expected.findIndex((v) => v !== 0);
    const live = elements(got, a), exported = elements(expected, b);
    assert.ok(live.length > 15, `${live.length} elements recorded`);
    const gap = (list, i) => list[i][0] - list[i - 1][1];
    const characterGap = 15604 - 48;  // at least a character's gap (the export's, less a tick)
    const changed = [];
    for (let i = 0; i < live.length; ++i) {
      assert.strictEqual(live[i][1] - live[i][0], exported[i][1] - exported[i][0], `element ${i} sounds whole`);
      if (i > 0 && gap(live, i) !== gap(exported, i)) changed.push(i);
    }
    assert.strictEqual(changed.length, 1, `one gap differs: ${JSON.stringify(changed.map((i) => [i, gap(live, i), gap(exported, i)]))}`);
    assert.ok(gap(exported, changed[0]) >= characterGap, "the stop fell between characters");
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

// The recording as the WAV writer's 16-bit samples.
async function recordedPcm(page) {
  const bytes = await page.evaluate(() => {
    const f = window.quorix.audio.recorded.samples, out = new Int16Array(f.length);
    for (let i = 0; i < f.length; ++i) {
      const s = Math.fround(Math.min(1, Math.max(-1, f[i])) * 32767);
      out[i] = Math.sign(s) * Math.floor(Math.abs(s) + 0.5);
    }
    let text = "";
    const u = new Uint8Array(out.buffer);
    for (let i = 0; i < u.length; i += 32768) text += String.fromCharCode.apply(null, u.subarray(i, i + 32768));
    return btoa(text);
  });
  const b = Buffer.from(bytes, "base64");
  return new Int16Array(b.buffer, b.byteOffset, b.length / 2);
}

// The screen locked a minute in the middle of a run, sounding on (the default): the page's timers
// held to one a minute, as a phone's browser holds a hidden page's, the sound is the export's to
// the sample; shown again, the screen shows the run where it stands in real time, not where the
// frames sent ahead got to.
test("a seeded copy test hidden 60 s mid-run, its timers held to one a minute, sounds every sample of the same seed's export",
     {skip: !NATIVE && "QUORIX_NATIVE_BIN not set"}, async () => {
  const [seed, seconds] = [4242, 80];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorix-keeptime-"));
  try {
    const wav = path.join(dir, "native.wav");
    execFileSync(NATIVE, ["export-wav", wav, "--lesson", "1", "--seed", String(seed), "--seconds", String(seconds + 10)],
                 {stdio: "ignore", env: {...process.env, HOME: dir, XDG_CONFIG_HOME: dir, XDG_DATA_HOME: dir}});
    const expected = wavSamples(fs.readFileSync(wav));
    const {context, page} = await seededApp(seed, "copyMinutes=2\n");
    await page.evaluate((n) => window.quorix.record(n), Math.round(48000 * seconds));
    await h.tapControl(page, "CopyTestButton");
    const started = Date.now();
    await sleep(5000);
    await page.evaluate(() => window.quorix.holdTimers(60000));
    await setHidden(page, true);
    const hiddenAt = await page.evaluate(() => window.quorix.figures().logicFrames);
    await sleep(60000);
    assert.strictEqual(await page.evaluate(() => window.quorix.audio.ctx.state), "running", "the context ran while hidden");
    await setHidden(page, false);
    // Shown, the first picture has the time left that the run has had in real time (within the
    // display's second), not what the frames sent ahead reached, nor where the page last woke.
    await sleep(100);
    const line = await page.evaluate(() => window.quorix.texts().find((t) => / left$/.test(t)));
    const [, m, sec] = /(\d+):(\d\d) left$/.exec(line);
    const shownLeft = 60 * Number(m) + Number(sec), realLeft = 120 - (Date.now() - started) / 1000;
    assert.ok(Math.abs(shownLeft - realLeft) < 2.5, `"${line}" shown ${((Date.now() - started) / 1000).toFixed(1)} s in`);
    assert.ok(hiddenAt > 0);
    await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 60000});
    const got = await recordedPcm(page);
    await context.close();

    const a = got.findIndex((v) => v !== 0), b = expected.findIndex((v) => v !== 0);
    assert.ok(a >= 0, "the copy test sounded");
    const live = elements(got, a), exported = elements(expected, b);
    assert.ok(live.length > 150, `${live.length} elements recorded`);
    // Every element sounds the export's samples, and every gap is the export's: except where the
    // export's own frame steps leave a character gap a tick (48 samples) off its usual length
    // (twice in this seed's 80 s, sounded or not; the page keeps the usual one).
    const gaps = new Map();
    for (let i = 1; i < exported.length; ++i) {
      const g = exported[i][0] - exported[i - 1][1];
      gaps.set(g, (gaps.get(g) || 0) + 1);
    }
    const usual = (g) => gaps.get(g) > 2;
    let differing = 0, first = -1, odd = 0;
    const moved = [];
    for (let i = 0; i < live.length; ++i) {
      const [s0, s1] = live[i], [e0, e1] = exported[i];
      if (s1 - s0 !== e1 - e0) moved.push([i, "length", s1 - s0, e1 - e0]);
      for (let k = 0; k < Math.min(s1 - s0, e1 - e0); ++k) {
        if (got[a + s0 + k] !== expected[b + e0 + k]) {
          ++differing;
          if (first < 0) first = i;
        }
      }
      if (i === 0) continue;
      const g = s0 - live[i - 1][1], ge = e0 - exported[i - 1][1];
      if (g === ge) continue;
      if (!usual(ge) && usual(g) && Math.abs(g - ge) === 48) ++odd;
      else moved.push([i, "gap", g, ge]);
    }
    assert.strictEqual(differing, 0, `${differing} samples of the elements differ, the first in element ${first}`);
    assert.deepStrictEqual(moved.slice(0, 4), [], "every element and gap as the export's");
    assert.ok(odd <= 2, `${odd} gaps a tick off the export's odd ones`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

// Before the page's scripts: a stand-in Media Session that keeps what the page gives it.
function standInMediaSession() {
  const kept = {handlers: {}, metadata: null, playbackState: "none"};
  window.__media = kept;
  Object.defineProperty(navigator, "mediaSession", {configurable: true, value: {
    get metadata() { return kept.metadata; },
    set metadata(v) { kept.metadata = v; },
    get playbackState() { return kept.playbackState; },
    set playbackState(v) { kept.playbackState = v; },
    setActionHandler(action, f) { kept.handlers[action] = f; },
  }});
  window.MediaMetadata = class { constructor(o) { Object.assign(this, o); } };
}

function noMediaSession() {
  Object.defineProperty(Navigator.prototype, "mediaSession", {configurable: true, get: () => undefined});
  Object.defineProperty(navigator, "mediaSession", {configurable: true, get: () => undefined});
  delete window.MediaMetadata;
}

// The lock screen's controls: the run's title while it sounds; pause stops it at a gap between
// characters, play sounds on; shown again, Done cuts everything that was sent ahead.
test("the lock screen shows the copy test's title, pauses and plays it; Done after the screen comes back cuts what was sent ahead",
     async () => {
  const {context, page} = await seededApp(7, "copyMinutes=2\n", standInMediaSession);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await h.tapControl(page, "CopyTestButton");
  const title = await (await page.waitForFunction(() => window.__media.metadata && window.__media.metadata.title,
                                                  {timeout: 10000})).jsonValue();
  assert.match(title, /^Lesson 1 · copy test · \d+ wpm$/);
  assert.strictEqual(await page.evaluate(() => window.__media.playbackState), "playing");
  assert.deepStrictEqual(await page.evaluate(() => Object.keys(window.__media.handlers).sort()), ["pause", "play"]);
  await sleep(2000);
  await setHidden(page, true);
  await sleep(1000);
  assert.ok(await page.evaluate(() => window.quorix.ahead().posted > window.quorix.ahead().generated), "the run was sent ahead");
  await page.evaluate(() => window.__media.handlers.pause());
  await page.waitForFunction(() => window.quorix.audio.ctx.state === "suspended", {timeout: 10000});
  assert.strictEqual(await page.evaluate(() => window.__media.playbackState), "paused");
  const stopped = await page.evaluate(() => window.quorix.audio.plays.length);
  await sleep(1500);
  assert.strictEqual(await page.evaluate(() => window.quorix.audio.plays.length), stopped, "nothing sounded while paused");
  await page.evaluate(() => window.__media.handlers.play());
  await page.waitForFunction((n) => window.quorix.audio.ctx.state === "running" && window.quorix.audio.plays.length > n,
                             {timeout: 10000}, stopped);
  assert.strictEqual(await page.evaluate(() => window.__media.playbackState), "playing");
  await sleep(1000);
  await setHidden(page, false);
  assert.ok(await page.evaluate(() => window.quorix.ahead().posted > window.quorix.ahead().generated), "still ahead when shown");
  await h.tapControl(page, "CopyDone");
  // Whatever was sent ahead beyond the tap never sounds: after the element sounding then, silence.
  await page.evaluate(() => { window.quorix.audio.recorded = null; window.quorix.record(48000 * 3); });
  await page.waitForFunction(() => window.quorix.audio.recorded, {timeout: 10000});
  const after = (await page.evaluate(() => Array.from(window.quorix.audio.recorded.samples))).map(pcm);
  const last = after.length - 1 - [...after].reverse().findIndex((v) => v !== 0);
  assert.ok(last < 48000 * 0.5 || after.every((v) => v === 0), `sound ${(last / 48000).toFixed(2)} s after Done`);
  assert.strictEqual(await page.evaluate(() => window.__media.metadata), null, "no title once the run is over");
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test("without Media Session the page sends a copy test all the same", async () => {
  const {context, page} = await seededApp(7, "", noMediaSession);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  assert.strictEqual(await page.evaluate(() => navigator.mediaSession), undefined);
  await h.tapControl(page, "CopyTestButton");
  await page.waitForFunction(() => window.quorix.audio.plays.length > 3, {timeout: 10000});
  await setHidden(page, true);
  await sleep(500);
  await setHidden(page, false);
  await h.tapControl(page, "CopyDone");
  assert.deepStrictEqual(errors, []);
  await context.close();
});
