// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken answers' switch: kept in the preferences, off with its reason where nothing speaks.
#include "options/SpeakOption.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "keyscreen/SpokenAnswers.h"
#include "state/SpeakAnswers.h"
#include "texts/Language.h"
#include "texts/SpeechTexts.h"

namespace quorix {

void SpeakOption::start() {
    engine::Runtime& rt = runtime();
    const TextSet set = currentTextSet(rt.platform());
    SpeechTexts::Id note = SpeechTexts::Works;
    switch (SpokenAnswers::availabilityIn(rt, SpokenAnswers::screenLanguage(rt))) {
        case SpokenAnswers::Availability::Ready: break;
        case SpokenAnswers::Availability::NoProgram: note = SpeechTexts::NoProgram; break;
        case SpokenAnswers::Availability::NoVoice: note = SpeechTexts::NoVoice; break;
        case SpokenAnswers::Availability::NoSpeech: note = SpeechTexts::NoBrowserSpeech; break;
    }
    works_ = note == SpeechTexts::Works;
    if (noteText) noteText->setText(speechText(note, set));
    if (!myToggle) return;
    // The preference stays as the learner left it: a voice installed later brings it back.
    myToggle->setIsOnWithoutNotify(works_ && speakAnswers::on(rt.preferences()));
    myToggle->setInteractable(works_);
    if (rowButton) rowButton->setInteractable(works_);
}

void SpeakOption::Change() {
    if (!myToggle) return;
    if (!works_) {
        myToggle->setIsOnWithoutNotify(false);
        return;
    }
    speakAnswers::set(runtime().preferences(), myToggle->isOn());
}

}  // namespace quorix
