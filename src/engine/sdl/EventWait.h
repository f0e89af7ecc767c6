// SPDX-License-Identifier: GPL-3.0-or-later
// How long the SDL host waits on the event queue before it sleeps the last stretch to a frame's
// instant itself: SDL takes whole milliseconds, and a wait truncated to 0 would poll, so the loop
// would spin for the last milliseconds before every frame.
#pragma once
#include <cmath>

namespace engine {

// The host sleeps the last kEventWaitTail seconds itself (SDL's timed wait may overshoot by a millisecond).
inline constexpr double kEventWaitTail = 0.002;
// The longest wait handed to SDL at once, ms.
inline constexpr int kEventWaitMaxMs = 1000000;

// The timeout in whole milliseconds for a wait `aheadSeconds` before the instant: the wait less
// the tail, rounded up, so that at least 1 ms is waited whenever the instant lies beyond the tail
// (rounding up still ends the wait at least a millisecond before the instant); 0 when it does not.
inline int eventWaitMs(double aheadSeconds) {
    if (!(aheadSeconds > kEventWaitTail)) return 0;  // also NaN
    const double ms = std::ceil((aheadSeconds - kEventWaitTail) * 1000);
    return ms >= kEventWaitMaxMs ? kEventWaitMaxMs : static_cast<int>(ms);
}

}  // namespace engine
