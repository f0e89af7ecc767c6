// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered settings: read once at start where stored (defaults otherwise, values out of
// range ignored), written when they change, not when a screen merely starts.
#include "practice/RememberedSettings.h"

#include <gtest/gtest.h>

#include "engine/headless/HeadlessHost.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "practice/PracticeVars.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;

namespace {

using practice::RememberedKeys;

struct Remembered : FreshSettings {
    engine::HeadlessHost host;
    engine::Preferences& prefs() { return host.preferences(); }
};

TEST_F(Remembered, AFirstStartKeepsTheScreensDefaults) {
    practice::loadRemembered(prefs(), state.practice);
    EXPECT_EQ(VarsINI::idLesson, 2);
    EXPECT_TRUE(VarsINI::Koch);
    EXPECT_EQ(VarsINI::volume, 0.7f);
    EXPECT_EQ(VarsINI::wordK, 1.0f);
    EXPECT_EQ(VarsINI::groupK, 1.0f);
    EXPECT_EQ(state.practice.runMinutes, 1);
}

TEST_F(Remembered, StoredValuesComeBackExactlyAndOutOfRangeOnesAreIgnored) {
    const struct {
        const char* name;
        int lesson, koch, minutes;
        float volume, wordK, groupK;
        int wantLesson;
        bool wantKoch;
        int wantMinutes;
        float wantVolume, wantWordK, wantGroupK;
    } cases[] = {
        {"in range", 17, 0, 4, 0.35f, 1.3f, 2.7f, 17, false, 4, 0.35f, 1.3f, 2.7f},
        {"out of range", 99, 7, 9, 1.5f, -1.0f, 0.0f, 2, true, 1, 0.7f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VarsINI::resetToDefaults();
        state.practice = {};
        prefs().setInt(RememberedKeys::lesson, c.lesson);
        prefs().setInt(RememberedKeys::koch, c.koch);
        prefs().setInt(RememberedKeys::copyMinutes, c.minutes);
        prefs().setFloat(RememberedKeys::volume, c.volume);
        prefs().setFloat(RememberedKeys::wordK, c.wordK);
        prefs().setFloat(RememberedKeys::groupK, c.groupK);
        practice::loadRemembered(engine::Preferences(prefs().path()), state.practice);
        EXPECT_EQ(VarsINI::idLesson, c.wantLesson);
        EXPECT_EQ(VarsINI::Koch, c.wantKoch);
        EXPECT_EQ(state.practice.runMinutes, c.wantMinutes);
        EXPECT_EQ(VarsINI::volume, c.wantVolume);
        EXPECT_EQ(VarsINI::wordK, c.wantWordK);
        EXPECT_EQ(VarsINI::groupK, c.wantGroupK);
    }
}

TEST_F(Remembered, TheKeeperStoresChangesButNotWhatItFoundAtTheStart) {
    VarsINI::idLesson = 2;  // as the key screen's way back leaves free mode
    host.registerScene(
        "s", [this](engine::Scene& s) { s.createObject("o").addComponent<practice::SettingsKeeper>(state.practice); });
    ASSERT_TRUE(host.loadScene("s"));
    host.step();
    EXPECT_FALSE(prefs().hasKey(RememberedKeys::lesson));
    VarsINI::idLesson = 9;
    VarsINI::wordK = 1.7f;
    state.practice.runMinutes = 3;
    host.step();
    const engine::Preferences reread(prefs().path());
    EXPECT_EQ(reread.getInt(RememberedKeys::lesson), 9);
    EXPECT_EQ(reread.getFloat(RememberedKeys::wordK), 1.7f);
    EXPECT_EQ(reread.getInt(RememberedKeys::copyMinutes), 3);
    EXPECT_FALSE(reread.hasKey(RememberedKeys::volume));
    VarsINI::idLesson = 0;  // free mode is not a lesson to come back to
    host.step();
    EXPECT_EQ(engine::Preferences(prefs().path()).getInt(RememberedKeys::lesson), 9);
}

TEST_F(Remembered, TheBandConditionsComeBackAsChosenAndBadValuesAreIgnored) {
    host.registerScene(
        "s", [this](engine::Scene& s) { s.createObject("o").addComponent<practice::SettingsKeeper>(state.practice); });
    ASSERT_TRUE(host.loadScene("s"));
    host.step();
    quorix::BandChoice chosen;
    chosen.noise = chosen.qrm = true;
    chosen.snrDb = -4;
    chosen.qrmDb = 12;
    chosen.qrmOffsetHz = -300;
    state.practice.band = chosen;
    host.step();
    EXPECT_FALSE(engine::Preferences(prefs().path()).hasKey(RememberedKeys::bandQsbRate)) << "unchanged, not stored";
    state.practice.band = {};
    practice::loadRemembered(engine::Preferences(prefs().path()), state.practice);
    EXPECT_TRUE(state.practice.band == chosen) << quorix::describeBand(state.practice.band);

    prefs().setFloat(RememberedKeys::bandSnr, 99);
    prefs().setInt(RememberedKeys::bandQsb, 3);
    prefs().setFloat(RememberedKeys::bandQrmOffset, 5000);
    state.practice.band = {};
    practice::loadRemembered(engine::Preferences(prefs().path()), state.practice);
    EXPECT_TRUE(state.practice.band.noise);
    EXPECT_EQ(state.practice.band.snrDb, quorix::BandChoice{}.snrDb);
    EXPECT_FALSE(state.practice.band.qsb);
    EXPECT_EQ(state.practice.band.qrmOffsetHz, quorix::BandChoice{}.qrmOffsetHz);
}

}  // namespace
