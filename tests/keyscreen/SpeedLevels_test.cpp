// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and tone levels: each level's clips and pauses, the tone slider's maximum, and the tone
// player's pitch following the tone slider.
#include <gtest/gtest.h>

#include "keyscreen/KeyFixture.h"
#include "keyscreen/SpeedLevels.h"

using namespace quorix;

namespace keytest {
namespace {

using SpeedAndTone = KeyFixture;

TEST_F(SpeedAndTone, EachLevelChoosesItsClipsAndPauses) {
    struct Case {
        int level;
        const char* shown;
        const char *dot, *dash;
        std::int32_t symbolPause, wordPause, groupPause;
    };
    const Case cases[] = {
        {1, "2\nwpm ", "t532", "t1596", 520, 520, 1500}, {2, "3\nwpm ", "t266", "t800", 250, 440, 610},
        {3, "7\nwpm", "t133d", "t400", 130, 280, 245},   {4, "10\nwpm", "t84d", "t266", 82, 180, 120},
        {5, "13\nwpm", "t66d", "t200", 56, 134, 120},    {6, "20\nwpm", "t49", "t147", 49, 49, 127},
        {7, "26\nwpm", "t33d", "t100", 35, 70, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startScreen();
        km->tempSlider->setValue(static_cast<float>(c.level));
        // Set the level even where it is the start-up's own.
        km->OnTempSliderUpdate();
        EXPECT_EQ(km->SpeedText->text(), c.shown);
        EXPECT_EQ(km->symbolPause, c.symbolPause);
        EXPECT_EQ(km->wordPause, c.wordPause);
        EXPECT_EQ(km->groupPause, c.groupPause);
        EXPECT_FLOAT_EQ(km->pitchSlider->maxValue(), c.level == 7 ? 1.940742f : 1.558244f);

        // What is played, and after which delay (past level 1's 10.4 ms request spacing, so that
        // the first request is the key's and not the creation value of the request field).
        frames(20);
        for (Key key : {Key::Right, Key::Left}) {
            host.mixer().clearLog();
            keyElements(key, 1);
            waitForDecode();
            const auto log = plays();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].clip, key == Key::Right ? c.dot : c.dash);
            EXPECT_NEAR(log[0].startTime - log[0].requestTime, c.symbolPause / 1000.0, 1e-6);
        }
    }
}

TEST_F(SpeedAndTone, ToneFactorScalesSpeedAndPausesOnceFromTheTable) {
    startScreen();
    km->tempSlider->setValue(4);
    // Moving the tone back and forth re-applies the level each time: the pauses never shrink twice.
    for (float pitch : {1.5f, 1.2f, 1.5f}) km->pitchSlider->setValue(pitch);
    EXPECT_EQ(km->SpeedText->text(), "15\nwpm");
    EXPECT_EQ(km->symbolPause, 54);
    EXPECT_EQ(km->wordPause, 120);
    EXPECT_EQ(km->groupPause, 80);
    EXPECT_EQ(km->myAudioSource->pitch(), 1.5f);
}

struct ApiLevel : KeyFixture {};

TEST_F(ApiLevel, ComesFromTheOsDescriptionAndSetsTheLevel7ToneMaximum) {
    struct Case {
        const char* os;
        std::int32_t ver;
        float max7;
    };
    const Case cases[] = {
        {"Android OS 7.0 / API-24 (NRD90M/G930F)", 24, 2.339599f},
        {"Android OS 6.0.1 / API-23 (MMB29K)", 23, 1.940742f},
        {"Linux headless", 0, 1.940742f},
        {"API-29 at the very start", 0, 1.940742f},
        {"ends too soon API-2", 0, 1.940742f},
        {"not a number API-x9", 0, 1.940742f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        host.platform().os = c.os;
        startScreen();
        EXPECT_EQ(km->ver, c.ver);
        EXPECT_EQ(km->osInfo, c.os);
        km->tempSlider->setValue(7);
        EXPECT_EQ(km->pitchSlider->maxValue(), c.max7);
        km->tempSlider->setValue(6);
        EXPECT_EQ(km->pitchSlider->maxValue(), 1.558244f);
    }
}

TEST_F(ApiLevel, FromLevel7AtTone2ToLevel6) {
    host.platform().os = "Android OS 7.0 / API-24";
    startScreen();
    km->tempSlider->setValue(7);
    km->pitchSlider->setValue(2);
    EXPECT_EQ(km->SpeedText->text(), "52\nwpm");
    km->tempSlider->setValue(6);
    // The speed is read before the lower maximum cuts the tone value back.
    EXPECT_EQ(km->SpeedText->text(), "40\nwpm");
    EXPECT_EQ(km->pitchSlider->value(), 1.558244f);
    EXPECT_EQ(km->symbolPause, 31);
    EXPECT_EQ(km->wordPause, 31);
    EXPECT_EQ(km->groupPause, 81);
    // The player sounds at the value the pauses were divided by, not at the old 2.
    EXPECT_EQ(km->myAudioSource->pitch(), 1.558244f);
    frames(2);
    host.mixer().clearLog();
    keyElements(Key::Right, 1);
    const auto log = plays();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].pitch, 1.558244f);
    EXPECT_NEAR(log[0].duration, 0.049 / 1.558244, 1e-4);
}

TEST(SpeedLevelsTable, LevelsOutsideOneToSevenHaveNoRow) {
    EXPECT_EQ(SpeedLevels::find(0), nullptr);
    EXPECT_EQ(SpeedLevels::find(8), nullptr);
    for (int level = 1; level <= SpeedLevels::kCount; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NE(SpeedLevels::find(level), nullptr);
        EXPECT_EQ(SpeedLevels::find(level)->level, level);
    }
}

}  // namespace
}  // namespace keytest
