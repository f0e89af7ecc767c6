// SPDX-License-Identifier: GPL-3.0-or-later
// OnSliderValueChange: keeps the main camera centred on a slider, at orthographic size 6, while
// it is dragged; every frame with the primary button up puts back the position and size the camera
// had at start-up. A change made without the button held (by code) leaves the camera alone.
//
// Wiring: the slider's onValueChanged -> FocusCamera. The camera's normal size must be above 6.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace quorix {

class OnSliderValueChange : public engine::Component {
public:
    static constexpr float kFocusSize = 6;

    void start() override;
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }
    void FocusCamera();

    engine::SceneObject* mySlider = nullptr;

private:
    engine::Vec3 camPosition;
    float camSize = 0;
};

}  // namespace quorix
