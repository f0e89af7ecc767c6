// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's start-up in free and lesson mode, the file hand-over, the options panel and the
// ways to the file manager.
#include <gtest/gtest.h>

#include "keyscreen/KeyFixture.h"

using namespace quorix;

namespace keytest {
namespace {

using Startup = KeyFixture;

// Every row starts a fresh screen with its own settings, so the expectations describe the state
// right after start-up, before any input.
TEST_F(Startup, ModeDecidesTheControlsAndTheSpeedLevel) {
    struct Case {
        const char* what;
        // Zero is free mode; in the lesson rows the value is one above the lesson number, so
        // lesson 1 is 2 and lesson 55 is 56.
        std::int32_t idLesson;
        bool koch;
        // The levels in the order start-up sets them. With Koch off, a lesson passes through 2 and
        // ends at 3, so checking the final slider value alone would miss the first step.
        std::vector<float> levelsSeen;
        float autoStart;
        bool usable;  // input field, auto-start and range sliders
        // Lesson 1 ends its range at 2, the same as its idLesson, but lesson 55 ends at 55
        // although its idLesson is 56; a plain copy of idLesson would fail the last row.
        float rangeEnd;
        const char* code;
    };
    const Case cases[] = {
        {"free, Koch on", 0, true, {5}, 1, true, 1, ""},
        {"free, Koch off", 0, false, {2}, 1, true, 1, ""},
        {"lesson 1, Koch on", 2, true, {5}, 0, false, 2, " "},
        {"lesson 1, Koch off", 2, false, {2, 3}, 0, false, 2, " "},
        {"lesson 55, Koch on", 56, true, {5}, 0, false, 55, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These settings are static and outlive a screen, so they are reset for each row; the
        // reset comes first because it would wipe the values assigned below.
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = c.idLesson;
        VarsINI::Koch = c.koch;
        // Set to true so that the later check for false proves start-up cleared it.
        VarsINI::isOn = true;
        VarsINI::volume = 0.25f;
        startScreen();
        EXPECT_EQ(levelsSeen, c.levelsSeen);
        EXPECT_EQ(km->tempSlider->value(), c.levelsSeen.back());
        EXPECT_EQ(km->autoSlider->value(), c.autoStart);
        EXPECT_EQ(km->genSlider->value(), 0);
        EXPECT_EQ(km->inputField->interactable(), c.usable);
        EXPECT_EQ(km->autoSlider->interactable(), c.usable);
        EXPECT_EQ(km->bandSlider->interactable(), c.usable);
        EXPECT_EQ(km->bandSliderStart->interactable(), c.usable);
        EXPECT_EQ(km->bandSlider->value(), c.rangeEnd);
        EXPECT_EQ(km->transmittMorze, c.code);

        EXPECT_FALSE(VarsINI::isOn);
        EXPECT_EQ(km->myAudioSource->volume(), 0.25f);
        EXPECT_EQ(window(), "");
        EXPECT_EQ(km->TextWindow->resizeTextMaxSize(), 100);
        EXPECT_FALSE(km->WaitText->enabled());
        EXPECT_FALSE(km->flasher->activeSelf());
        EXPECT_FALSE(km->inputField->placeholder()->enabled());
        EXPECT_TRUE(host.platform().neverSleep());
    }
}

// The setting has to be in place before the screen starts, since the slider is checked right after
// start-up with no frame run in between.
TEST_F(Startup, SwapIsTakenOverOnlyWhenSet) {
    for (bool swap : {false, true}) {
        SCOPED_TRACE(swap);
        VarsINI::isSwap = swap;
        startScreen();
        EXPECT_EQ(km->swapSlider->value(), swap ? 1 : 0);
    }
}

TEST_F(Startup, FileHandOverKeepsPrintableAsciiAndSetsTheFieldOnce) {
    struct Case {
        const char* what;
        std::int32_t idLesson;
        const char* file;
        std::vector<std::string> changes;  // as the field's change handlers saw them
    };
    const Case cases[] = {
        // a, b, LF, c, TAB, D, space, é, ~; the second change is the text handler upper-casing it.
        {"lesson mode", 2, "ab\nc\tD \xC3\xA9~", {"ab c D ~", "AB C D ~"}},
        {"free mode", 0, "ab\nc\tD \xC3\xA9~", {"ab c D ~", "AB C D ~"}},
        // A run of line ends and tabs, with dropped characters among them, is one space; at the
        // start and the end it separates nothing.
        {"one word per line", 0, "\r\nCQ\r\nDE\r\n\r\n\tDL1ABC\n\xC3\xA9\rK\r\n", {"CQ DE DL1ABC K"}},
        {"nothing printable", 2, "\xC3\xA9\r\n\t\xE4\xB8\xAD", {}},
    };
    // In the first row LF and TAB each become a space and the two bytes of é vanish, giving "ab c
    // D ~". The "CQ DE" row is already upper case, so the handler has nothing to alter and only
    // one change is seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = c.idLesson;
        VarsINI::isFileLoaded = true;
        VarsINI::file = c.file;
        startScreen();
        // Comparing the whole list also catches a field filled in pieces or set twice, which the
        // final text would not show.
        EXPECT_EQ(fieldChanges, c.changes);
        // This holds for the row with nothing printable too: the field never changes there, yet
        // text entry is still opened.
        EXPECT_EQ(enterClicks, 1) << "the text-entry button's action runs";
        // The lesson rows matter here, because without a hand-over a lesson leaves the field
        // unusable.
        EXPECT_TRUE(km->inputField->interactable());
        // The light-mode script clears it after this start-up.
        EXPECT_TRUE(VarsINI::isFileLoaded);
    }
}

// The text-entry button toggles: a hand-over that finds text entry open from the last visit must
// not close it.
TEST_F(Startup, FileHandOverLeavesTextEntryOpenWhateverItWas) {
    for (bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::isEnterText = openBefore;
        VarsINI::isFileLoaded = true;
        VarsINI::file = "cq";
        startScreen();
        EXPECT_TRUE(VarsINI::isEnterText);
        // The widgets follow the text-entry switch frame by frame, so the field is checked after
        // frames have run.
        frames(2);
        EXPECT_TRUE(km->inputField->interactable());
        EXPECT_EQ(km->inputField->text(), "CQ");
    }
}

// Text alone must not trigger the hand-over; the flag stays unset here.
TEST_F(Startup, NoHandOverWithoutTheFlag) {
    VarsINI::file = "left over";
    startScreen();
    EXPECT_TRUE(fieldChanges.empty());
    EXPECT_EQ(enterClicks, 0);
}

TEST_F(Startup, OptionsPanelRestartsTheScreenOnlyWhenTheTourSwitchChanged) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        VarsINI::setanimate = 0;
        startScreen();
        // A text that only this run of the screen holds, so its survival or loss tells whether the
        // screen was restarted.
        km->TextWindow->setText("marker");
        km->setOptions();
        EXPECT_TRUE(km->optionsObj->activeSelf());
        EXPECT_EQ(km->genSlider->value(), 1) << "the generator runs while the panel is open";
        EXPECT_EQ(km->temp, 0);
        // Changed while the panel is open, so that closing finds a value different from the one at
        // opening.
        if (change) VarsINI::setanimate = 1;
        km->closeOptions();
        EXPECT_FALSE(km->optionsObj->activeSelf());
        EXPECT_EQ(km->genSlider->value(), 0);
        // Closing only requests the restart; the scene is replaced in the next frame, so the
        // checks up to here still look at the old screen.
        EXPECT_EQ(host.runtime().pendingScene(), change ? "key" : "");
        frames(1);
        // A restarted screen starts with an empty window.
        EXPECT_EQ(window(), change ? "" : "marker");
    }
}

TEST_F(Startup, LoadAndSaveGoToTheFileManager) {
    struct Case {
        const char* what;
        bool save;
        const char* field;
        bool setSave;
        const char* file;
    };
    const Case cases[] = {
        {"load", false, "kept", false, ""},
        {"save with an empty field", true, "", true, ""},
        {"save keeps every character", true, "caf\xC3\xA9\tx", true, "caf\xC3\xA9\tx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        startScreen();
        // Bypasses the change handlers, which would otherwise upper-case the text before it is
        // saved.
        km->inputField->setTextWithoutNotify(c.field);
        if (c.save) km->saveFile();
        else km->loadFile();
        EXPECT_EQ(VarsINI::setSave, c.setSave);
        // Loading must not carry "kept" into the file text, while saving passes é and the tab
        // through unfiltered, unlike the hand-over into the field.
        EXPECT_EQ(VarsINI::file, c.file);
        // The switch takes effect in this frame and the key screen goes with it, so km is not used
        // afterwards.
        frames(1);
        EXPECT_EQ(host.scene()->name(), "filemanager");
        EXPECT_TRUE(host.platform().neverSleep()) << "only the way to the menu restores screen sleep";
    }
}

}  // namespace
}  // namespace keytest
