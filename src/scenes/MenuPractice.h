// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's practice parts: the "Copy test" and "Progress" buttons on the menu page, the copy
// test's run-length slider on the options page, and the keeper of the remembered settings.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

class MenuScr;
struct PracticeVars;

void addMenuPractice(engine::SceneObject& menuPage, engine::SceneObject& optionsPage, MenuScr& scr, PracticeVars& vars);

}  // namespace quorix
