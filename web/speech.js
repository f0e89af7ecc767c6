// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken answers' voice in the browser: speechSynthesis says each character, word or call the
// key has sent (src/engine/web/WebSpeech.cpp asks), in a voice of the screen's language, and
// tells the engine when it has ended, so the key sends on only then. Nothing here reaches the
// practice audio a page saves: that carries the Morse alone.
"use strict";
window.QuorixSpeech = (() => {
  let current = null;  // the utterance being said, until its end or error event

  function synth() {
    return window.speechSynthesis && window.SpeechSynthesisUtterance ? window.speechSynthesis : null;
  }
  // The trainer's codes ("en", "zh-CN") against the voices' BCP 47 tags ("en-US", "zh_CN").
  function voiceFor(language) {
    const s = synth();
    if (!s) return null;
    const want = language.toLowerCase();
    const primary = want.split("-")[0];
    const voices = s.getVoices() || [];
    const tag = (v) => String(v.lang || "").toLowerCase().replace(/_/g, "-");
    return voices.find((v) => tag(v) === want) || voices.find((v) => tag(v).split("-")[0] === primary) || null;
  }
  // 0: ready, 1: no speech at all, 2: no voice of the language.
  function state(language) {
    if (!synth()) return 1;
    return voiceFor(language) ? 0 : 2;
  }
  function speak(text, language) {
    const s = synth();
    const voice = voiceFor(language);
    if (!s || !voice) return false;
    if (current) s.cancel();
    const u = new SpeechSynthesisUtterance(text);
    u.voice = voice;
    u.lang = voice.lang || language;
    const done = () => {
      if (current === u) current = null;
    };
    u.onend = done;
    u.onerror = done;
    current = u;
    s.speak(u);
    return true;
  }
  function cancel() {
    const s = synth();
    current = null;
    if (s) s.cancel();
  }
  return {state, speak, cancel, busy: () => current !== null};
})();
