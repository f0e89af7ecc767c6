// SPDX-License-Identifier: GPL-3.0-or-later
// SourcePage: the page that chooses what the key sends (random groups, words, callsigns, QSO
// texts), the word mode's length limits and extra word gap, and the callsigns' options, saved in
// the preferences as they change. Its note says, for the menu's lesson and the chosen alphabet,
// how many words fit or from which lesson the words start (groups until then), or that calls
// need a digit the lesson does not have yet.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "practice/SourceChoice.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace quorix::practice {

class SourcePage : public engine::Component {
public:
    // ---- Scene-wired parts ----
    std::array<engine::Button*, 4> kindButtons{};  // groups, words, calls, QSO
    engine::Text* lessonText = nullptr;
    engine::Text* noteText = nullptr;
    engine::Text* lengthText = nullptr;
    engine::Slider* minSlider = nullptr;
    engine::Slider* maxSlider = nullptr;
    engine::Text* gapText = nullptr;
    engine::Slider* gapSlider = nullptr;  // in steps of SourceChoice::kExtraGapStepMs
    engine::Toggle* affixToggle = nullptr;
    engine::Toggle* inLessonToggle = nullptr;
    engine::Color chosenColor{255, 255, 255, 255};  // the chosen kind's label, and the others'
    engine::Color plainColor{255, 255, 255, 255};

    void start() override;
    double nextDue() const override { return kDueNever; }

    // ---- Handlers ----
    void Choose(int kind);
    void OnLengthChanged();
    void OnGapChanged();
    void OnCallOptionChanged();
    void CallTrainer();
    void Back();

    const SourceChoice& choice() const { return choice_; }

private:
    void save();
    void refresh();

    SourceChoice choice_;
    bool ready_ = false;  // the widgets hold the loaded choice
};

}  // namespace quorix::practice
