// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill (scene "echo"): the key screen with its receive window and readout covered by
// the drill's panel (what to do, the last result, the timing strip, Done, Repeat and Finish; the
// sending figures and the score), the paddle and the keys left free to key on; wired to an
// EchoTrainer.
#pragma once

namespace engine {
class Scene;
}

namespace quorix {

struct AppState;

void buildEchoScene(engine::Scene& scene, AppState& state);

}  // namespace quorix
