// SPDX-License-Identifier: GPL-3.0-or-later
// What the Runtime hands each frame's input to before the components update: the widget layer
// implements it, and the host that builds the Runtime supplies it, so the frame loop needs to
// know nothing of widgets.
#pragma once
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;

class InputDispatcher {
public:
    virtual ~InputDispatcher() = default;

    // Delivers this frame's events to the scene's widgets.
    virtual void process(Scene& scene, const std::vector<InputEvent>& events, Viewport viewport) = 0;
    // Whether a widget takes typed keys now, so the screens should not see them.
    virtual bool capturesKeyboard() const = 0;
    // The keys the widgets used since the last call; the Runtime keeps them from the screens.
    virtual std::vector<Key> takeUsedKeys() = 0;
    // Forget the scene's widgets: the scene is about to be discarded.
    virtual void reset() = 0;
};

}  // namespace engine
