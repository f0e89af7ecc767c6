// SPDX-License-Identifier: GPL-3.0-or-later
// WebSpeech: the web app's voice, the browser's speechSynthesis (web/speech.js). An utterance is
// spoken at once in a voice of the language (the first whose lang matches, else the first of the
// same primary language); its end is known only when the browser's end (or error) event comes, so
// endsAt() stays +infinity until then and the key looks every few frames.
//
// Supports: whatever voices the browser has (they may load after the page: asked anew each time).
// Lacks: the voice never passes through the mixer, so the practice audio a page saves carries
// only the Morse; a browser without speechSynthesis or without a voice of the language says
// nothing (State says which).
#pragma once
#include "engine/platform/Speech.h"

namespace engine {

class WebSpeech : public Speech {
public:
    State state(const std::string& language) override;
    bool speak(const std::string& text, const std::string& language, double at) override;
    bool speaking(double t) const override;
    double endsAt() const override;
    void cancel(double at) override;
};

}  // namespace engine
