// Delivers this frame's input events to the scene's widgets: pointer presses, drags and releases
// (hit-tested topmost first through the main camera), focus, keyboard editing of the focused
// input field, wheel scrolling of lists, and objects' pointer-down handlers.
#pragma once
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;
class SceneObject;
class Selectable;

class UiSystem {
public:
    void process(Scene& scene, const std::vector<InputEvent>& events, Viewport viewport);
    // Forget pressed/focused widgets (the scene they belong to is going away).
    void reset();

private:
    Selectable* pressed_ = nullptr;
    SceneObject* pointerDownObject_ = nullptr;
    Selectable* focused_ = nullptr;
};

}  // namespace engine
