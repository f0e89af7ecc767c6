// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's "Band and key" page: the copy test's band conditions above, the key's options in
// the area below, reached from a button in the options page's header and left by its own back
// button.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

struct AppState;

void addBandKeyPage(engine::SceneObject& canvas, engine::SceneObject& optionsPage, AppState& state);

}  // namespace quorix
