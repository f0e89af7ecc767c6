// SPDX-License-Identifier: GPL-3.0-or-later
// The pause-factor sliders: wordK or groupK by the slider's tag, and the value text.
#include "options/SliderScript.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "options/ObjectTag.h"
#include "options/OptionLabels.h"
#include "state/VarsINI.h"

namespace quorix {

// Ties one slider to the pause factor that its object's tag selects. start() loads the factor into
// the slider and sets the title; ShowSliderValue() writes the slider back to the factor and prints
// it.
bool SliderScript::tagged(const char* tag) const { return mySlider && tagOf(mySlider->object()) == tag; }

void SliderScript::start() {
    // tagged() is false when mySlider is null, so the dereference needs no check of its own.
    if (tagged("word")) mySlider->setValue(VarsINI::wordK);
    if (tagged("group")) mySlider->setValue(VarsINI::groupK);
    if (tagged("word")) quorix::setOptionText(myTittle, OptionTexts::Word, runtime().platform());
    if (tagged("group")) quorix::setOptionText(myTittle, OptionTexts::Group, runtime().platform());
}

void SliderScript::ShowSliderValue() {
    if (!mySlider) return;
    if (tagged("word")) VarsINI::wordK = mySlider->value();
    if (tagged("group")) VarsINI::groupK = mySlider->value();
    if (myText) myText->setText(quorix::optionNumber(mySlider->value()));
}

}  // namespace quorix
