// SPDX-License-Identifier: GPL-3.0-or-later
// The run-length slider's start-up and change handler.
#include "practice/RunLengthScript.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "practice/PracticeVars.h"
#include "texts/PracticeTexts.h"

namespace quorix::practice {

void RunLengthScript::start() {
    if (myTittle) myTittle->setText(practiceText(PracticeTexts::RunLength, runtime().platform()));
    if (mySlider) mySlider->setValue(static_cast<float>(vars_.runMinutes));
    ShowSliderValue();
}

void RunLengthScript::ShowSliderValue() {
    if (!mySlider) return;
    const int minutes = static_cast<int>(mySlider->value());
    if (minutes >= PracticeVars::kMinMinutes && minutes <= PracticeVars::kMaxMinutes) vars_.runMinutes = minutes;
    if (myText)
        myText->setText(std::to_string(vars_.runMinutes) + practiceText(PracticeTexts::Minutes, runtime().platform()));
}

}  // namespace quorix::practice
