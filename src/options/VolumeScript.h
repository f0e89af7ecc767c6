// SPDX-License-Identifier: GPL-3.0-or-later
// VolumeScript: the volume slider of the menu's options page. A change of the value writes
// VarsINI::volume, sets the preview tone's loudness and, when the tone is silent, starts it 0.05 s
// later, so that dragging the slider is heard without restarting the tone; the value text shows
// the volume. The start-up sets the slider without a preview.
//
// Wiring: the slider's onValueChanged -> ShowSliderValue; myAudio holds the preview clip.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

namespace quorix {

class VolumeScript : public engine::Component {
public:
    static constexpr double kPreviewDelay = 0.05;

    void start() override;
    void ShowSliderValue();
    // As ShowSliderValue, without the preview tone.
    void setVolume();

    engine::Slider* mySlider = nullptr;
    engine::Text* myText = nullptr;
    engine::AudioSource* myAudio = nullptr;
    engine::Text* myTittle = nullptr;

private:
    void apply(bool preview);
    float volumeValue = 0;
};

}  // namespace quorix
