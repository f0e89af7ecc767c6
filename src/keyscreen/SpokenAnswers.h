// SPDX-License-Identifier: GPL-3.0-or-later
// SpokenAnswers: says aloud what the key has just sent, when the learner asked for it (the
// options page's switch, state/SpeakAnswers.h), in the screen's language through the runtime's
// voice (engine::Speech). Random groups, drills and the learner's own text are said a character
// at a time; words and QSO texts a word at a time; calls spelled out after each call.
//
// The key waits while the answer is said: sending on over a voice would make the learner choose
// between the two, and the point is to check one's copy before the next character. So each
// answer holds the key's generator (KeyMover::holdSending) from the character's (or word's) end
// until the voice has ended and a short pause has passed, then lets it send on. The run's timing
// is otherwise the key's own.
//
// Wiring: keyMover before start(). A drill that wants a character said (the recognition drill's
// missed answer) calls say(); it is said only while the switch is on. Such a drill clears
// followKey, so that its characters are not said as soon as they are sent.
#pragma once
#include <cstddef>
#include <string>

#include "engine/scene/Component.h"
#include "keyscreen/KeyEvents.h"

namespace quorix {

class KeyMover;

class SpokenAnswers : public engine::Component {
public:
    // Why nothing can be said in the screen's language (Ready: something can).
    enum class Availability { Ready, NoSpeech, NoProgram, NoVoice };

    ~SpokenAnswers() override;
    void start() override;
    void update() override;
    double nextDue() const override;

    // Says text now (a unit as the key sends it: "A", "<AR>", or a word) and holds the key until
    // it has been said. False where nothing is said: the switch is off or there is no voice.
    bool say(const std::string& text);
    // An answer is being said (or its pause after it runs): the key is held.
    bool saying() const { return holding_; }

    // What a voice can do in the screen's language (or in `language` where that is set).
    Availability availability() const;
    // What the runtime's voice can do in a language (the options page asks before any key runs).
    static Availability availabilityIn(engine::Runtime& runtime, const std::string& language);

    KeyMover* keyMover = nullptr;
    // The language spoken; empty: the screen's (the export sets the alphabet's).
    std::string language;
    // Said even when the switch is off (the export's --speak).
    bool alwaysOn = false;
    // false: the key's characters are not said as they are sent, only what say() is asked for (a
    // recognition drill, where hearing the character at once would give the answer away).
    bool followKey = true;

    // The pause after an answer before the key sends on.
    static constexpr double kPauseAfter = 0.3;
    // The trainer's code for the screen's language ("en", "ru", ..., "zh-CN").
    static std::string screenLanguage(engine::Runtime& runtime);
    // What the voice is given for a unit or a word: prosigns and calls letter by letter.
    static std::string spoken(const std::string& text, bool spell);

private:
    void take(const KeyEvent& e);
    void release();
    bool on() const;
    std::string spokenLanguage() const;

    std::size_t listener_ = 0;
    bool listening_ = false;
    bool holding_ = false;
    double releaseAt_ = -1;  // audio time; -1 until the voice has been heard ending
    std::string word_;       // the word or call being sent, said when it ends
};

}  // namespace quorix
