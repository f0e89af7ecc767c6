// SPDX-License-Identifier: GPL-3.0-or-later
// The frame schedule every host follows: ticks, a frame at a tone's end, blocking waits, catch-up
// after a stall and rests, as sequences of frames with the instant each must run at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/FrameSchedule.h"

using engine::FrameSchedule;

namespace {

constexpr double kBusy = FrameSchedule::kBusy;
constexpr double kNever = FrameSchedule::kNever;
const double kPlanned = std::nan("");  // the host wakes exactly at the planned instant

struct Frame {
    double due;       // what the host reports as due before planning
    double toneEnd;   // the earliest end of a tone after the last frame
    double wake;      // when the host wakes (kPlanned: at the plan), or late by `late`
    double late;      // added to the plan when wake is kPlanned
    double blocked;   // seconds of blocking waits inside the frame
    double expected;  // the frame's instant
};

struct Case {
    std::string name;
    double period;
    std::vector<Frame> frames;
};

const Case kCases[] = {
    {"ticks follow the first frame",
     0.001,
     {{kBusy, kNever, 5.0, 0, 0, 5.0}, {kBusy, kNever, kPlanned, 0, 0, 5.001}, {kBusy, kNever, kPlanned, 0, 0, 5.002}}},
    {"a tone's end between ticks gets its own frame and leaves the ticks alone",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0},
      {kBusy, 0.0004, kPlanned, 0, 0, 0.0004},
      {kBusy, kNever, kPlanned, 0, 0, 0.001}}},
    {"a wake-up less late than the catch-up keeps the planned instant",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0},
      {kBusy, kNever, kPlanned, 0.0049, 0, 0.001},
      {kBusy, kNever, kPlanned, 0, 0, 0.002}}},
    {"a stall catches up with the clock and the ticks restart there",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0},
      {kBusy, kNever, kPlanned, 0.0061, 0, 0.0071},
      {kBusy, kNever, kPlanned, 0, 0, 0.0081}}},
    {"a tone's end that a stalled wake-up passed by less than the catch-up still gets its frame",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0}, {kBusy, 0.0016, 0.0062, 0, 0, 0.0016}, {kBusy, kNever, kPlanned, 0, 0, 0.002}}},
    {"one it passed by more is caught up with the clock",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0}, {kBusy, 0.0011, 0.0062, 0, 0, 0.0062}, {kBusy, kNever, kPlanned, 0, 0, 0.0072}}},
    {"a blocking wait shorter than a tick keeps the tick",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0.0005, 0.0}, {kBusy, kNever, kPlanned, 0, 0, 0.001}}},
    {"after a longer blocking wait the next frame runs at its end",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0.0035, 0.0},
      {kBusy, kNever, kPlanned, 0, 0, 0.0035},
      {kBusy, kNever, kPlanned, 0, 0, 0.0045}}},
    {"a tone ending inside a blocking wait is seen at the wait's end",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0.0035, 0.0}, {kBusy, 0.002, kPlanned, 0, 0, 0.0035}}},
    {"at rest the next frame is the first tick at or after the due instant",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0},
      {0.0123, kNever, kPlanned, 0, 0, 0.013},
      {0.013, kNever, kPlanned, 0, 0, 0.014}}},
    {"a tone's end comes before a later due instant",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0}, {0.5, 0.0202, kPlanned, 0, 0, 0.0202}, {0.5, kNever, kPlanned, 0, 0, 0.5}}},
    {"input after a long rest runs at once and the ticks restart there",
     0.001,
     {{kBusy, kNever, 0.0, 0, 0, 0.0}, {kBusy, kNever, 2.5, 0, 0, 2.5}, {kBusy, kNever, kPlanned, 0, 0, 2.501}}},
    {"sixty logic frames a second",
     1.0 / 60,
     {{kBusy, kNever, 1.0, 0, 0, 1.0},
      {kBusy, kNever, kPlanned, 0, 0, 1.0 + 1.0 / 60},
      {kBusy, 1.02, kPlanned, 0, 0, 1.02},
      {kBusy, kNever, kPlanned, 0.004, 0, 1.0 + 2.0 / 60}}},
};

TEST(FrameSchedule, FramesRunAtTheirInstants) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FrameSchedule schedule(c.period);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& f = c.frames[i];
            const double planned = schedule.plan(f.due, f.toneEnd);
            const double now = std::isnan(f.wake) ? planned + f.late : f.wake;
            const double t = schedule.begin(planned, now, f.toneEnd);
            EXPECT_NEAR(t, f.expected, 1e-9);
            schedule.ran(t, t + f.blocked);
        }
    }
}

TEST(FrameSchedule, WithNothingDueItWaitsForInput) {
    FrameSchedule schedule(0.001);
    EXPECT_EQ(schedule.plan(kNever, kNever), kBusy) << "the first frame runs at once";
    schedule.ran(1.0, 1.0);
    EXPECT_EQ(schedule.plan(kNever, kNever), kNever);
    EXPECT_NEAR(schedule.plan(kBusy, kNever), 1.001, 1e-12);
}

// Skipping the ticks at rest lands on the very instants that running every tick reaches, to the
// bit: a recorded session replayed with rests must schedule its sound on the same samples.
TEST(FrameSchedule, RestingLandsOnTheTicksOfAnUnbrokenRun) {
    FrameSchedule everyTick(0.001), resting(0.001);
    everyTick.ran(0.25, 0.25);
    resting.ran(0.25, 0.25);
    double t = 0;
    for (int i = 0; i < 777; ++i) {
        t = everyTick.plan(kBusy, kNever);
        everyTick.ran(t, t);
    }
    const double jumped = resting.plan(t - 0.0004, kNever);
    EXPECT_EQ(jumped, t);
}

// The web host's catch-up: a late wake-up or input between ticks runs at the first tick at or
// after the clock's time, and the ticks after it are those of the unbroken grid, to the bit, so
// what is due later lands where an export's frames (which never wake late) have it. A tone's end
// the wake-up passed by less than the catch-up still gets its own frame.
TEST(FrameSchedule, CatchUpOnTheTicksKeepsTheGrid) {
    FrameSchedule unbroken(0.001), late(0.001);
    late.setCatchUpOnTicks(true);
    {
        FrameSchedule first(0.001);
        first.setCatchUpOnTicks(true);
        EXPECT_NEAR(first.begin(first.plan(kBusy, kNever), 3.2504), 3.251, 1e-12) << "the first frame on a whole tick";
    }
    unbroken.ran(0.25, 0.25);
    late.ran(0.25, 0.25);
    std::vector<double> ticks;
    for (int i = 0; i < 400; ++i) {
        const double t = unbroken.plan(kBusy, kNever);
        unbroken.ran(t, t);
        ticks.push_back(t);
    }
    struct Wake {
        std::string name;
        double due;      // what the host reports as due
        double toneEnd;  // the earliest tone end after the last frame
        double now;      // when it wakes
        int tick;        // the expected frame: ticks[tick], or -1 for toneEnd
    };
    const Wake wakes[] = {
        {"a timer 37 ms late", kBusy, kNever, ticks[0] + 0.0371, 38},
        {"input after a rest, between ticks", kNever, kNever, ticks[120] + 0.0004, 121},
        {"a tone's end passed by 3 ms", kBusy, ticks[150] + 0.0002, ticks[150] + 0.0032, -1},
        {"a tone's end passed by 30 ms", kBusy, ticks[170] + 0.0002, ticks[170] + 0.0302, 201},
    };
    for (const Wake& w : wakes) {
        SCOPED_TRACE(w.name);
        const double planned = late.plan(w.due == kNever ? kBusy : w.due, w.toneEnd);
        const double t = late.begin(planned, w.now, w.toneEnd);
        if (w.tick < 0) EXPECT_EQ(t, w.toneEnd);
        else EXPECT_EQ(t, ticks[static_cast<std::size_t>(w.tick)]);
        late.ran(t, t);
        // Then on along the grid, at rest, to a due instant.
        const double next = late.plan(ticks[w.tick < 0 ? 160 : static_cast<std::size_t>(w.tick) + 5] - 0.0004, kNever);
        EXPECT_EQ(next, ticks[w.tick < 0 ? 160 : static_cast<std::size_t>(w.tick) + 5]);
    }
}

}  // namespace
