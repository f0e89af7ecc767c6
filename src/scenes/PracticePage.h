// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the "Alphabet and drills" page of the menu's options: opened from a button in the
// options page's header, beside "Band and key", where no step of the demonstration points.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

void addPracticePage(engine::SceneObject& canvas, engine::SceneObject& optionsPage);

}  // namespace quorix
