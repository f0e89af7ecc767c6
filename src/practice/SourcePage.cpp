// SPDX-License-Identifier: GPL-3.0-or-later
// SourcePage: the choice's widgets, the note for the lesson, and the ways on.
#include "practice/SourcePage.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "morse/Alphabet.h"
#include "practice/CallsignGenerator.h"
#include "practice/WordLists.h"
#include "state/AlphabetChoice.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/PracticeTexts.h"
#include "texts/SourceTexts.h"

namespace quorix::practice {

namespace {

// The menu's lesson (1..55); free mode counts as the last.
int menuLesson() { return VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : morse::Alphabet::kochCount() - 1; }

}  // namespace

void SourcePage::start() {
    choice_ = SourceChoice::load(runtime().preferences());
    if (minSlider) minSlider->setValue(static_cast<float>(choice_.limits.minLength));
    if (maxSlider) maxSlider->setValue(static_cast<float>(choice_.limits.maxLength));
    if (gapSlider)
        gapSlider->setValue(static_cast<float>(static_cast<int>(choice_.extraGapMs / SourceChoice::kExtraGapStepMs)));
    if (affixToggle) affixToggle->setIsOnWithoutNotify(choice_.callAffixes);
    if (inLessonToggle) inLessonToggle->setIsOnWithoutNotify(choice_.callsInLesson);
    ready_ = true;
    // The web app fetches a list when it is first asked for: ask now, before words are chosen.
    wordList(chosenAlphabet(runtime().preferences()).id());
    refresh();
}

void SourcePage::Choose(int kind) {
    choice_.kind = static_cast<SourceChoice::Kind>(std::clamp(kind, 0, 3));
    save();
}

void SourcePage::OnLengthChanged() {
    if (!ready_ || !minSlider || !maxSlider) return;
    auto lo = static_cast<int>(minSlider->value());
    auto hi = static_cast<int>(maxSlider->value());
    // The slider moved last drags the other along, so that the limits never cross.
    if (lo > hi) {
        if (lo != choice_.limits.minLength) hi = lo;
        else lo = hi;
        minSlider->setValueWithoutNotify(static_cast<float>(lo));
        maxSlider->setValueWithoutNotify(static_cast<float>(hi));
    }
    choice_.limits = {lo, hi};
    save();
}

void SourcePage::OnGapChanged() {
    if (!ready_ || !gapSlider) return;
    choice_.extraGapMs = static_cast<int>(gapSlider->value()) * SourceChoice::kExtraGapStepMs;
    save();
}

void SourcePage::OnCallOptionChanged() {
    if (!ready_) return;
    if (affixToggle) choice_.callAffixes = affixToggle->isOn();
    if (inLessonToggle) choice_.callsInLesson = inLessonToggle->isOn();
    save();
}

void SourcePage::CallTrainer() { runtime().loadScene(scenes::kCallTrainer); }

void SourcePage::Back() { runtime().loadScene(scenes::kMenu); }

void SourcePage::save() {
    choice_.save(runtime().preferences());
    refresh();
}

void SourcePage::refresh() {
    const TextSet set = currentTextSet(runtime().platform());
    for (std::size_t i = 0; i < kindButtons.size(); ++i) {
        if (!kindButtons[i]) continue;
        const bool on = static_cast<int>(i) == static_cast<int>(choice_.kind);
        engine::build::buttonLabel(*kindButtons[i]).setColor(on ? chosenColor : plainColor);
    }
    const morse::Alphabet& alphabet = chosenAlphabet(runtime().preferences());
    const int lesson = menuLesson();
    if (lessonText) lessonText->setText(practiceLesson(lesson, set) + " \u00b7 " + std::string(alphabet.name()));
    if (lengthText)
        lengthText->setText(
            sourceText(SourceTexts::WordLength, set,
                       {std::to_string(choice_.limits.minLength), std::to_string(choice_.limits.maxLength)}));
    if (gapText) gapText->setText(sourceText(SourceTexts::ExtraGap, set, {std::to_string(choice_.extraGapMs)}));
    if (!noteText) return;
    std::string note;
    if (choice_.kind == SourceChoice::Kind::Words) {
        const auto& words = wordList(alphabet.id());
        if (words.empty()) {
            note = sourceText(SourceTexts::NoWords, set);
        } else {
            const WordGenerator fit(words, alphabet, lesson, choice_.limits, 1);
            if (fit.enough()) {
                note = sourceText(SourceTexts::WordsFit, set, {std::to_string(fit.qualifying())});
            } else {
                const int first = WordGenerator::firstLesson(words, alphabet, choice_.limits);
                note = first > 0 ? sourceText(SourceTexts::WordsFrom, set, {std::to_string(first)})
                                 : sourceText(SourceTexts::NoWords, set);
            }
        }
    } else if (choice_.kind == SourceChoice::Kind::Calls && choice_.callsInLesson) {
        CallsignOptions o;
        o.limitTo = lessonCharacters(morse::international(), lesson);
        if (!CallsignGenerator(o, 1).possible()) note = sourceText(SourceTexts::NoCalls, set);
    }
    noteText->setText(note);
}

}  // namespace quorix::practice
