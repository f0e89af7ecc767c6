// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken answers in the system Chromium, headless, which has no voices of its own: a stand-in
// speechSynthesis (installed before the page's scripts) records what it is asked to say and ends
// each utterance after a while. The key's generator says each character it sends, in order, and
// schedules no tone while a voice speaks; the switch's line says why it is off where the browser
// has no speech or no voice of the language. QUORIX_WEB_APP names the built app folder.
"use strict";
const assert = require("node:assert");
const {test} = require("node:test");
const path = require("path");
const h = require("./harness");

const APP = process.env.QUORIX_WEB_APP || path.join(__dirname, "../../build/web/app");
const app = h.servedApp(APP);

// For page.evaluateOnNewDocument. voices: the languages of the voices it offers; null: the browser
// has no speechSynthesis at all.
function standInSpeech(voices, speakMs) {
  if (voices === null) {
    delete window.speechSynthesis;
    delete window.SpeechSynthesisUtterance;
    Object.defineProperty(window, "speechSynthesis", {value: undefined, configurable: true});
    return;
  }
  const log = [];
  window.__speech = log;
  class Utterance {
    constructor(text) {
      this.text = text;
      this.lang = "";
      this.voice = null;
      this.onend = null;
      this.onerror = null;
    }
  }
  const list = voices.map((lang) => ({lang, name: "Stand-in " + lang, voiceURI: lang, localService: true, default: false}));
  const synth = {
    speaking: false,
    getVoices: () => list,
    speak(u) {
      const plays = () => (window.quorix && window.quorix.audio ? window.quorix.audio.plays.length : 0);
      const entry = {text: u.text, lang: u.lang, voice: u.voice && u.voice.lang, at: performance.now(), end: null};
      log.push(entry);
      synth.speaking = true;
      setTimeout(() => {
        entry.end = performance.now();
        synth.speaking = false;
        if (u.onend) u.onend({});
      }, speakMs);
      entry.playsAtStart = plays();
    },
    cancel() {},
    addEventListener() {},
    removeEventListener() {},
  };
  Object.defineProperty(window, "speechSynthesis", {value: synth, configurable: true});
  window.SpeechSynthesisUtterance = Utterance;
}

async function open(voices, speakMs = 700, lang = "en-US") {
  const context = await app.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  await page.evaluateOnNewDocument(standInSpeech, voices, speakMs);
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, "languages", {get: () => [l]});
    Object.defineProperty(navigator, "language", {get: () => l});
  }, lang);
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await page.goto(app.server.url, {waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
  return {context, page, logs};
}

// The preferences file written into the data folder and kept in IndexedDB, then the page reloaded.
async function withPreferences(page, lines) {
  await page.evaluate((text) => new Promise((resolve) => {
    window.addEventListener("quorix-synced", resolve, {once: true});
    window.quorix.fs().writeFile("/data/preferences.ini", text);
  }), "# quorix preferences v1\n" + lines.join("\n") + "\n");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.quorix && window.quorix.figures().firstDrawMs > 0, {timeout: 30000});
}

test("each character the key sends is said in order, and the key waits for the voice", async () => {
  const {context, page, logs} = await open(["en-US", "ru-RU"]);
  try {
    await withPreferences(page, ["setAnimate=0", "speakAnswers=1"]);
    await h.tapControl(page, "CustomButton");
    await page.waitForFunction(() => window.quorix.point("DotHalf"), {timeout: 10000});
    await h.tapControl(page, "genSlider");
    await page.waitForFunction(() => window.__speech.length >= 4 && window.__speech[3].end !== null,
                               {timeout: 30000});
    await h.tapControl(page, "genSlider");
    const said = await page.evaluate(() => window.__speech);
    const plays = await page.evaluate(() => window.quorix.audio.plays.map((p) => p.at));
    const shown = await page.evaluate(() => window.quorix.texts());
    for (const s of said) {
      assert.match(s.text, /^\S( \S)*$/u, "one character (a prosign by its letters): " + s.text);
      assert.strictEqual(s.voice, "en-US", "the screen's language");
    }
    // In the order the receive window shows them.
    const spoken = said.slice(0, 4).map((s) => s.text.replace(/ /g, "")).join("");
    assert.ok(shown.some((t) => t.replace(/\s/g, "").startsWith(spoken)),
              `"${spoken}" begins the received text (${shown.join(" | ")})`);
    // No tone is asked for while a voice speaks; after each voice the key sends on.
    for (const s of said.slice(0, 3)) {
      const during = plays.filter((at) => at > s.at + 5 && at < s.end - 5);
      assert.deepStrictEqual(during, [], `tones while "${s.text}" was said`);
      assert.ok(plays.some((at) => at >= s.end), `the key sends on after "${s.text}"`);
    }
  } finally {
    if (logs.some((l) => l.startsWith("page error"))) console.log(logs.join("\n"));
    await context.close();
  }
});

test("the switch says why it is off without speech or without a voice of the language", async () => {
  const cases = [
    {voices: null, lang: "en-US", says: "Off: this browser has no speech."},
    {voices: ["ru-RU"], lang: "en-US", says: "Off: there is no English voice here."},
    {voices: ["en-GB"], lang: "de-DE", says: "Aus: hier gibt es keine deutsche Stimme."},
    {voices: ["de-DE"], lang: "de-DE", says: "Zeichen, Wort oder Rufzeichen werden gesprochen; die Taste wartet, bis die Stimme endet."},
  ];
  for (const c of cases) {
    const {context, page} = await open(c.voices, 700, c.lang);
    try {
      await withPreferences(page, ["setAnimate=0"]);
      await h.tapControl(page, "OptionsButton");
      await h.tapControl(page, "PracticeButton");
      // A long line wraps on a narrow phone: the shown lines are read as one text.
      await page.waitForFunction((want) => window.quorix.texts().join(" ").includes(want), {timeout: 10000}, c.says)
          .catch(async () => assert.fail(`no "${c.says}" in ${(await page.evaluate(() => window.quorix.texts())).join(" | ")}`));
      if (process.env.QUORIX_SCREENSHOT_DIR)
        await page.screenshot({path: path.join(process.env.QUORIX_SCREENSHOT_DIR, `web-speech-${c.lang}-${c.voices}.png`)});
    } finally {
      await context.close();
    }
  }
});
