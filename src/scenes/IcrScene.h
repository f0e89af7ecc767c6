// SPDX-License-Identifier: GPL-3.0-or-later
// The instant recognition drill (scene "icr"): the key screen with everything above the paddle
// covered by the drill's panel (the last answer, the score, the character speed, the scope and
// the time limit, the grid of characters to tap, the answer field and Finish) and its result
// panel, wired to an IcrDrill.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

void buildIcrScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
