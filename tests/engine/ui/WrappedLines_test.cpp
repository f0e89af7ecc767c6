// SPDX-License-Identifier: GPL-3.0-or-later
// An editor's wrapped lines: after any edit the kept lines equal a layout from scratch, and an
// edit re-wraps only the lines around it, also when a letter new to the text is learned at the
// next draw. Lines are 110 wide at size 20; before anything is learned a code point is 0.55 em.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/ui/WrappedLines.h"

using namespace engine;

namespace {

constexpr float kWidth = 110, kSize = 20;

// Widths that are exact in binary, so that sums do not depend on their order: narrow 'i' and
// spaces, wide 'W' and CJK, everything else half an em.
class ProportionalMetrics : public FixedTextMetrics {
public:
    float width(std::string_view s, float px) override {
        float em = 0;
        for (std::size_t i = 0; i < s.size();) {
            const char32_t cp = utf8::decode(s, i);
            em += cp == 'i' || cp == ' ' ? 0.25f : cp == 'W' || cp >= 0x3000 ? 1.0f : 0.5f;
        }
        return em * px;
    }
};

// A text and its wrapped lines, edited and drawn the way an input field does it.
struct Editor {
    std::string text;
    WrappedLines wrapped;

    void set(std::string t) {
        text = std::move(t);
        wrapped.relayout(text, kWidth, kSize);
    }
    // Bytes [from, to) become `insert`.
    void edit(std::size_t from, std::size_t to, const std::string& insert) {
        const std::size_t first = wrapped.firstLineToRewrap(text, from);
        text.replace(from, to - from, insert);
        wrapped.edited(text, first, from, to, from + insert.size());
    }
    // A draw: the advances are learned from the metrics, as many passes as a field takes.
    void draw(TextMetrics& metrics) {
        for (int pass = 0; pass < 4; ++pass)
            if (!wrapped.learn(text, metrics, kSize, kWidth, kSize)) break;
        wrapped.learned();
    }
    std::vector<TextLine> full(TextMetrics& metrics) const { return layoutText(text, kWidth, kSize, metrics); }
};

std::size_t codePointStart(const std::string& t, std::size_t i) {
    i %= t.size() + 1;
    while (i > 0 && i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    return i;
}

TEST(WrappedLines, RandomEditsLeaveTheLayoutOfAFullRelayout) {
    // Mixed text, with fixed widths (nothing drawn yet) and with proportional ones learned from a
    // first draw.
    const std::vector<std::string> pieces = {"a",
                                             "bb ",
                                             " ",
                                             "\n",
                                             "日本",
                                             "。",
                                             "ж",
                                             "\U0001F600",
                                             "i",
                                             "W",
                                             "WWWWWWWWWWWWW",
                                             "longwordwithoutspaces",
                                             "two words ",
                                             "  ",
                                             "ii iii",
                                             "i W",
                                             "i "};
    FixedTextMetrics fixed;
    ProportionalMetrics proportional;
    for (TextMetrics* metrics : {static_cast<TextMetrics*>(&fixed), static_cast<TextMetrics*>(&proportional)}) {
        SCOPED_TRACE(metrics == &fixed ? "fixed" : "proportional");
        Editor e;
        std::mt19937 rng(7);
        std::string seed;
        for (const std::string& p : pieces) seed += p;  // every code point is met before editing
        for (int i = 0; i < 200; ++i) seed += pieces[rng() % pieces.size()];
        e.set(seed);
        if (metrics == &proportional) e.draw(proportional);
        ASSERT_EQ(e.wrapped.lines(), e.full(*metrics));
        for (int round = 0; round < 600; ++round) {
            SCOPED_TRACE(round);
            std::size_t a = codePointStart(e.text, rng()), b = rng() % 3 == 0 ? codePointStart(e.text, rng()) : a;
            if (a > b) std::swap(a, b);
            std::string insert;
            for (int n = static_cast<int>(rng() % 3); n >= 0 && rng() % 3 != 0; --n)
                insert += pieces[rng() % pieces.size()];
            if (a == b && insert.empty()) b = b < e.text.size() ? utf8::next(e.text, b) : b;
            e.edit(a, b, insert);
            ASSERT_EQ(e.wrapped.lines(), e.full(*metrics));
        }
    }
}

TEST(WrappedLines, ShorteningABrokenWordCanPullItUpTwoLines) {
    // "i WWWWWW" at 110 wide: "i " | "WWWWW" | "W" (a W is 20, i and space 5). Without its last
    // W the word is 100 wide and fits after "i ": the break two lines above the edit goes.
    ProportionalMetrics proportional;
    Editor e;
    e.set("i WWWWWW");
    e.draw(proportional);
    ASSERT_EQ(e.wrapped.lines().size(), 3u);
    e.edit(e.text.size() - 1, e.text.size(), "");
    EXPECT_EQ(e.wrapped.lines(), layoutText("i WWWWW", kWidth, kSize, proportional));
    EXPECT_EQ(e.wrapped.lines().size(), 1u);
}

// One paragraph of some thousands of lines, as a loaded text with its line breaks dropped: words
// of one to nine narrow, wide and middling letters, learned from a first draw.
struct LongParagraph : ::testing::Test {
    ProportionalMetrics metrics;
    std::string paragraph;
    Editor e;

    void SetUp() override {
        std::mt19937 rng(11);
        const std::string letters = "aiWbc";
        for (int word = 0; word < 4000; ++word) {
            if (word > 0) paragraph += ' ';
            for (int n = 1 + static_cast<int>(rng() % 9); n > 0; --n) paragraph += letters[rng() % letters.size()];
        }
        e.set(paragraph);
        e.draw(metrics);
    }
    void edit(std::size_t from, std::size_t to, const std::string& insert) {
        e.edit(from, to, insert);
        e.draw(metrics);
    }
};

TEST_F(LongParagraph, EditsAnywhereLeaveTheLayoutOfAFullRelayout) {
    const std::vector<TextLine> lines = e.wrapped.lines();
    ASSERT_EQ(lines, layoutText(paragraph, kWidth, kSize, metrics));
    const std::size_t mid = lines.size() / 2, n = paragraph.size();
    const auto in = [&](std::size_t line, std::size_t column) {
        return std::min(lines[line].begin + column, lines[line].end);
    };
    struct Case {
        const char* name;
        std::size_t from, to;
        std::string insert;
    };
    const Case cases[] = {
        {"a letter inside a word", in(mid, 1), in(mid, 1), "a"},
        {"a space splitting a word", in(mid, 1), in(mid, 1), " "},
        {"a word wider than a line", in(mid, 1), in(mid, 1), " WWWWWWWWW "},
        {"a letter the text did not hold", in(mid, 1), in(mid, 1), "\u0436"},
        {"a line break", in(mid, 1), in(mid, 1), "\n"},
        {"backspace at a line start", lines[mid].begin - 1, lines[mid].begin, ""},
        {"deleting across a line end", in(mid, 1), in(mid + 1, 1), ""},
        {"deleting whole lines", lines[mid].begin, lines[mid + 5].begin, ""},
        {"replacing across two line ends", in(mid, 1), in(mid + 2, 1), "iii WW a"},
        {"inserting at the start", 0, 0, "Wa "},
        {"deleting at the start", 0, 3, ""},
        {"inserting at the end", n, n, " ab"},
        {"deleting at the end", n - 3, n, ""},
        {"replacing from the middle to the end", in(mid, 1), n, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.set(paragraph);
        e.draw(metrics);
        edit(c.from, c.to, c.insert);
        std::string expected = paragraph;
        expected.replace(c.from, c.to - c.from, c.insert);
        ASSERT_EQ(e.text, expected);
        EXPECT_EQ(e.wrapped.lines(), layoutText(expected, kWidth, kSize, metrics));
    }
}

TEST_F(LongParagraph, AnEditReWrapsOnlyTheLinesAroundIt) {
    const std::size_t total = e.wrapped.lines().size();
    ASSERT_GT(total, 2000u);
    const std::size_t mid = e.wrapped.lines()[total / 2].begin + 1;
    struct Case {
        const char* name;
        std::size_t from, to;
        std::string insert;
    };
    // The letter new to the text is re-wrapped again once the draw has learned its advance.
    const Case cases[] = {
        {"typing a letter", mid, mid, "W"},
        {"deleting a letter", mid, mid + 1, ""},
        {"pasting a few lines", mid, mid, " aaaa bbbb cccc iiii WWWW aaaa "},
        {"typing a letter the text did not hold", mid, mid, "\u0436"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit(c.from, c.to, c.insert);
        EXPECT_LE(e.wrapped.rewrapped(), 8u);
        EXPECT_EQ(e.wrapped.lines(), layoutText(e.text, kWidth, kSize, metrics));
    }
}

}  // namespace
