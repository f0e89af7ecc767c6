// SPDX-License-Identifier: GPL-3.0-or-later
// The options page's run-length slider for the copy test: whole minutes from 1 to 5, shown with
// their unit, written to the copy test's run length in the PracticeVars it is given.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace quorix {
struct PracticeVars;
}

namespace quorix::practice {

class RunLengthScript : public engine::Component {
public:
    explicit RunLengthScript(PracticeVars& vars) : vars_(vars) {}

    engine::Slider* mySlider = nullptr;
    engine::Text* myText = nullptr;    // the value
    engine::Text* myTittle = nullptr;  // the title

    void start() override;
    // The slider's value-change handler.
    void ShowSliderValue();

private:
    PracticeVars& vars_;
};

}  // namespace quorix::practice
