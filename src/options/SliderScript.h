// SPDX-License-Identifier: GPL-3.0-or-later
// SliderScript: a pause-factor slider of the menu's options page. The slider object's tag picks
// the factor: "word" edits VarsINI::wordK (the pause after each character the key screen's
// generator sends), "group" edits VarsINI::groupK (the pause after each group of five); a slider
// with neither tag only shows its value. Not persisted.
//
// Wiring: the slider's onValueChanged -> ShowSliderValue; the tag is an ObjectTag on the slider's
// object.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace quorix {

class SliderScript : public engine::Component {
public:
    void start() override;
    void ShowSliderValue();

    engine::Slider* mySlider = nullptr;
    engine::Text* myText = nullptr;
    engine::Text* myTittle = nullptr;

private:
    bool tagged(const char* tag) const;
};

}  // namespace quorix
