// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's speechSynthesis behind the engine's Speech (see WebSpeech.h); web/speech.js holds
// the page's side.
#include "engine/web/WebSpeech.h"

#include <emscripten.h>

#include <limits>

namespace engine {
namespace {

// 0: a voice speaks the language, 1: no speechSynthesis, 2: no voice of the language.
EM_JS(int, qxSpeechState, (const char* language), {
    if (!window.QuorixSpeech) return 1;
    return window.QuorixSpeech.state(UTF8ToString(language));
});
EM_JS(int, qxSpeechSpeak, (const char* text, const char* language), {
    if (!window.QuorixSpeech) return 0;
    return window.QuorixSpeech.speak(UTF8ToString(text), UTF8ToString(language)) ? 1 : 0;
});
EM_JS(int, qxSpeechBusy, (), { return window.QuorixSpeech && window.QuorixSpeech.busy() ? 1 : 0; });
EM_JS(void, qxSpeechCancel, (), {
    if (window.QuorixSpeech) window.QuorixSpeech.cancel();
});

}  // namespace

Speech::State WebSpeech::state(const std::string& language) {
    switch (qxSpeechState(language.c_str())) {
        case 0: return State::Ready;
        case 2: return State::NoVoice;
        default: return State::NoSpeech;
    }
}

bool WebSpeech::speak(const std::string& text, const std::string& language, double /*at*/) {
    // The browser speaks at once: the key asks only after the character has sounded.
    return qxSpeechSpeak(text.c_str(), language.c_str()) != 0;
}

bool WebSpeech::speaking(double /*t*/) const { return qxSpeechBusy() != 0; }

double WebSpeech::endsAt() const {
    return qxSpeechBusy() != 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

void WebSpeech::cancel(double /*at*/) { qxSpeechCancel(); }

}  // namespace engine
