// SPDX-License-Identifier: GPL-3.0-or-later
// Escape back to the menu.
#include "navigation/MenuReturn.h"

#include "engine/input/Key.h"
#include "engine/runtime/Runtime.h"
#include "state/SceneNames.h"

namespace quorix {

// Arms once Escape is seen up; then a frame with Escape held, or a press begun this frame, loads
// the menu.
void MenuReturn::update() {
    const engine::Input& in = runtime().input();
    if (!in.held(engine::Key::Escape)) {
        armed_ = true;
        return;
    }
    if (armed_ || in.pressedThisFrame(engine::Key::Escape)) runtime().loadScene(scenes::kMenu);
}

}  // namespace quorix
