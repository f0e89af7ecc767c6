// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign trainer (scene "calls"): the key screen with its receive window and readout
// covered by the trainer's panel (the call field, Check, Repeat and Finish, the last result and
// the score), wired to a CallTrainer.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

void buildCallTrainerScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
