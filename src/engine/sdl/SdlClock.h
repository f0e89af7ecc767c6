// SPDX-License-Identifier: GPL-3.0-or-later
// The live clock: std::chrono::steady_clock from the moment the clock was made. Its blocking wait
// sleeps in short slices and runs a host hook between them, so the window keeps answering (events
// are queued for the next frame, an exposed window is redrawn) while component logic stands still.
#pragma once
#include <chrono>
#include <functional>

#include "engine/runtime/Clock.h"

namespace engine {

class SdlClock : public Clock {
public:
    SdlClock();

    double now() const override;
    // Returns early only when the hook says the application is quitting.
    void block(double seconds) override;

    // Sleeps until the clock reads at least t (no hook; for the frame loop).
    void sleepUntil(double t) const;

    // Called about every kSlice seconds during block(); returns false to end the wait (quit).
    // Nothing but the window waits on a blocked main thread (the audio thread plays on by
    // itself), so a display frame's length answers it soon enough and wakes the process seldom.
    void setWhileBlocked(std::function<bool()> hook) { whileBlocked_ = std::move(hook); }
    static constexpr double kSlice = 0.016;

private:
    std::chrono::steady_clock::time_point toTimePoint(double t) const;

    std::chrono::steady_clock::time_point start_;
    std::function<bool()> whileBlocked_;
};

}  // namespace engine
