// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the app state's start-of-process values and of the test-only reset.
#include "state/VarsINI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

using namespace quorix;

namespace {

static_assert(std::is_same_v<decltype(VarsINI::idLesson), std::int32_t>);
static_assert(std::is_same_v<decltype(VarsINI::setanimate), std::int32_t>);
static_assert(std::is_same_v<decltype(VarsINI::volume), float>);
static_assert(std::is_same_v<decltype(VarsINI::file), std::string>);

struct Snapshot {
    bool showInterstitial;
    std::int32_t idLesson;
    bool isSwap;
    bool isOn;
    bool isEnterText;
    float wordK;
    float groupK;
    float volume;
    bool Koch;
    std::int32_t setanimate;
    bool isFileLoaded;
    bool setSave;
    std::string file;
};

Snapshot takeSnapshot() {
    return {VarsINI::showInterstitial,
            VarsINI::idLesson,
            VarsINI::isSwap,
            VarsINI::isOn,
            VarsINI::isEnterText,
            VarsINI::wordK,
            VarsINI::groupK,
            VarsINI::volume,
            VarsINI::Koch,
            VarsINI::setanimate,
            VarsINI::isFileLoaded,
            VarsINI::setSave,
            VarsINI::file};
}

// Taken during static initialisation, before any test can write to the record.
const Snapshot atProcessStart = takeSnapshot();

void expectDefaults(const Snapshot& s) {
    EXPECT_FALSE(s.showInterstitial);
    EXPECT_EQ(s.idLesson, 2);  // lesson 1
    EXPECT_FALSE(s.isSwap);
    EXPECT_FALSE(s.isOn);
    EXPECT_FALSE(s.isEnterText);
    EXPECT_EQ(s.wordK, 1.0f);
    EXPECT_EQ(s.groupK, 1.0f);
    EXPECT_EQ(s.volume, 0.7f);  // exact: the single-precision value nearest 0.7
    EXPECT_TRUE(s.Koch);
    EXPECT_EQ(s.setanimate, 1);
    EXPECT_FALSE(s.isFileLoaded);
    EXPECT_FALSE(s.setSave);
    EXPECT_TRUE(s.file.empty());
}

TEST(VarsINI, FreshProcessHoldsTheDefaults) { expectDefaults(atProcessStart); }

TEST(VarsINI, ResetToDefaultsRestoresEveryField) {
    VarsINI::showInterstitial = true;
    VarsINI::idLesson = 0;
    VarsINI::isSwap = true;
    VarsINI::isOn = true;
    VarsINI::isEnterText = true;
    VarsINI::wordK = 3.5f;
    VarsINI::groupK = 0.25f;
    VarsINI::volume = 0.0f;
    VarsINI::Koch = false;
    VarsINI::setanimate = 0;
    VarsINI::isFileLoaded = true;
    VarsINI::setSave = true;
    VarsINI::file = "CQ CQ DE TEST";

    VarsINI::resetToDefaults();

    expectDefaults(takeSnapshot());
}

}  // namespace
