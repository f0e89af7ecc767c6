// SPDX-License-Identifier: GPL-3.0-or-later
// Text: best fit, the nine alignments, truncation and the layout cache. Fixed-width metrics: at
// size s a code point is 0.55 s wide and a line 1.2 s high (ascent 0.8 s, descent 0.2 s).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts how often layout measures, to see the cache at work.
class CountingMetrics : public FixedTextMetrics {
public:
    int widths = 0;
    float width(std::string_view s, float px) override {
        ++widths;
        return FixedTextMetrics::width(s, px);
    }
};

struct TextTest : UiFixture {
    CountingMetrics metrics;

    Text& text(const std::string& s, Vec2 size) {
        Text& t = object("text", {0, 0}, size).addComponent<Text>();
        t.setText(s);
        return t;
    }
    std::vector<DrawText> drawn() {
        std::vector<DrawText> out;
        for (const DrawCommand& c : buildDrawList(*scene, host.runtime().viewport(), metrics).commands)
            if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
        return out;
    }
};

TEST_F(TextTest, BestFitPicksTheLargestWholeSizeThatFits) {
    struct Case {
        const char* name;
        Vec2 size;
        int min, max;
        int expected;
        std::size_t lines;
        const char* text = "abcd efgh";
        bool fits = true;  // what the layout says of itself (a measuring script reports the others)
    };
    const Case cases[] = {
        // One line of 9 code points is 4.95 s wide and 1.2 s high.
        {"height limits one line", {110, 24}, 10, 40, 20, 1},
        // Two lines of 4 are 2.2 s wide and 2.4 s high: 25 fits in two lines, one line stops at 22.
        {"wrapping into two lines fits a larger size", {110, 60}, 10, 40, 25, 2},
        {"never above the largest size", {1000, 1000}, 10, 40, 40, 1},
        // A truncating box lays out only what it can show (here not even one line), whatever
        // the text's length.
        {"the smallest size when nothing fits", {5, 5}, 10, 40, 10, 1, "abcd efgh", false},
        // At 40 the box would take "ab" / "abcde" / "fgh"; the word is kept whole, on a line of
        // its own, from 25 down (8 code points of 13.75).
        {"a long word makes the text smaller before it is broken", {110, 200}, 10, 40, 25, 2, "ab abcdefgh"},
        {"only at the smallest size is a word broken", {55, 200}, 10, 40, 10, 2, "abcdefghijkl"},
        // Breaking between CJK characters breaks no word.
        {"CJK lines break between characters at the largest size",
         {110, 200},
         10,
         40,
         40,
         2,
         "\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text& t = text(c.text, c.size);
        t.setBestFit(true);
        t.setResizeTextMinSize(c.min);
        t.setResizeTextMaxSize(c.max);
        const Text::Layout& l = t.layout(metrics, 1.0f);
        EXPECT_EQ(l.fontSize, c.expected);
        EXPECT_EQ(l.lines.size(), c.lines);
        EXPECT_EQ(l.fits, c.fits);
        t.object().setActive(false);
    }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    // "ab" at size 10 in a 100 x 50 box centred on the origin: 11 wide, a 12-high line with its
    // baseline 9 below the line's top. Screen = (270 + x, 585 - y).
    struct Case {
        TextAnchor anchor;
        Vec2 origin;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {220, 569}},       {TextAnchor::UpperCenter, {264.5f, 569}},
        {TextAnchor::UpperRight, {309, 569}},      {TextAnchor::MiddleLeft, {220, 588}},
        {TextAnchor::MiddleCenter, {264.5f, 588}}, {TextAnchor::MiddleRight, {309, 588}},
        {TextAnchor::LowerLeft, {220, 607}},       {TextAnchor::LowerCenter, {264.5f, 607}},
        {TextAnchor::LowerRight, {309, 607}},
    };
    Text& t = text("ab", {100, 50});
    t.setFontSize(10);
    t.setColor({1, 2, 3, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t.setAlignment(c.anchor);
        const auto lines = drawn();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].utf8, "ab");
        EXPECT_NEAR(lines[0].origin.x, c.origin.x, 1e-3);
        EXPECT_NEAR(lines[0].origin.y, c.origin.y, 1e-3);
        EXPECT_FLOAT_EQ(lines[0].pxSize, 10);
        EXPECT_EQ(lines[0].color, (Color{1, 2, 3, 255}));
    }
}

TEST_F(TextTest, OverflowModes) {
    // Three 12-high lines in a box 30 high: two fit.
    Text& t = text("one two six", {30, 30});
    t.setFontSize(10);
    EXPECT_EQ(drawn().size(), 2u);
    t.setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(drawn().size(), 3u);
    t.setHorizontalOverflow(HorizontalWrapMode::Overflow);
    const auto lines = drawn();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].utf8, "one two six");
    t.setText("");
    EXPECT_TRUE(drawn().empty());
}

TEST_F(TextTest, AStillTextIsLaidOutOnce) {
    Text& t = text("a few words to wrap here", {60, 200});
    t.setBestFit(true);
    drawn();
    const int first = metrics.widths;
    EXPECT_GT(first, 0);
    drawn();
    drawn();
    EXPECT_EQ(metrics.widths, first);
    t.setText("other words");
    drawn();
    EXPECT_GT(metrics.widths, first);
    const int second = metrics.widths;
    t.object().size.x = 80;  // the rectangle is part of the key too
    drawn();
    EXPECT_GT(metrics.widths, second);
}

// A phone's small screen asks for a smallest size in screen pixels: a text whose rectangle has
// room grows towards it (whole words, as best fit, and by a third at most), one without room
// keeps what fits, and no floor (the desktop's) changes nothing.
TEST_F(TextTest, ATooSmallTextGrowsIntoItsRectangleTowardsTheScreensSmallestSize) {
    struct Case {
        const char* name;
        Vec2 size;
        bool bestFit;
        float minPixels;
        int expected;
        bool fits = true;
    };
    const Case cases[] = {
        // "abcd efgh" at 10 is 49.5 wide and 12 high; a 110 x 24 box holds one line up to size 20,
        // a 110 x 14 box up to 11.
        {"room: it grows to the floor", {110, 24}, false, 12, 12},
        {"at most a third larger", {110, 24}, false, 30, 13},
        {"room up to 11 only: it stops where it still fits", {110, 14}, false, 13, 11},
        {"best fit already above the floor: kept", {110, 24}, true, 8, 20},
        {"no floor: the size as set", {110, 24}, false, 0, 10},
        {"no room at all: the size as set", {45, 12}, false, 30, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text& t = text("abcd efgh", c.size);
        t.setFontSize(10);
        t.setBestFit(c.bestFit);
        t.setResizeTextMinSize(10);
        t.setResizeTextMaxSize(40);
        const Text::Layout& l = t.layout(metrics, 1.0f, c.minPixels);
        EXPECT_EQ(l.fontSize, c.expected);
        EXPECT_EQ(l.fits, c.fits);
        t.object().setActive(false);
    }
}

}  // namespace
