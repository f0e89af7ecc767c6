// Camera focus on pointer-down, with the small offset factors.
#include "menu/OnSliderPress.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Zooms the scene's camera in on a slider while the pointer is held. A press on this object calls
// FocusCamera(), and once the pointer is up update() puts back the view that start() saved.
void OnSliderPress::awake() {
    object().onPointerDown.connect([this](engine::Vec2) { FocusCamera(); });
}

void OnSliderPress::start() {
    const engine::Camera& cam = object().scene().camera();
    camPosition = cam.position;
    camSize = cam.orthographicSize;
}

void OnSliderPress::update() {
    if (runtime().input().primaryHeld()) return;
    // Written on every frame without a press, so a camera change made elsewhere does not last.
    engine::Camera& cam = object().scene().camera();
    cam.position = camPosition;
    cam.orthographicSize = camSize;
}

void OnSliderPress::FocusCamera() {
    if (!mySlider || !runtime().input().primaryHeld()) return;
    engine::Camera& cam = object().scene().camera();
    cam.orthographicSize = kFocusSize;
    const engine::Vec3 p = mySlider->worldPosition();
    // Keeps z, so the camera moves only sideways and up or down.
    cam.position = {p.x * 1.003f, p.y * 1.001f, cam.position.z};
}
