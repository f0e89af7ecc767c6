// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's clock: seconds on performance.now() since the page started the engine. A
// blocking wait cannot stop the browser's only thread, so it moves the clock to the wait's end at
// once and the host holds every frame back until real time gets there; whatever is judged by this
// clock (a load that finishes during the wait) sees the time the wait advanced.
#pragma once
#include "engine/runtime/Clock.h"

namespace engine {

class WebClock : public Clock {
public:
    WebClock();
    // Never before the end of the last blocking wait.
    double now() const override;
    void block(double seconds) override;

    // performance.now() on the same scale, unaffected by waits.
    double real() const;
    // A page time stamp (milliseconds on performance.now(), as an event's timeStamp) on that scale.
    double fromPage(double ms) const { return (ms - originMs_) / 1000.0; }
    // Until when frames are held back (in the past once real time has caught up).
    double heldUntil() const { return heldUntil_; }
    // A frame the host runs ahead of real time: until real time gets there, the clock reads that
    // instant, as it would had the frame run on time (waits and routines count from it).
    void runningAt(double t) {
        if (t > aheadTo_) aheadTo_ = t;
    }
    // Simulated, the clock reads the frames' instants alone, never the page's time (as an
    // export's clock): frames that run late, or again, read what they read when they ran ahead.
    void setSimulated(bool on) { simulated_ = on; }
    bool simulated() const { return simulated_; }

private:
    double originMs_;
    double heldUntil_ = 0;
    double aheadTo_ = 0;
    bool simulated_ = false;
};

}  // namespace engine
