// SPDX-License-Identifier: GPL-3.0-or-later
// The progress page (scene "progress"): the lesson chooser, the accuracy plot and the error
// bars, with ways back to the menu and into the lesson's copy test.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

void buildProgressScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
