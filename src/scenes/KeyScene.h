// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen (scene "key"): the receive window, the speed, tone and range sliders, the
// generator, auto-start and swap switches, the light and text buttons, the lamp, the file
// buttons, the options panel, the tour's tip panel and pointer, and at the bottom the paddle,
// with every widget wired to KeyMover, BandUpdate and FonarikScript.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

void buildKeyScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
