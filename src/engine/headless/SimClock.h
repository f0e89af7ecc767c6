// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated monotonic time for the headless backend: it moves only when the host advances it or a
// blocking wait passes.
#pragma once
#include <functional>

#include "engine/runtime/Clock.h"

namespace engine {

class SimClock : public Clock {
public:
    double now() const override { return now_; }
    void block(double seconds) override {
        if (seconds > 0) now_ += seconds;
    }
    void advanceTo(double t) {
        if (t > now_) now_ = t;
    }

private:
    double now_ = 0;
};

}  // namespace engine
