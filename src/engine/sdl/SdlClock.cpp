// SPDX-License-Identifier: GPL-3.0-or-later
// steady_clock time and the window-friendly blocking wait.
#include "engine/sdl/SdlClock.h"

#include <algorithm>
#include <thread>

namespace engine {

SdlClock::SdlClock() : start_(std::chrono::steady_clock::now()) {}

double SdlClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::chrono::steady_clock::time_point SdlClock::toTimePoint(double t) const {
    // Rounded up, so that waking at the time point never reads a moment before t.
    return start_ + std::chrono::ceil<std::chrono::steady_clock::duration>(std::chrono::duration<double>(t));
}

void SdlClock::sleepUntil(double t) const { std::this_thread::sleep_until(toTimePoint(t)); }

void SdlClock::block(double seconds) {
    const double end = now() + std::max(0.0, seconds);
    while (now() < end) {
        if (whileBlocked_ && !whileBlocked_()) return;
        sleepUntil(std::min(end, now() + kSlice));
    }
}

}  // namespace engine
