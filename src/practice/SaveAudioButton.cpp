// SPDX-License-Identifier: GPL-3.0-or-later
// The practice-audio button's steps.
#include "practice/SaveAudioButton.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "texts/TransferTexts.h"

namespace quorix::practice {

void SaveAudioButton::start() { audio_ = &runtime().appService<PracticeAudio>(); }

void SaveAudioButton::say(int textId) {
    if (label)
        label->setText(transferText(static_cast<TransferTexts::Id>(textId), currentTextSet(runtime().platform())));
}

void SaveAudioButton::Save() {
    if (step_ == Step::Asked || step_ == Step::Working || !audio_ || !request) return;
    say(TransferTexts::Preparing);
    step_ = Step::Asked;
    since_ = runtime().time().time();
}

void SaveAudioButton::update() {
    const double now = runtime().time().time();
    switch (step_) {
        case Step::Ready: break;
        case Step::Asked:
            if (now - since_ < kDrawnFirst) break;
            step_ = audio_->save(request()) ? Step::Working : Step::Told;
            if (step_ == Step::Told) {
                say(TransferTexts::Failed);
                since_ = now;
            }
            break;
        case Step::Working:
            if (audio_->state() == PracticeAudio::State::Working) break;
            say(audio_->state() == PracticeAudio::State::Offered ? TransferTexts::Offered : TransferTexts::Failed);
            step_ = Step::Told;
            since_ = now;
            break;
        case Step::Told:
            if (now - since_ < kOutcomeSeconds) break;
            say(TransferTexts::SaveAudio);
            step_ = Step::Ready;
            break;
    }
}

double SaveAudioButton::nextDue() const {
    switch (step_) {
        case Step::Asked: return since_ + kDrawnFirst;
        // The page answers between frames; a look now and then is enough.
        case Step::Working: return runtime().time().time() + 0.1;
        case Step::Told: return since_ + kOutcomeSeconds;
        case Step::Ready: break;
    }
    return kDueNever;
}

}  // namespace quorix::practice
