// SPDX-License-Identifier: GPL-3.0-or-later
// The key's actuation: where a touch counts, swapping sides, and what a held key may add.
#include <gtest/gtest.h>

#include "keyscreen/KeyFixture.h"

using namespace quorix;

namespace keytest {
namespace {

using Actuation = KeyFixture;

// Level 5 (the Koch start level) plays t66d for a dot and t200 for a dash.
TEST_F(Actuation, TouchCountsOnlyInsideTheBandAndAwayFromThePivotLine) {
    struct Case {
        const char* what;
        Vec2 px;
        const char* element;
        const char* clip;
    };
    const Case cases[] = {
        {"on the band's top edge, y = -9", {200, kBandTop}, "", ""},
        {"on the band's bottom edge, y = -13", {200, kBandBottom}, "", ""},
        {"just inside the top edge", {200, kBandTop + 1}, "-", "t200"},
        {"left of the pivot", {200, kBandMiddle}, "-", "t200"},
        {"right of the pivot", {340, kBandMiddle}, ".", "t66d"},
        {"straight below the pivot", {kPivotX, kBandMiddle}, "", ""},
        {"above the band", {200, 900}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startScreen();
        frames(2);
        // As after any earlier call: the creation value 0 would read as a dash request.
        km->angle = 90;
        host.mixer().clearLog();
        touch(c.px);
        frames(5);
        EXPECT_EQ(km->symbol, c.element);
        const auto log = plays();
        if (*c.clip) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].clip, c.clip);
        } else {
            EXPECT_TRUE(log.empty());
        }
        lift(c.px);
        frames(1);
    }
}

TEST_F(Actuation, SwapExchangesTheKeysSidesButNotTheGeneratorsTones) {
    struct Case {
        Key key;
        const char* clip;
        const char* element;
        float tilt;
    };
    const Case cases[] = {
        {Key::Right, "t200", "-", -1},
        {Key::Left, "t66d", ".", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::keyName(c.key));
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::isSwap = true;
        startScreen();
        EXPECT_EQ(km->swapSlider->value(), 1);
        frames(2);
        host.mixer().clearLog();
        hold(c.key);
        frames(3);
        release(c.key);
        ASSERT_EQ(plays().size(), 1u);
        EXPECT_EQ(plays()[0].clip, c.clip);
        EXPECT_EQ(km->symbol, c.element);
        EXPECT_EQ(km->object().localEulerAngles.z, c.tilt);
    }
}

TEST_F(Actuation, GeneratedDashStaysTheDashToneWhenSwapped) {
    VarsINI::isSwap = true;
    VarsINI::idLesson = 0;
    startScreen();
    // Only T (a single dash) in the range.
    km->bandSlider->setValue(10);
    km->bandSliderStart->setValue(10);
    frames(1);
    host.mixer().clearLog();
    km->genSlider->setValue(1);
    frames(1);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "t200");
    EXPECT_EQ(km->symbol, "-");
    EXPECT_EQ(km->object().localEulerAngles.z, -1);
}

TEST_F(Actuation, HeldKeyAddsNothingWhileItsToneSounds) {
    startScreen();
    frames(200);
    host.mixer().clearLog();
    hold(Key::Right);
    advance(0.2);
    release(Key::Right);
    // 56 ms delay + 66 ms tone, then the next dot is asked for the moment the first ends.
    const auto log = plays();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(log[0].startTime - log[0].requestTime, 0.056, 1e-6);
    EXPECT_NEAR(log[1].requestTime, log[0].startTime + log[0].duration, 1e-6);
    EXPECT_EQ(km->symbol, "..");

    // And in the sound itself: two 66 ms dots 56 ms apart.
    advance(0.1);
    const auto spans = toneSpans();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].first, log[0].startTime, 0.0005);
    for (const auto& [from, to] : spans) EXPECT_NEAR(to - from, 0.066, 0.0005);
    EXPECT_NEAR(spans[1].first - spans[0].second, 0.056, 0.0005);
}

TEST_F(Actuation, CodeDisplayStopsAtNineElements) {
    startScreen();
    frames(2);
    keyElements(Key::Right, 10);
    EXPECT_EQ(km->symbol, "..........");
    EXPECT_EQ(km->morzeText->text(), ".........");
}

}  // namespace
}  // namespace keytest
