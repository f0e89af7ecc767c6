// SPDX-License-Identifier: GPL-3.0-or-later
// The volume slider: VarsINI::volume, the preview tone and the value text.
#include "options/VolumeScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "options/OptionLabels.h"
#include "state/VarsINI.h"

namespace quorix {

void VolumeScript::start() {
    // volumeValue first: the change handler that the next line may run then sees no change.
    volumeValue = VarsINI::volume;
    if (mySlider) mySlider->setValue(VarsINI::volume);
    quorix::setOptionText(myTittle, OptionTexts::Volume, runtime().platform());
}

void VolumeScript::ShowSliderValue() { apply(true); }

void VolumeScript::setVolume() { apply(false); }

void VolumeScript::apply(bool preview) {
    if (!mySlider) return;
    const float v = mySlider->value();
    if (v != volumeValue) {
        if (preview && myAudio && !myAudio->isPlaying()) myAudio->playDelayed(kPreviewDelay);
        if (myAudio) myAudio->setVolume(v);
        VarsINI::volume = v;
    }
    volumeValue = v;
    if (myText) myText->setText(quorix::optionNumber(VarsINI::volume));
}

}  // namespace quorix
