// SPDX-License-Identifier: GPL-3.0-or-later
// SpeakOption: the "Alphabet and drills" page's switch for the spoken answers. It reads and writes
// the preference (state/SpeakAnswers.h) and says on the line under it what the switch does, or,
// where no voice can speak the screen's language, why it is off (then it cannot be turned on).
//
// Wiring: the toggle's onValueChanged -> Change; rowButton and noteText where the page has them.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Selectable;
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class SpeakOption : public engine::Component {
public:
    void start() override;
    void update() override {}
    double nextDue() const override { return kDueNever; }
    void Change();

    engine::Toggle* myToggle = nullptr;
    engine::Selectable* rowButton = nullptr;  // the row that flips the switch when pressed
    engine::Text* noteText = nullptr;

private:
    bool works_ = false;
};

}  // namespace quorix
