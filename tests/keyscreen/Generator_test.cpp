// SPDX-License-Identifier: GPL-3.0-or-later
// The generator: the random range and its label, the user's text, and the culture-invariant
// upper-casing that text goes through.
#include <gtest/gtest.h>

#include <set>

#include "keyscreen/KeyFixture.h"
#include "keyscreen/UpperCase.h"

using namespace quorix;

namespace keytest {
namespace {

// Drives the key screen's generator through its sliders and input field, frame by frame, and
// compares what the receive window shows with what should have been sent. Each generator test
// calls startFree() first, since it builds the screen that the km pointer is used on afterwards.
// The last test needs no screen and checks the upper-casing function directly with UTF-8 strings.
struct Generator : KeyFixture {
    // Free mode at level 7, so that runs are short.
    void startFree() {
        VarsINI::idLesson = 0;
        startScreen();
        km->tempSlider->setValue(7);
    }
    // Splits the window into single bytes, so it suits only symbols of one byte. The set drops
    // order and repeats: "KMMK K" gives {K, M}.
    std::set<std::string> receivedSymbols() const {
        std::set<std::string> out;
        for (char c : window())
            if (c != ' ' && c != '\n') out.insert(std::string(1, c));
        return out;
    }
};

TEST_F(Generator, SendsFromTheWholeRangeStartingWithItsLastSymbol) {
    struct Case {
        int start, end;
        const char* label;
        std::set<std::string> symbols;
        // How many symbols to wait for. It grows with the range because the received set must
        // match exactly, so each symbol of the range has to turn up at least once.
        std::size_t count;
    };
    const Case cases[] = {
        {5, 5, "E-E", {"E"}, 10},
        {1, 1, "K-K", {"K"}, 10},
        {1, 2, "K-M", {"K", "M"}, 20},
        {14, 17, ".-=", {".", "J", "Z", "="}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The settings are static and outlive a screen, so every case starts from the defaults;
        // the animation override has to follow the reset.
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        startFree();
        // No case has a start above its end, so with the end placed first the start cannot push it
        // upwards.
        km->bandSlider->setValue(static_cast<float>(c.end));
        km->bandSliderStart->setValue(static_cast<float>(c.start));
        frames(1);
        EXPECT_EQ(bandText->text(), c.label);
        EXPECT_EQ(km->indexBandStart, c.start);
        EXPECT_EQ(km->indexBand, c.end);
        km->genSlider->setValue(1);
        ASSERT_TRUE(runUntilReceived(c.count, 120));
        EXPECT_EQ(receivedSymbols(), c.symbols);
        // The first symbol is not random: for the range 1 to 2 it must be M, the symbol at the end
        // position.
        EXPECT_EQ(window().substr(0, 1), std::string(BandUpdate::CoderSymbol(c.end)));
    }
}

TEST_F(Generator, RangeStartAboveTheEndDragsTheEndAlong) {
    startFree();
    km->bandSlider->setValue(5);
    km->bandSliderStart->setValue(10);
    frames(1);
    EXPECT_EQ(km->bandSlider->value(), 10);
    EXPECT_EQ(bandText->text(), "T-T");
}

TEST_F(Generator, SendsTheUsersTextAndSwitchesItselfOff) {
    struct Case {
        const char* typed;
        const char* field;
        const char* window;
    };
    // The field keeps every typed character in upper case, while the window shows only what was
    // sent: "[x]" reads "[X]" in one and "X" in the other.
    const Case cases[] = {
        {"ab c", "AB C", "AB C"},
        {"[x]", "[X]", "X"},
        {"a_b", "A_B", "AB"},
        {"e{}|\\e", "E{}|\\E", "EE"},
        // Characters without a code are passed over; a space after one still separates words.
        {"a\xD0\xB6"
         "b",
         "A\xD0\x96"
         "B",
         "AB"},
        {"a#b", "A#B", "AB"},
        {"a# b", "A# B", "A B"},
        {"#ab#", "#AB#", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        startFree();
        frames(1);
        km->inputField->setText(c.typed);
        // No frame runs between setText() and this check, so the text change itself must switch
        // the generator on.
        EXPECT_EQ(km->genSlider->value(), 1) << "auto-start";
        EXPECT_TRUE(km->isUserText);
        ASSERT_TRUE(runUntil([&] { return km->genSlider->value() == 0; }, 60)) << "text never ended";
        advance(0.5);
        EXPECT_EQ(km->inputField->text(), c.field);
        EXPECT_EQ(window(), c.window);
        EXPECT_FALSE(km->isUserText);
        EXPECT_EQ(km->tempUserText->text(), "");
    }
}

TEST_F(Generator, TextEnteredWhileATonePlaysKeepsTheRestToSend) {
    startFree();
    km->autoSlider->setValue(0);
    km->tempUserText->setText("OLD");
    frames(2);
    hold(Key::Right);
    ASSERT_TRUE(runUntil([&] { return km->isPlay; }, 1));
    release(Key::Right);
    // Arrives while isPlay is still true: the field takes the new text in capitals, but the
    // pending "OLD" must not be overwritten.
    km->inputField->setText("new");
    EXPECT_TRUE(km->isUserText);
    EXPECT_EQ(km->inputField->text(), "NEW");
    EXPECT_EQ(km->tempUserText->text(), "OLD");
}

TEST(UpperCase, IsTheSameInEveryLocale) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Capitals can't be made byte by byte: ÿ changes both its bytes (C3 BF to C5 B8), and dotless
    // i shrinks from two bytes to one.
    const Case cases[] = {
        {"ab c", "AB C"},
        {"i", "I"},                                                                // never a dotted capital I
        {"\xC4\xB1", "I"},                                                         // dotless i
        {"\xC3\xA9\xC3\xBF\xC3\x9F", "\xC3\x89\xC5\xB8\xC3\x9F"},                  // é ÿ ß -> É Ÿ ß
        {"\xC4\x85\xC5\x82\xC5\xBC\xC5\x84", "\xC4\x84\xC5\x81\xC5\xBB\xC5\x83"},  // ą ł ż ń
        {"\xD0\xB6\xD1\x91\xD1\x9E\xD2\x91", "\xD0\x96\xD0\x81\xD0\x8E\xD2\x90"},  // ж ё ў ґ
        {"\xCF\x82\xCE\xB1", "\xCE\xA3\xCE\x91"},                                  // ς α -> Σ Α
        {"\xE4\xB8\xAD 1#", "\xE4\xB8\xAD 1#"},                                    // CJK, digits and signs stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(upperInvariant(c.in), c.out);
    }
}

}  // namespace
}  // namespace keytest
