// SPDX-License-Identifier: GPL-3.0-or-later
// The menu screen (scene "MenuScene"): the menu page (lesson, previous, next, full control,
// options, exit), the options page (Koch method, the two pause factors, volume, the
// demonstration switch, the way to the about screen), the house banner and interstitial, the
// demonstration's tip panel and pointer, wired to MenuScr, the option widgets and AdsScript.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

// Where the demonstration's pointer tip stands ahead of the pointer's position, canvas units.
inline constexpr float kMenuPointerReach = 120;

void buildMenuScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
