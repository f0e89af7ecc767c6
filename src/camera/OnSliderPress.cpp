// SPDX-License-Identifier: GPL-3.0-or-later
// Camera focus on pointer-down, with the small offset factors.
#include "camera/OnSliderPress.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace quorix {

void OnSliderPress::awake() {
    object().onPointerDown.connect([this](engine::Vec2) {
        FocusCamera();
        dragging_ = slider_ && slider_->interactable() && runtime().input().primaryHeld();
        if (!dragging_) return;
        pressPointer_ = runtime().input().pointer();
        pressValue_ = slider_->value();
    });
}

void OnSliderPress::start() {
    const engine::Camera& cam = object().scene().camera();
    camPosition = cam.position;
    camSize = cam.orthographicSize;
    slider_ = mySlider ? mySlider->getComponent<engine::Slider>() : nullptr;
    if (slider_) slider_->setPointerSetsValue(false);
}

void OnSliderPress::follow() {
    const engine::Camera& cam = object().scene().camera();
    const engine::Viewport view = runtime().viewport();
    const engine::Vec2 moved =
        cam.screenToWorld(runtime().input().pointer(), view) - cam.screenToWorld(pressPointer_, view);
    slider_->setValue(slider_->valueMovedBy(pressValue_, moved));
}

void OnSliderPress::update() {
    if (runtime().input().primaryHeld()) {
        if (dragging_) follow();
        return;
    }
    dragging_ = false;
    engine::Camera& cam = object().scene().camera();
    cam.position = camPosition;
    cam.orthographicSize = camSize;
}

void OnSliderPress::FocusCamera() {
    if (!mySlider || !runtime().input().primaryHeld()) return;
    engine::Camera& cam = object().scene().camera();
    cam.orthographicSize = kFocusSize;
    const engine::Vec3 p = mySlider->worldPosition();
    cam.position = {p.x * 1.003f, p.y * 1.001f, cam.position.z};
}

}  // namespace quorix
