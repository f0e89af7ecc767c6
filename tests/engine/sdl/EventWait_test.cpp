// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's event-queue timeout: rounded up to whole milliseconds, never 0 while the instant
// is beyond the tail the host sleeps itself, and never past the instant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sdl/EventWait.h"

namespace {

TEST(EventWait, RoundsTheWaitBeforeTheTailUpToWholeMilliseconds) {
    struct Case {
        const char* name;
        double ahead;  // seconds to the instant
        int ms;
    };
    const Case cases[] = {
        {"already due", 0.0, 0},
        {"in the past", -0.5, 0},
        {"within the tail: the host sleeps it", 0.0015, 0},
        {"exactly the tail", 0.002, 0},
        {"a fraction beyond the tail waits 1 ms, not a poll", 0.0021, 1},
        {"2.5 ms ahead", 0.0025, 1},
        {"2.999 ms ahead", 0.002999, 1},
        {"3 ms ahead", 0.003, 1},
        {"3.2 ms ahead", 0.0032, 2},
        {"a 60 Hz frame", 1.0 / 60, 15},
        {"a second", 1.0, 998},
        {"capped", 5000.0, engine::kEventWaitMaxMs},
        {"nothing due", std::numeric_limits<double>::infinity(), engine::kEventWaitMaxMs},
        {"not a number", std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::eventWaitMs(c.ahead), c.ms);
    }
}

TEST(EventWait, NeverPollsBeyondTheTailAndEndsAMillisecondBeforeTheInstant) {
    // Every 10 us from the tail to 50 ms: a wait of at least 1 ms that leaves at least 1 ms.
    for (int us = 2001; us <= 50000; us += 10) {
        const double ahead = us * 1e-6;
        SCOPED_TRACE(us);
        const int ms = engine::eventWaitMs(ahead);
        EXPECT_GE(ms, 1);
        EXPECT_LE(ms * 1e-3, ahead - 0.001 + 1e-12);
    }
}

}  // namespace
