// SPDX-License-Identifier: GPL-3.0-or-later
// Camera focus while a slider's value changes under the finger.
#include "camera/OnSliderValueChange.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace quorix {

void OnSliderValueChange::start() {
    const engine::Camera& cam = object().scene().camera();
    camPosition = cam.position;
    camSize = cam.orthographicSize;
}

void OnSliderValueChange::update() {
    if (runtime().input().primaryHeld()) return;
    engine::Camera& cam = object().scene().camera();
    cam.position = camPosition;
    cam.orthographicSize = camSize;
}

void OnSliderValueChange::FocusCamera() {
    if (!mySlider || !runtime().input().primaryHeld()) return;
    engine::Camera& cam = object().scene().camera();
    const engine::Vec3 p = mySlider->worldPosition();
    cam.position = {p.x, p.y, cam.position.z};
    cam.orthographicSize = kFocusSize;
}

}  // namespace quorix
