// SPDX-License-Identifier: GPL-3.0-or-later
// TestSound: a tone-gating test. Every frame it flips the mute state of audioS and then blocks the
// main thread for the current period, so that the tone is heard and silenced alternately with
// on- and off-periods of equal length; the period starts at 800 ms and shortens by 10 ms after each
// on-period, down to 20 ms. The whole screen stands still during each period. It runs from its
// start-up (when its object is first shown) for as long as it stays shown and enabled; audioS's
// clip and playing come from the scene.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace quorix {

class TestSound : public engine::Component {
public:
    static constexpr std::int32_t kFirstPause = 800, kLastPause = 20, kPauseStep = 10;

    void start() override;
    void update() override;

    engine::AudioSource* audioS = nullptr;
    std::int32_t period() const { return pause; }

private:
    std::int32_t pause = 0;  // ms
};

}  // namespace quorix
