// SPDX-License-Identifier: GPL-3.0-or-later
// OnSliderPress: zooms the main camera onto a slider while a finger (or the mouse button) is down
// on it, so that a small slider can be set precisely on a phone. A press on this component's
// object focuses the camera on mySlider (orthographic size 6, centred a hair off the slider:
// x * 1.003, y * 1.001); every frame with the primary button up puts back the position and size
// the camera had at start-up.
// While the finger stays down, the slider's value follows the finger's movement since the press as
// the zoomed camera sees it, so the handle stays under the finger and a press that does not move
// changes nothing (the slider's own jump to the pointer would read the press at the normal scale
// and the drag at the zoomed one).
//
// Wiring: put it on the slider's own object (or any object whose press should zoom); it connects
// its object's pointer-down handler itself. The camera's normal size must be above 6.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace quorix {

class OnSliderPress : public engine::Component {
public:
    static constexpr float kFocusSize = 6;

    void awake() override;
    void start() override;
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }
    void FocusCamera();

    engine::SceneObject* mySlider = nullptr;

private:
    void follow();

    engine::Vec3 camPosition;
    float camSize = 0;
    engine::Slider* slider_ = nullptr;
    bool dragging_ = false;
    engine::Vec2 pressPointer_;  // screen pixels
    float pressValue_ = 0;
};

}  // namespace quorix
