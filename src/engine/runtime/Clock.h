// SPDX-License-Identifier: GPL-3.0-or-later
// The host's monotonic clock and its blocking wait. The SDL backend reads the real clock and keeps
// the window alive while blocked; the headless backend advances simulated time.
#pragma once

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the program started, monotonic.
    virtual double now() const = 0;
    // Suspends the caller for the given seconds (the main thread's blocking wait).
    virtual void block(double seconds) = 0;
};

}  // namespace engine
