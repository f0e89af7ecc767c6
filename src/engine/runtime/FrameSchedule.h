// SPDX-License-Identifier: GPL-3.0-or-later
// When logic frames run, written once for every host. The schedule only computes instants; the
// host waits (sleeps, polls events, jumps a simulated clock or asks the browser for a callback)
// and runs the frame.
//
// Rules:
// - Ticks: frames run on a fixed grid of 1/logicHz; each tick is the previous frame's tick plus
//   the period, so the grid a host skips over at rest is the grid it would have run.
// - A tone that ends between ticks gets a frame of its own at that instant.
// - At rest (nothing changes from frame to frame) the next frame is the first tick at or after
//   the earliest instant anything is due; with nothing due, none until input arrives.
// - A frame never starts before the previous frame's blocking waits have ended: the grid restarts
//   at the wait's end.
// - Catch-up: a host that wakes more than kCatchUp after the planned instant (a stalled machine,
//   or input after a long rest) runs the frame at the clock's time and restarts the grid there,
//   rather than replaying the missed ticks or scheduling sound in the past. A wake-up less late
//   than that keeps the planned instant, so the OS's jitter never moves frame time; so does a
//   tone's end that the wake-up passed by less than kCatchUp.
// - Catch-up on the ticks (a host's choice, setCatchUpOnTicks): the late frame runs at the first
//   tick at or after the clock's time instead, and the first frame at a whole tick of the clock,
//   so the grid goes on unbroken and what is due later lands on the instants an export's frames
//   have (a browser's timers wake late by tens of milliseconds, and input comes between ticks).
//
// A host's loop, whatever drives it:
//     planned = schedule.plan(due, toneEnd);       // when to be called next (kNever: on input)
//     ... wait until planned or input; on input, plan again ...
//     t = schedule.begin(planned, clock.now(), toneEnd); // what to run now
//     runtime.frame(t);
//     schedule.ran(t, runtime.audioTime());
#pragma once
#include <cmath>
#include <limits>

namespace engine {

class FrameSchedule {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // A `due` at or before the last frame (kBusy is the earliest): something may change on every
    // frame, so frames run on every tick.
    static constexpr double kBusy = -std::numeric_limits<double>::infinity();
    static constexpr double kCatchUp = 0.005;

    explicit FrameSchedule(double period) : period_(period) {}

    double period() const { return period_; }
    void setCatchUpOnTicks(bool on) { onTicks_ = on; }
    bool started() const { return started_; }
    // The instant of the last frame run (kBusy before the first).
    double lastFrame() const { return last_; }

    // The instant the next frame is planned for. due: the earliest instant at which anything but
    // a tone's end is due (kBusy while things change every frame, kNever when nothing is due);
    // toneEnd: the earliest end of a scheduled tone after the last frame (kNever when none).
    // Before the first frame: kBusy (run at once).
    double plan(double due, double toneEnd) const {
        if (!started_) return kBusy;
        double next = due <= last_ ? tick_ : firstTickAtOrAfter(due);
        if (toneEnd < next) next = toneEnd;
        return next < end_ ? end_ : next;
    }

    // The instant of the frame a host runs when it wakes at `now` for the plan `planned` (or
    // for input, with a fresh plan): the planned instant, or the clock's time past kCatchUp.
    // toneEnd (as for plan()): a tone's end that the late wake-up passed less than kCatchUp ago
    // still gets its frame at its instant, since that frame schedules the next element.
    double begin(double planned, double now, double toneEnd = kNever) {
        restart_ = now - planned > kCatchUp;
        if (restart_ && toneEnd > planned && toneEnd <= now && now - toneEnd <= kCatchUp) {
            restart_ = false;
            return toneEnd;
        }
        if (restart_ && onTicks_) {
            // The first frame starts the grid on a whole tick of the clock, as an export's does.
            if (!started_) return std::ceil(now / period_ - 1e-9) * period_;
            restart_ = false;
            return firstTickAtOrAfter(now);
        }
        return restart_ ? now : planned;
    }

    // After the frame at t, whose blocking waits ended at endTime (its audio time when it ended).
    void ran(double t, double endTime) {
        if (!started_ || restart_) {
            tick_ = t + period_;
        } else {
            // A tick, or a tone's end past skipped ticks: the grid goes on past t unbroken.
            while (tick_ <= t + kEpsilon) tick_ += period_;
        }
        restart_ = false;
        last_ = t;
        started_ = true;
        end_ = endTime;
        // A blocking wait that passed the next tick: the next frame runs at its end, and the
        // ticks follow from there.
        if (end_ > tick_) tick_ = end_;
    }

private:
    static constexpr double kEpsilon = 1e-12;
    double firstTickAtOrAfter(double due) const {
        if (due == kNever) return kNever;
        double t = tick_;
        while (t < due - 1e-9) t += period_;
        return t;
    }

    double period_;
    bool started_ = false;
    double last_ = kBusy;
    double tick_ = 0;
    double end_ = kBusy;
    bool restart_ = false;
    bool onTicks_ = false;
};

}  // namespace engine
