// SPDX-License-Identifier: GPL-3.0-or-later
// The "Band and key" page as a user meets it: reached from the options page and back, its
// controls showing the remembered conditions and writing the learner's changes into them.
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menu/MenuFixture.h"
#include "practice/RememberedSettings.h"

using namespace quorix;

namespace menutest {
namespace {

using practice::RememberedKeys;

struct BandKeyPage : MenuFixture {};

TEST_F(BandKeyPage, TheControlsShowTheConditionsAndWriteWhatTheLearnerChanges) {
    VarsINI::setanimate = 0;
    state.practice.band.noise = true;
    state.practice.band.snrDb = 4;
    makeHost(10);
    host->preferences().setInt("setAnimate", 0);
    startMenu();
    press(*host, "OptionsButton");
    press(*host, "BandKeyButton");
    EXPECT_TRUE(object(*host, "bandkey").activeInHierarchy());
    EXPECT_FALSE(object(*host, "options").activeInHierarchy());
    EXPECT_TRUE(widget<engine::Toggle>(*host, "NoiseToggle").isOn());
    EXPECT_EQ(widget<engine::Slider>(*host, "Snr").value(), 4);
    EXPECT_EQ(text("SnrValue").text(), "4");
    EXPECT_FALSE(widget<engine::Toggle>(*host, "QrmToggle").isOn());

    press(*host, "Qrm");
    widget<engine::Slider>(*host, "Snr").setValue(-3.2f);  // snapped to whole decibels
    widget<engine::Slider>(*host, "QrmOffset").setValue(-212);
    host->step();
    EXPECT_TRUE(state.practice.band.qrm);
    EXPECT_EQ(state.practice.band.snrDb, -3);
    EXPECT_EQ(text("SnrValue").text(), "\u22123");
    EXPECT_EQ(state.practice.band.qrmOffsetHz, -210);
    const engine::Preferences reread(host->preferences().path());
    EXPECT_EQ(reread.getInt(RememberedKeys::bandQrm), 1);
    EXPECT_EQ(reread.getFloat(RememberedKeys::bandSnr), -3.0f);

    press(*host, "BandKeyBack");
    EXPECT_FALSE(object(*host, "bandkey").activeInHierarchy());
    EXPECT_TRUE(object(*host, "options").activeInHierarchy());
}

// Escape leaves the page as its back button does, and no further: held on, it does not quit from
// the options page; while a key is being bound it only ends the binding.
TEST_F(BandKeyPage, EscapeGoesBackToTheOptionsPage) {
    VarsINI::setanimate = 0;
    makeHost(10);
    host->preferences().setInt("setAnimate", 0);
    startMenu();
    press(*host, "OptionsButton");
    press(*host, "BandKeyButton");
    press(*host, "DitKeyButton");
    host->keyDown(engine::Key::Escape);
    host->step(3);
    host->keyUp(engine::Key::Escape);
    host->step();
    EXPECT_TRUE(object(*host, "bandkey").activeInHierarchy()) << "the Escape ended the binding only";

    host->keyDown(engine::Key::Escape);
    host->step(5);
    EXPECT_FALSE(object(*host, "bandkey").activeInHierarchy());
    EXPECT_TRUE(object(*host, "options").activeInHierarchy());
    EXPECT_FALSE(host->platform().quitRequested());
    host->keyUp(engine::Key::Escape);
    host->step();

    // The options page's own Escape is as before.
    host->keyDown(engine::Key::Escape);
    host->step();
    EXPECT_TRUE(host->platform().quitRequested());
}

}  // namespace
}  // namespace menutest
