// SPDX-License-Identifier: GPL-3.0-or-later
// Says what the key sent and holds the key meanwhile (see SpokenAnswers.h).
#include "keyscreen/SpokenAnswers.h"

#include <cmath>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/platform/Speech.h"
#include "engine/runtime/Runtime.h"
#include "keyscreen/KeyMover.h"
#include "state/SpeakAnswers.h"
#include "texts/Language.h"

namespace quorix {
namespace {

// While the browser's voice has not said it has ended, the key looks this often.
constexpr double kPollSeconds = 0.05;

// The sources whose words are said whole; calls are spelled; the rest a character at a time.
enum class Unit { Character, Word, Call };

Unit unitOf(std::string_view kind) {
    if (kind == "words" || kind == "qso") return Unit::Word;
    if (kind == "calls") return Unit::Call;
    return Unit::Character;
}

}  // namespace

SpokenAnswers::~SpokenAnswers() {
    if (listening_ && keyMover) keyMover->events().remove(listener_);
}

void SpokenAnswers::start() {
    if (!keyMover || listening_) return;
    listener_ = keyMover->events().add([this](const KeyEvent& e) { take(e); });
    listening_ = true;
}

std::string SpokenAnswers::screenLanguage(engine::Runtime& runtime) {
    switch (currentTextSet(runtime.platform())) {
        case TextSet::Russian: return "ru";
        case TextSet::Ukrainian: return "uk";
        case TextSet::German: return "de";
        case TextSet::Italian: return "it";
        case TextSet::Spanish: return "es";
        case TextSet::French: return "fr";
        case TextSet::ChineseSimplified: return "zh-CN";
        case TextSet::Japanese: return "ja";
        case TextSet::Polish: return "pl";
        case TextSet::Belarusian: return "be";
        case TextSet::Bulgarian: return "bg";
        case TextSet::English: break;
    }
    return "en";
}

std::string SpokenAnswers::spoken(const std::string& text, bool spell) {
    // A prosign is said as its letters; so is a call, which is no word.
    const bool prosign = text.size() > 2 && text.front() == '<' && text.back() == '>';
    if (!prosign && !spell) return text;
    const std::string_view inner = prosign ? std::string_view(text).substr(1, text.size() - 2) : std::string_view(text);
    std::string out;
    for (std::size_t i = 0; i < inner.size();) {
        const std::size_t from = i;
        i = engine::utf8::next(inner, i);
        if (!out.empty()) out += ' ';
        out.append(inner.substr(from, i - from));
    }
    return out;
}

std::string SpokenAnswers::spokenLanguage() const { return language.empty() ? screenLanguage(runtime()) : language; }

bool SpokenAnswers::on() const { return alwaysOn || speakAnswers::on(runtime().preferences()); }

SpokenAnswers::Availability SpokenAnswers::availability() const { return availabilityIn(runtime(), spokenLanguage()); }

SpokenAnswers::Availability SpokenAnswers::availabilityIn(engine::Runtime& runtime, const std::string& language) {
    engine::Speech* speech = runtime.speech();
    if (!speech) return Availability::NoSpeech;
    switch (speech->state(language)) {
        case engine::Speech::State::Ready: return Availability::Ready;
        case engine::Speech::State::NoProgram: return Availability::NoProgram;
        case engine::Speech::State::NoVoice: return Availability::NoVoice;
        case engine::Speech::State::NoSpeech: break;
    }
    return Availability::NoSpeech;
}

bool SpokenAnswers::say(const std::string& text) {
    engine::Speech* speech = runtime().speech();
    if (!speech || text.empty() || !on()) return false;
    if (!speech->speak(text, spokenLanguage(), runtime().audioTime())) return false;
    holding_ = true;
    releaseAt_ = -1;
    if (keyMover) keyMover->holdSending(true);
    return true;
}

void SpokenAnswers::take(const KeyEvent& e) {
    // The tour's steps are timed for the key's own pace: its demonstration is not held.
    if (!keyMover || !followKey || keyMover->tourRunning()) return;
    const Unit unit = unitOf(keyMover->source().kind());
    switch (e.kind) {
        case KeyEvent::Kind::CharacterSent:
            if (unit == Unit::Character) say(spoken(e.text, false));
            else word_ += e.text;
            break;
        case KeyEvent::Kind::WordEnded:
            if (unit != Unit::Character && !word_.empty()) say(spoken(word_, unit == Unit::Call));
            word_.clear();
            break;
        case KeyEvent::Kind::SendingEnded:
        case KeyEvent::Kind::WindowEmptied: word_.clear(); break;
        case KeyEvent::Kind::LastElement: break;
    }
}

void SpokenAnswers::release() {
    holding_ = false;
    releaseAt_ = -1;
    if (keyMover) keyMover->holdSending(false);
}

void SpokenAnswers::update() {
    if (!holding_) return;
    engine::Speech* speech = runtime().speech();
    const double t = runtime().audioTime();
    if (speech && speech->speaking(t)) return;
    if (releaseAt_ < 0) {
        // The pause runs from the voice's end: the clip's end where it is known, else now.
        const double end = speech ? speech->endsAt() : t;
        releaseAt_ = (std::isfinite(end) && end <= t ? end : t) + kPauseAfter;
    }
    if (t >= releaseAt_) release();
}

double SpokenAnswers::nextDue() const {
    if (!holding_) return kDueNever;
    if (releaseAt_ >= 0) return releaseAt_;
    const engine::Speech* speech = runtime().speech();
    const double end = speech ? speech->endsAt() : kDueEveryFrame;
    if (std::isfinite(end)) return end;
    return runtime().time().time() + kPollSeconds;
}

}  // namespace quorix
