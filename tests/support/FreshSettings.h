// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture whose tests start and end with the trainer's settings at their defaults: they live in
// process-wide variables, which one test's screens would otherwise hand on to the next.
#pragma once
#include <gtest/gtest.h>

#include "practice/PracticeVars.h"
#include "state/VarsINI.h"

struct FreshSettings : ::testing::Test {
    static void resetSettings() {
        quorix::VarsINI::resetToDefaults();
        quorix::PracticeVars::resetToDefaults();
    }
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};
