// SPDX-License-Identifier: GPL-3.0-or-later
// performance.now() and the blocking wait that holds frames instead of the thread.
#include "engine/web/WebClock.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

WebClock::WebClock() : originMs_(emscripten_get_now()) {}

double WebClock::real() const { return (emscripten_get_now() - originMs_) / 1000.0; }

double WebClock::now() const {
    return simulated_ ? std::max(heldUntil_, aheadTo_) : std::max({real(), heldUntil_, aheadTo_});
}

void WebClock::block(double seconds) { heldUntil_ = now() + std::max(0.0, seconds); }

}  // namespace engine
