// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaking with fixed-width metrics: every code point is 0.55 em, so at 20 px each one is
// 11 px wide and widths below are counts of code points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/core/Utf8.h"

using namespace engine;

namespace {

constexpr float kPx = 20;
constexpr float kCell = 11;  // one code point at kPx

std::vector<std::string> wrap(const std::string& text, float cells) {
    FixedTextMetrics m;
    std::vector<std::string> out;
    for (const TextLine& l : layoutText(text, cells < 0 ? kNoWrap : cells * kCell, kPx, m))
        out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    float cells;  // negative: no wrapping
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesAsExpected) {
    const WrapCase cases[] = {
        {"empty text is one empty line", "", 10, {""}},
        {"newlines only, no width", "ab\ncd", -1, {"ab", "cd"}},
        {"a trailing newline opens an empty last line", "ab\n", -1, {"ab", ""}},
        {"CRLF counts as one break", "ab\r\ncd", -1, {"ab", "cd"}},
        {"blank lines are kept", "a\n\nb", 10, {"a", "", "b"}},
        {"wraps at spaces", "one two three", 7, {"one two", "three"}},
        {"trailing spaces do not count for fit", "abc   def", 3, {"abc", "def"}},
        {"a word exactly as wide as the line fits", "abcd efgh", 4, {"abcd", "efgh"}},
        {"leading spaces of a paragraph are drawn", "  ab cd", 5, {"  ab", "cd"}},
        {"a long word is broken between code points", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a long word after a short one starts a new line", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        {"Cyrillic breaks between code points, not bytes", "привет мир", 4, {"прив", "ет", "мир"}},
        {"CJK breaks between any two characters", "日本語のテキスト", 3, {"日本語", "のテキ", "スト"}},
        {"no break before closing punctuation", "中文字。好", 3, {"中文", "字。好"}},
        {"no break after opening punctuation", "中文「字」", 3, {"中文", "「字」"}},
        {"Latin next to CJK may break", "abc中文", 4, {"abc中", "文"}},
        {"emoji are single code points", "\U0001F600\U0001F601\U0001F602", 2, {"\U0001F600\U0001F601", "\U0001F602"}},
        {"a width below one code point still advances", "abc", 0.5f, {"a", "b", "c"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap(c.text, c.cells), c.lines);
    }
}

TEST(TextLayout, LineWidthsLeaveOutTrailingSpaces) {
    FixedTextMetrics m;
    const auto lines = layoutText("ab   cde", 4 * kCell, kPx, m);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 2 * kCell);
    EXPECT_FLOAT_EQ(lines[1].width, 3 * kCell);
    EXPECT_EQ(lines[1].begin, 5u);  // the spaces hang at the end of the first line
    EXPECT_FALSE(lines[0].hardBreak);
}

TEST(TextLayout, EveryLineStartsWhereThePreviousOneSaidItWould) {
    // Editors rely on layoutLine from any line start reproducing the rest of the layout.
    FixedTextMetrics m;
    const std::string text = "Съешь же ещё этих мягких французских булок, 日本語のテキスト。\n\nda  capo al fine";
    const auto all = layoutText(text, 9 * kCell, kPx, m);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].next, all[i + 1].begin);
        EXPECT_EQ(layoutLine(text, all[i + 1].begin, 9 * kCell, kPx, m), all[i + 1]);
    }
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8::sanitize("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8::sanitize("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
    EXPECT_EQ(utf8::sanitize("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_EQ(utf8::sanitize("ok ✓ \U0001F600"), "ok ✓ \U0001F600");
    EXPECT_EQ(utf8::count("aж中\U0001F600"), 4u);
}

}  // namespace
