// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: a voice that says short texts (a character, a word, a call) in a language, one at a
// time. The desktop's runs Debian's espeak-ng program and plays what it says through the mixer,
// so it sounds on the device and lands in an export's file alike; the web's is the browser's
// speechSynthesis. A platform without one leaves the runtime's speech unset.
//
// Languages are the trainer's codes: "en", "ru", "uk", "de", "it", "es", "fr", "pl", "be", "bg",
// "ja", "zh-CN", "zh-TW".
#pragma once
#include <string>

namespace engine {

class Speech {
public:
    enum class State {
        Ready,      // a voice speaks the language
        NoProgram,  // the speech program is not installed (the desktop's espeak-ng)
        NoSpeech,   // the platform cannot speak at all (a browser without speechSynthesis)
        NoVoice,    // speech works, but no voice speaks this language
    };

    virtual ~Speech() = default;

    // Whether anything can be said in language, and if not, why.
    virtual State state(const std::string& language) = 0;
    // Starts saying text at audio time `at` (the frame's audio time); what was still being said is
    // cut. False where nothing will sound (no voice, the program failed).
    virtual bool speak(const std::string& text, const std::string& language, double at) = 0;
    // Whether what was said last is still sounding at audio time t.
    virtual bool speaking(double t) const = 0;
    // The audio time at which it ends where that is known when it starts (the desktop's clip);
    // +infinity while an end event is awaited (the browser's), -infinity when nothing was said.
    virtual double endsAt() const = 0;
    // Stops what is being said.
    virtual void cancel(double at) = 0;
};

}  // namespace engine
