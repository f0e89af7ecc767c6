// SPDX-License-Identifier: GPL-3.0-or-later
// The practice choices' page.
#include "options/PracticeOptions.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "morse/Alphabet.h"
#include "practice/PracticeChoices.h"
#include "state/AlphabetChoice.h"

namespace quorix {
namespace {

engine::Text* labelOf(engine::Button* b) {
    if (!b) return nullptr;
    engine::SceneObject* label = b->object().findChild("Label");
    return label ? label->getComponent<engine::Text>() : nullptr;
}

}  // namespace

void PracticeOptions::start() {
    starting_ = true;
    const practice::PracticeChoices c = practice::PracticeChoices::load(runtime().preferences());
    if (focus) focus->setIsOn(c.focus);
    if (advance) advance->setIsOn(c.advanceByItself);
    starting_ = false;
    show();
}

void PracticeOptions::show() {
    const std::string_view alphabet = chosenAlphabet(runtime().preferences()).id();
    const practice::PracticeChoices c = practice::PracticeChoices::load(runtime().preferences());
    const auto mark = [this](Choice& choice, bool chosen) {
        if (engine::Text* t = labelOf(choice.button)) {
            t->setText(chosen ? "\u25cf " + choice.name : choice.name);
            t->setColor(chosen ? chosenColor : otherColor);
        }
    };
    const auto& ids = morse::alphabetIds();
    for (std::size_t i = 0; i < alphabets.size() && i < ids.size(); ++i) mark(alphabets[i], ids[i] == alphabet);
    for (std::size_t i = 0; i < sources.size(); ++i) mark(sources[i], static_cast<std::size_t>(c.copySource) == i);
}

void PracticeOptions::ChooseAlphabet(std::size_t i) {
    const auto& ids = morse::alphabetIds();
    if (i < ids.size()) chooseAlphabet(runtime().preferences(), ids[i]);
    show();
}

void PracticeOptions::ChooseSource(std::size_t i) {
    practice::PracticeChoices c = practice::PracticeChoices::load(runtime().preferences());
    if (i <= static_cast<std::size_t>(practice::SourceKind::Focus)) c.copySource = static_cast<practice::SourceKind>(i);
    c.save(runtime().preferences());
    show();
}

void PracticeOptions::SwitchesChanged() {
    if (starting_) return;
    practice::PracticeChoices c = practice::PracticeChoices::load(runtime().preferences());
    if (focus) c.focus = focus->isOn();
    if (advance) c.advanceByItself = advance->isOn();
    c.save(runtime().preferences());
}

}  // namespace quorix
