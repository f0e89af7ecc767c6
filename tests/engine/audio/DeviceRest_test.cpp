// SPDX-License-Identifier: GPL-3.0-or-later
// When the audio device closes at rest and opens again, over timelines of the loop's passes,
// input and the outcome of each open: it never closes while anything sounds, is held or is due
// soon, closes once rest has lasted the idle period, opens at the first input or request to sound
// after a close, and after a failed open stays closed without trying again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/DeviceRest.h"

using namespace engine;

namespace {

constexpr double kNever = DeviceRest::kNever;
constexpr double kIdle = 10.0;

struct Step {
    enum Kind { Quiet, Busy, Wake, Fails } kind;
    double at;
    double due = kNever;  // Quiet, Busy: the earliest instant anything is due
    // After the step (and the host's part): the instant the device is to close, whether wake()
    // asked for an open, and the state.
    double closeAt = kNever;
    bool opens = false;
    DeviceRest::State state = DeviceRest::State::Open;
};

struct Timeline {
    const char* name;
    bool openAtStart;
    std::vector<Step> steps;
};

using S = Step;
using St = DeviceRest::State;

const Timeline kTimelines[] = {
    {"rest from the first quiet pass, closing after the idle period",
     true,
     {{S::Busy, 0.0},
      {S::Quiet, 1.0, kNever, 11.0},
      {S::Quiet, 5.0, kNever, 11.0},
      {S::Quiet, 11.0, kNever, kNever, false, St::Closed}}},
    {"a tone or a held key ends rest; quiet again starts it afresh",
     true,
     {{S::Quiet, 0.0, kNever, 10.0}, {S::Busy, 9.9}, {S::Quiet, 10.2, kNever, 20.2}}},
    {"input ends rest without a close",
     true,
     {{S::Quiet, 0.0, kNever, 10.0}, {S::Wake, 9.0}, {S::Quiet, 9.5, kNever, 19.5}}},
    {"something due within the idle period after the close keeps the device",
     true,
     {{S::Quiet, 0.0, 15.0, kNever}, {S::Quiet, 15.0, kNever, 10.0}}},
    {"something due long after the close does not", true, {{S::Quiet, 0.0, 20.0, 10.0}, {S::Quiet, 3.0, 60.0, 10.0}}},
    {"closed: input opens again, and rest starts afresh",
     true,
     {{S::Quiet, 0.0, kNever, 10.0}, {S::Wake, 12.0, kNever, kNever, true}, {S::Quiet, 12.1, kNever, 22.1}}},
    {"a closed device stays closed through quiet passes",
     true,
     {{S::Quiet, 0.0, kNever, 10.0}, {S::Quiet, 30.0, kNever, kNever, false, St::Closed}}},
    {"a failed open stays closed, and is not tried again",
     true,
     {{S::Quiet, 0.0, kNever, 10.0},
      {S::Fails, 12.0, kNever, kNever, false, St::Failed},
      {S::Quiet, 12.1, kNever, kNever, false, St::Failed},
      {S::Wake, 40.0, kNever, kNever, false, St::Failed},
      {S::Quiet, 60.0, kNever, kNever, false, St::Failed}}},
    {"missing at start-up: never opened, never closed",
     false,
     {{S::Quiet, 0.0, kNever, kNever, false, St::Failed}, {S::Wake, 30.0, kNever, kNever, false, St::Failed}}},
};

TEST(DeviceRest, TimelinesOfTheLoop) {
    for (const Timeline& t : kTimelines) {
        SCOPED_TRACE(t.name);
        DeviceRest rest(t.openAtStart, kIdle);
        bool closed = false;
        for (const Step& s : t.steps) {
            SCOPED_TRACE("step at " + std::to_string(s.at));
            // The host's part: close when due, open when asked.
            if (!closed && rest.closeDue(s.at)) {
                rest.closed();
                closed = true;
            }
            bool opens = false;
            switch (s.kind) {
                case S::Quiet: rest.observe(s.at, true, s.due); break;
                case S::Busy: rest.observe(s.at, false, s.due); break;
                case S::Wake:
                    opens = rest.wake();
                    if (opens) {
                        rest.opened();
                        closed = false;
                    }
                    break;
                case S::Fails:
                    opens = rest.wake();
                    EXPECT_TRUE(opens);
                    rest.openFailed();
                    opens = false;
                    break;
            }
            EXPECT_EQ(opens, s.opens);
            EXPECT_EQ(rest.state(), s.state);
            EXPECT_EQ(rest.closeAt(), s.closeAt);
        }
    }
}

}  // namespace
