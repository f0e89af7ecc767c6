// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture whose tests start and end with the trainer's settings at their defaults: VarsINI
// lives in process-wide variables, which one test's screens would otherwise hand on to the next;
// the app's own state is the fixture's, new for each test.
#pragma once
#include <gtest/gtest.h>

#include "state/AppState.h"
#include "state/VarsINI.h"

struct FreshSettings : ::testing::Test {
    // Handed to the screens a test builds; declared first, so that it outlives their host.
    quorix::AppState state;

    static void resetSettings() { quorix::VarsINI::resetToDefaults(); }
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};
