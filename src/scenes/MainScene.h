// SPDX-License-Identifier: GPL-3.0-or-later
// The about screen (scene "MainScene"): what the trainer is, and a sound check that the user
// starts on purpose. Reached from the menu's options page; Back (Escape) and the back buttons
// return to the menu. While the sound check runs, Escape ends it and shows this screen afresh.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

void buildMainScene(engine::Scene& scene);

}  // namespace quorix
