// SPDX-License-Identifier: GPL-3.0-or-later
// The clocks the components read. Game time and the fixed-step clock are the frame's scheduled
// instant, sampled once when the frame starts and held still for the whole frame (even across a
// blocking wait); real time is live.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/runtime/Clock.h"

namespace engine {

class Time {
public:
    explicit Time(const Clock& clock) : clock_(clock) {}

    // Game time of this frame, seconds.
    double time() const { return frameTime_; }
    // Game time truncated to whole fixed steps.
    double fixedTime() const { return std::floor(frameTime_ / fixedStep_ + 1e-9) * fixedStep_; }
    double fixedStep() const { return fixedStep_; }
    void setFixedStep(double s) { fixedStep_ = s; }
    // Live monotonic time, seconds.
    double realtime() const { return clock_.now(); }
    double deltaTime() const { return delta_; }
    std::int64_t frameCount() const { return frames_; }

    void beginFrame(double frameTime) {
        delta_ = frames_ == 0 ? 0.0 : frameTime - frameTime_;
        frameTime_ = frameTime;
        ++frames_;
    }

private:
    const Clock& clock_;
    double frameTime_ = 0;
    double delta_ = 0;
    double fixedStep_ = 0.001;
    std::int64_t frames_ = 0;
};

}  // namespace engine
