// SPDX-License-Identifier: GPL-3.0-or-later
// The keying cycle: decoding after the character pause, groups and lines, the key holder, the
// practice limit and its acknowledgement, Escape, the lamp and the text-entry widgets.
#include <gtest/gtest.h>

#include <set>

#include "keyscreen/KeyFixture.h"

using namespace quorix;

namespace keytest {
namespace {

using KeyingCycle = KeyFixture;

TEST_F(KeyingCycle, CharacterIsDecodedOnceAfterTheCharacterPause) {
    startScreen();
    frames(2);
    keyElements(Key::Right, 3);
    ASSERT_TRUE(runUntil([&] { return !playing(); }, 1));
    const auto log = plays();
    ASSERT_EQ(log.size(), 3u);
    const double silenceFrom = log.back().startTime + log.back().duration;
    ASSERT_TRUE(runUntil([&] { return !window().empty(); }, 1));
    // Level 5's character pause is 134 ms, counted from the last frame that heard the tone.
    EXPECT_NEAR(host.now() - silenceFrom, 0.134, 0.0015);
    EXPECT_EQ(window(), "S");
    EXPECT_EQ(km->symbolText->text(), "S");
    advance(1);
    EXPECT_EQ(window(), "S");
}

// At rest the loop runs only the frames in which something is due: one dot and no further input,
// and E still appears when the silence reaches the character pause, after a handful of frames.
TEST_F(KeyingCycle, AnIdleScreenWakesOnlyToDecode) {
    startScreen();
    frames(2);
    keyElements(Key::Right, 1);
    ASSERT_TRUE(runUntil([&] { return !playing(); }, 1));
    const double silenceFrom = plays().back().startTime + plays().back().duration;
    const auto framesRun = [&] { return host.runtime().time().frameCount(); };
    const std::int64_t quietFrom = framesRun();
    ASSERT_TRUE(runUntil([&] { return !window().empty(); }, 1));
    EXPECT_EQ(window(), "E");
    EXPECT_NEAR(host.now() - silenceFrom, 0.134, 0.0015);
    EXPECT_LT(framesRun() - quietFrom, 5) << "frames ran while nothing was due";
    const std::int64_t decodedAt = framesRun();
    advance(60);
    EXPECT_LT(framesRun() - decodedAt, 3) << "frames ran at rest";
    EXPECT_EQ(window(), "E");
}

TEST_F(KeyingCycle, DecodedTextOfKeyedCodes) {
    struct Case {
        const char* what;
        std::vector<std::size_t> dots;  // characters keyed, as runs of dots
        const char* window;
        const char* symbol;  // what the symbol display shows at the end
    };
    const Case cases[] = {
        {"three dots", {3}, "S", "S"},
        {"eight dots are an error", {8}, "e", "ERR"},
        // A code in no table shows no character, neither in the window nor in the display.
        {"an unknown code shows nothing", {1, 7}, "E", ""},
        {"nine dots after an error show nothing", {2, 8, 9}, "Ie", ""},
        {"a known code after an unknown one", {7, 4}, "H", "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen();
        frames(2);
        for (std::size_t n : c.dots) {
            keyElements(Key::Right, n);
            waitForDecode();
        }
        advance(0.5);
        EXPECT_EQ(window(), c.window);
        EXPECT_EQ(km->symbolText->text(), c.symbol);
        EXPECT_EQ(km->countSymbols, static_cast<std::int32_t>(std::string(c.window).size()));
    }
}

// X repeated: the range X..X or a text of X's, at level 7 to keep the runs short.
struct GroupsCase {
    const char* what;
    bool userText;
    const char* window;
};

TEST_F(KeyingCycle, GroupsOfFiveAndLinesOf25OnlyForRandomSymbols) {
    const GroupsCase cases[] = {
        {"random symbols", false, "XXXXX XXXXX XXXXX XXXXX XXXXX\nXX"},
        {"the user's text", true, "XXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    };
    for (const GroupsCase& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;
        startScreen();
        km->tempSlider->setValue(7);
        km->bandSlider->setValue(41);
        km->bandSliderStart->setValue(41);
        frames(1);
        if (c.userText) km->inputField->setText(std::string(27, 'x'));
        else km->genSlider->setValue(1);
        ASSERT_TRUE(runUntilReceived(27, 120));
        EXPECT_EQ(window(), c.window);
    }
}

TEST_F(KeyingCycle, KeyHolderMovesDownFromThe150thCharacter) {
    VarsINI::idLesson = 0;
    startScreen();
    km->tempSlider->setValue(7);
    km->bandSlider->setValue(5);
    km->bandSliderStart->setValue(5);
    frames(1);
    km->genSlider->setValue(1);
    // Each line after the 150th moves the target 50 down; the holder follows by 5 per character.
    const struct {
        std::size_t received;
        float y;
    } steps[] = {{125, 0}, {149, 0}, {150, -5}, {151, -10}, {159, -50}, {174, -50}, {175, -55}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.received);
        ASSERT_TRUE(runUntilReceived(s.received, 120));
        EXPECT_EQ(km->keyTransfor->localPosition.y, s.y);
    }
}

TEST_F(KeyingCycle, PracticeLimitStopsTheKeyUntilTheBreakIsAcknowledged) {
    struct Case {
        const char* what;
        bool koch;
        std::int32_t countBefore;  // before one more character is keyed
        double windowAge;          // seconds since the window was last empty
        bool full;
    };
    const Case cases[] = {
        {"Koch on, the 700th character", true, 699, 0, true},   {"Koch on, the 699th character", true, 698, 0, false},
        {"Koch off, the 100th character", false, 99, 0, true},  {"Koch off, the 99th character", false, 98, 0, false},
        {"Koch on, five minutes", true, 0, 300.5, true},        {"Koch off, five minutes", false, 0, 300.5, true},
        {"Koch on, under five minutes", true, 0, 299.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::Koch = c.koch;
        startScreen();
        km->TextWindow->setText("K");
        frames(2);
        km->countSymbols = c.countBefore;
        keyElements(Key::Right, 1);
        waitForDecode();
        ASSERT_EQ(km->countSymbols, c.countBefore + 1);
        if (c.windowAge > 0) km->genStart = static_cast<float>(host.now() - c.windowAge);
        advance(0.05);

        const std::size_t before = plays().size();
        hold(Key::Right);
        frames(1);
        EXPECT_EQ(km->full, c.full);
        EXPECT_EQ(km->WaitText->enabled(), c.full);
        if (c.full) {
            EXPECT_EQ(plays().size(), before);
            EXPECT_EQ(km->countSymbols, 0);
            // Holding on acknowledges: the window is emptied and keying resumes.
            ASSERT_TRUE(runUntil([&] { return plays().size() > before; }, 0.1));
            EXPECT_EQ(window(), "");
            EXPECT_FALSE(km->WaitText->enabled());
            EXPECT_FALSE(km->full);
        } else {
            EXPECT_EQ(plays().size(), before + 1);
        }
        release(Key::Right);
        frames(1);
    }
}

// The generator hits the limit inside a character: after the break that character is sent again
// in full, its first elements are not decoded as a character of their own, and the break does not
// freeze the screen with the character pause.
TEST_F(KeyingCycle, PracticeLimitInsideACharacterLosesNothing) {
    struct Case {
        const char* what;
        const char* text;   // the user's text, or empty for the range A..A
        bool byTime;        // the five-minute limit, else the count of characters
        const char* after;  // the window once two characters followed the break
    };
    const Case cases[] = {
        {"random A..A, the 100th character", "", false, "AA"},
        {"random A..A, five minutes", "", true, "AA"},
        {"text, five minutes inside B", "abcd", true, "BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::Koch = false;
        VarsINI::idLesson = 0;
        startScreen();
        km->tempSlider->setValue(1);  // long pauses: a frozen frame would show
        km->bandSlider->setValue(8);
        km->bandSliderStart->setValue(8);
        frames(1);
        if (*c.text) km->inputField->setText(c.text);
        else km->genSlider->setValue(1);
        ASSERT_TRUE(runUntilReceived(1, 60));
        if (!c.byTime) km->countSymbols = 99;
        // The second character's first element is keyed; the limit falls on its second.
        ASSERT_TRUE(runUntil([&] { return km->symbol.size() == 1; }, 60));
        if (c.byTime) km->genStart = static_cast<float>(host.now() - 300.2);
        ASSERT_TRUE(runUntil([&] { return km->full; }, 60));
        const std::string before = window();

        // The break: frames keep their pace, and nothing is decoded from the cut character.
        const double t0 = host.now();
        frames(50);
        EXPECT_LT(host.now() - t0, 0.2) << "the break blocks the frames";
        advance(4);  // past the cut character's last tone and the character pause
        EXPECT_EQ(window(), before);
        if (*c.text) {
            EXPECT_EQ(km->tempUserText->text().substr(0, 1), "B");
        }

        hold(Key::Right);
        frames(2);
        release(Key::Right);
        if (!c.byTime) {
            // The count's break keeps the window: follow what comes after it.
            ASSERT_TRUE(runUntil([&] { return window().empty(); }, 1));
        }
        ASSERT_TRUE(runUntilReceived(2, 60));
        EXPECT_EQ(window(), c.after);
    }
}

TEST_F(KeyingCycle, EscapeLeavesForTheMenu) {
    struct Case {
        std::int32_t idLesson, after;
    };
    const Case cases[] = {{0, 2}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idLesson);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = c.idLesson;
        VarsINI::isEnterText = true;
        startScreen();
        frames(1);
        EXPECT_TRUE(host.platform().neverSleep());
        hold(Key::Escape);
        frames(1);
        release(Key::Escape);
        EXPECT_EQ(host.scene()->name(), "MenuScene");
        EXPECT_EQ(VarsINI::idLesson, c.after);
        EXPECT_TRUE(VarsINI::showInterstitial);
        EXPECT_FALSE(VarsINI::isEnterText);
        EXPECT_FALSE(host.platform().neverSleep());
    }
}

TEST_F(KeyingCycle, LampFollowsTheSoundingToneInLightMode) {
    startScreen();
    VarsINI::isOn = true;
    frames(2);
    hold(Key::Right);
    ASSERT_TRUE(runUntil([&] { return !plays().empty(); }, 1));
    release(Key::Right);
    const auto tone = plays()[0];
    // Dark through the start delay, lit once the tone sounds, dark again when it ends.
    ASSERT_TRUE(runUntil([&] { return km->flasher->activeSelf(); }, 1));
    EXPECT_GE(host.now(), tone.startTime);
    EXPECT_LT(host.now(), tone.startTime + 0.002);
    ASSERT_TRUE(runUntil([&] { return !km->flasher->activeSelf(); }, 1));
    EXPECT_NEAR(host.now(), tone.startTime + tone.duration, 0.002);
}

TEST_F(KeyingCycle, TextEntryWidgetsFollowTheTextEntrySwitch) {
    VarsINI::idLesson = 0;
    startScreen();
    frames(1);
    EXPECT_FALSE(km->inputField->interactable());
    EXPECT_FALSE(km->inputField->enabled());
    EXPECT_FALSE(km->inputField->textComponent()->enabled());
    EXPECT_EQ(km->ButtonT->color(), (engine::Color{0, 0, 0, 140}));
    VarsINI::isEnterText = true;
    frames(1);
    EXPECT_TRUE(km->inputField->interactable());
    EXPECT_TRUE(km->inputField->enabled());
    EXPECT_TRUE(km->inputField->placeholder()->enabled());
    EXPECT_TRUE(km->inputField->textComponent()->enabled());
    EXPECT_EQ(km->ButtonT->color(), (engine::Color{0, 0, 0, 255}));
}

TEST_F(KeyingCycle, TourSwitchOffClosesTheTipPanelAndStopsTheGenerator) {
    struct Case {
        std::int32_t setanimate;
        bool tipShown;
        float generator;
    };
    const Case cases[] = {{0, false, 0}, {1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setanimate);
        VarsINI::setanimate = c.setanimate;
        startScreen();
        km->genSlider->setValue(1);
        frames(1);
        EXPECT_EQ(km->TipObj->activeSelf(), c.tipShown);
        EXPECT_EQ(km->genSlider->value(), c.generator);
    }
}

}  // namespace
}  // namespace keytest
