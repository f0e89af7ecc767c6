// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the learner in the web app, in the system Chromium, headless, shaped as a phone
// (412 x 915, touch). Practice audio: the key screen's and the result panel's button download an
// Ogg Opus file (a WAV where the browser has no Opus encoder) with the sent text beside it, and
// the tones read back (opusdec, then the tests' own Morse reader) as that text; with a share sheet
// (a stand-in navigator.share: headless Chromium has none) the files go to it instead. The
// history: the progress page's export is what the desktop's `history --export` writes of the same
// runs, an import of a file with overlapping runs adds only what is new, a second import changes
// nothing, and a file cut short changes nothing and says so in the page's language; all of it in
// IndexedDB at the next start. QUORIX_NATIVE_BIN (the desktop binary, beside which the build's
// tests/quorix_read_morse lies) is needed for the read-back and the desktop's side.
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
const READER = NATIVE && path.join(path.dirname(NATIVE), "tests", "quorix_read_morse");
const app = h.servedApp(APP);
const PHONE = {width: 412, height: 915};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// QUORIX_WEB_SHOTS names a folder for screenshots of the buttons and messages, for a person to look at.
const shot = (page, name) => process.env.QUORIX_WEB_SHOTS &&
  page.screenshot({path: path.join(process.env.QUORIX_WEB_SHOTS, name + ".png")});
const tmp = (name) => fs.mkdtempSync(path.join(os.tmpdir(), name));
const squeeze = (s) => s.replace(/\s+/g, "");
const sanitizerEnv = {...process.env, ASAN_OPTIONS: "detect_leaks=0"};

async function withPreferences(page, lines) {
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v2\n" + ["setAnimate=0", ...lines].join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
}

// A text on the screen, its wrapped lines read as one.
const shows = (page, text, timeout = 30000) =>
  page.waitForFunction((t) => window.quorix.texts().join(" ").includes(t), {timeout}, text).catch(async () => {
    throw new Error(`no "${text}" in ${(await page.evaluate(() => window.quorix.texts())).join(" | ")}`);
  });

// Downloads of the page go to a fresh folder.
async function downloadsTo(page) {
  const dir = tmp("quorix-downloads-");
  const cdp = await page.createCDPSession();
  const context = page.browserContext().id;
  await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: dir, ...(context ? {browserContextId: context} : {})});
  return dir;
}
// Resolves with the paths once every named file is there whole.
async function arrived(dir, names, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const here = fs.readdirSync(dir);
    if (names.every((n) => here.includes(n)) && !here.some((n) => n.endsWith(".crdownload"))) return names.map((n) => path.join(dir, n));
    if (Date.now() > end) throw new Error(`waited for ${names.join(", ")}; ${dir} holds ${here.join(", ")}`);
    await sleep(100);
  }
}
// The Morse a WAV's tones spell, by the tests' own reader.
const readMorse = (wav) => execFileSync(READER, [wav], {env: sanitizerEnv}).toString().split("\n")[0];
function decodeOpus(ogg) {
  const wav = ogg.replace(/\.ogg$/, ".decoded.wav");
  execFileSync("opusdec", ["--quiet", "--rate", "48000", ogg, wav]);
  return wav;
}
async function copyTest(page, copy) {
  await h.tapControl(page, "CopyTestButton");
  await page.waitForFunction(() => window.quorix.point("CopyField"), {timeout: 10000});
  await sleep(1500);
  await h.tapControl(page, "CopyField");
  await page.keyboard.type(copy);
  await h.tapControl(page, "CopyDone");
  await shows(page, "Saved to your history.");
}

test("the key screen's practice audio downloads as Ogg Opus (WAV without an encoder) with its text, and reads back as the text",
     {skip: !READER && "needs QUORIX_NATIVE_BIN"}, async () => {
  const {page, logs} = await h.openApp(app.chromium.browser, app.server.url, PHONE);
  await withPreferences(page, ["lesson=13"]);  // lesson 12: letters only, which the reader knows
  await h.tapControl(page, "LessonButton");
  await page.waitForFunction(() => window.quorix.point("SaveAudioButton"), {timeout: 10000});
  const dir = await downloadsTo(page);
  await h.tapControl(page, "SaveAudioButton");
  await shows(page, "Preparing");
  await shot(page, "key-preparing-audio");
  await shows(page, "Audio ready");
  await shot(page, "key-audio-ready");
  const [ogg, txt] = await arrived(dir, ["quorix-lesson12.ogg", "quorix-lesson12.txt"]);
  const last = await page.evaluate(() => window.QuorixFiles.last);
  assert.strictEqual(last.way, "download");
  assert.ok(last.seconds >= 600 && last.seconds < 610, JSON.stringify(last));
  const bytes = fs.readFileSync(ogg);
  assert.strictEqual(bytes.subarray(0, 4).toString(), "OggS");
  // 24 kbps: ten minutes in about 1.8 MB, against 57.6 MB as WAV.
  assert.ok(bytes.length < 2.5e6, `${bytes.length} bytes`);
  const text = fs.readFileSync(txt, "utf8");
  assert.ok(squeeze(text).length > 300, text);
  assert.strictEqual(squeeze(readMorse(decodeOpus(ogg))), squeeze(text));

  // As a browser without an Opus encoder: a WAV, once the button reads as before.
  await page.evaluate(() => { window.QuorixFiles.noEncoder = true; });
  await shows(page, "Save practice", 10000);
  const wavDir = await downloadsTo(page);
  await h.tapControl(page, "SaveAudioButton");
  const [wav, txt2] = await arrived(wavDir, ["quorix-lesson12.wav", "quorix-lesson12.txt"]);
  assert.strictEqual(fs.readFileSync(wav).subarray(0, 4).toString(), "RIFF");
  assert.strictEqual(squeeze(readMorse(wav)), squeeze(fs.readFileSync(txt2, "utf8")));
  assert.ok(!logs.some((l) => l.includes("no practice audio")), logs.join("\n"));
  for (const d of [dir, wavDir]) fs.rmSync(d, {recursive: true, force: true});
  await page.close();
});

test("with a share sheet the practice audio and its text go to it, not to the downloads; so does the result panel's run",
     async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({...PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.evaluateOnNewDocument(() => {
    window.shared = [];
    navigator.canShare = (data) => Array.isArray(data.files) && data.files.length > 0;
    navigator.share = async (data) => {
      window.shared.push(await Promise.all(data.files.map(async (f) => ({
        name: f.name, type: f.type, size: f.size, text: f.type === "text/plain" ? await f.text() : "",
        bytes: f.type === "text/plain" ? [] : Array.from(new Uint8Array(await f.arrayBuffer()))}))));
    };
  });
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  await withPreferences(page, ["lesson=5"]);
  const dir = await downloadsTo(page);
  await copyTest(page, "km");
  await h.tapControl(page, "ResultSaveAudio");
  await shows(page, "Audio ready");
  await shot(page, "result-audio-ready");
  const shared = await page.evaluate(() => window.shared);
  assert.strictEqual(shared.length, 1);
  const [audio, text] = shared[0];
  assert.deepStrictEqual([audio.name, audio.type, text.name, text.type],
                         ["quorix-lesson4-copy-test.ogg", "audio/ogg", "quorix-lesson4-copy-test.txt", "text/plain"]);
  assert.ok(audio.size > 1000 && squeeze(text.text).length > 0, JSON.stringify(shared));
  assert.deepStrictEqual(fs.readdirSync(dir), []);

  // The same run as WAV: the Ogg's tones, decoded, stand where the WAV's do, within a millisecond
  // (the pre-skip and the end's granule position are right).
  await page.evaluate(() => { window.QuorixFiles.noEncoder = true; });
  await shows(page, "Save practice", 10000);
  await h.tapControl(page, "ResultSaveAudio");
  await page.waitForFunction(() => window.shared.length === 2, {timeout: 30000});
  const [wavFile] = (await page.evaluate(() => window.shared))[1];
  assert.strictEqual(wavFile.name, "quorix-lesson4-copy-test.wav");
  if (READER) {
    const ogg = path.join(dir, "run.ogg"), wav = path.join(dir, "run.wav");
    fs.writeFileSync(ogg, Buffer.from(audio.bytes));
    fs.writeFileSync(wav, Buffer.from(wavFile.bytes));
    const tones = (file) => execFileSync(READER, [file, "--tones"], {env: sanitizerEnv}).toString().trim().split("\n");
    const [oggText, ...fromOgg] = tones(decodeOpus(ogg));
    const [wavText, ...fromWav] = tones(wav);
    assert.strictEqual(squeeze(oggText), squeeze(text.text));
    assert.strictEqual(oggText, wavText);
    assert.ok(fromWav.length >= 2, wavText);
    assert.strictEqual(fromOgg.length, fromWav.length);
    for (let i = 0; i < fromWav.length; ++i) {
      const [a, b] = [fromOgg[i].split(" ").map(Number), fromWav[i].split(" ").map(Number)];
      assert.ok(Math.abs(a[0] - b[0]) < 0.001 && Math.abs(a[1] - b[1]) < 0.001, `tone ${i}: ${fromOgg[i]} against ${fromWav[i]}`);
    }
  }
  fs.rmSync(dir, {recursive: true, force: true});
  await context.close();
});

// The runs' uid and copy (oldest first) in the history a new page of the context loads.
async function storedRuns(context) {
  const page = await context.newPage();
  await page.setViewport({...PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  const files = await page.evaluate(() => {
    const f = window.quorix.fs();
    return f.readdir("/data").filter((n) => n.startsWith("history.sqlite3")).map((n) => [n, Array.from(f.readFile("/data/" + n))]);
  });
  await page.close();
  const dir = tmp("quorix-history-");
  try {
    for (const [name, bytes] of files) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
    const out = execFileSync("python3", ["-c",
      "import json, sqlite3, sys\n" +
      "rows = sqlite3.connect(sys.argv[1]).execute('SELECT uid, copied FROM runs ORDER BY id').fetchall()\n" +
      "print(json.dumps([list(r) for r in rows]))", path.join(dir, "history.sqlite3")]);
    return JSON.parse(out.toString());
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function importFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 10000}), h.tapControl(page, "ImportHistory")]);
  await chooser.accept([file]);
}

test("the progress page's export is the desktop's, an overlapping import adds only what is new, twice changes nothing, a cut file nothing",
     async () => {
  const context = await app.chromium.browser.createBrowserContext();
  const {page} = await h.openApp(context, app.server.url, PHONE);
  await withPreferences(page, ["lesson=3"]);
  for (const copy of ["km", "kmr"]) {
    await copyTest(page, copy);
    await h.tapControl(page, "Menu");
  }
  await h.tapControl(page, "ProgressButton");
  await page.waitForFunction(() => window.quorix.point("ExportHistory"), {timeout: 10000});
  const dir = await downloadsTo(page);
  await h.tapControl(page, "ExportHistory");
  await shows(page, "History exported.");
  await shot(page, "progress-exported");
  const name = fs.readdirSync(dir).find((n) => /^quorix-history-\d{4}-\d\d-\d\d\.json$/.test(n)) ||
               (await sleep(1000), fs.readdirSync(dir).find((n) => n.endsWith(".json")));
  const [exported] = await arrived(dir, [name]);
  const doc = JSON.parse(fs.readFileSync(exported, "utf8"));
  assert.strictEqual(doc.format, "quorix-history");
  assert.deepStrictEqual(doc.runs.map((r) => r.copied), ["km", "kmr"]);

  if (NATIVE) {
    // Phone to desktop and back: the desktop's own export of what it imported is the same file.
    const home = tmp("quorix-desktop-");
    const env = {...sanitizerEnv, HOME: home, XDG_DATA_HOME: path.join(home, "data"), XDG_CONFIG_HOME: path.join(home, "config")};
    execFileSync(NATIVE, ["history", "--import", exported], {env});
    const again = path.join(home, "again.json");
    execFileSync(NATIVE, ["history", "--export", again], {env});
    assert.strictEqual(fs.readFileSync(again, "utf8"), fs.readFileSync(exported, "utf8"));
    fs.rmSync(home, {recursive: true, force: true});
  }

  // Another device's file: the first run the same, the second with another copy, and a new one.
  const other = JSON.parse(JSON.stringify(doc));
  other.runs[1].copied = "kmk";
  other.runs.push({...doc.runs[0], uid: "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d", time: doc.runs[0].time + 3600, copied: "mmm"});
  const overlapping = path.join(dir, "other.json");
  fs.writeFileSync(overlapping, JSON.stringify(other));
  await importFile(page, overlapping);
  await shows(page, "Import saved. Runs added: 1; already here: 1. Kept as they are here, with other content: 1.");
  await shot(page, "progress-imported");
  await importFile(page, overlapping);
  await shows(page, "Import saved. Runs added: 0; already here: 2. Kept as they are here, with other content: 1.");
  await page.close();
  const runs = await storedRuns(context);
  assert.deepStrictEqual(runs.map((r) => r[1]), ["km", "kmr", "mmm"]);
  assert.deepStrictEqual(runs.map((r) => r[0]), [doc.runs[0].uid, doc.runs[1].uid, "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"]);

  // Cut short, in German: nothing changes, and the page says so in German.
  const {page: de} = await h.openApp(context, app.server.url, {...PHONE, lang: "de-DE"});
  await h.tapControl(de, "ProgressButton");
  await de.waitForFunction(() => window.quorix.point("ImportHistory"), {timeout: 10000});
  const cut = path.join(dir, "cut.json");
  const whole = fs.readFileSync(overlapping, "utf8");
  fs.writeFileSync(cut, whole.slice(0, Math.floor(whole.length * 0.7)));
  await importFile(de, cut);
  await shows(de, "Die Datei ist kein vollständiger Verlaufsexport");
  await shot(de, "progress-cut-de");
  await de.close();
  assert.deepStrictEqual((await storedRuns(context)).map((r) => r[1]), ["km", "kmr", "mmm"]);
  fs.rmSync(dir, {recursive: true, force: true});
  await context.close();
});
