// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaking for every text the engine draws. Lines break at '\n'; when a width is given they
// also wrap at spaces and between CJK characters (never before closing punctuation such as 。，、）
// or after opening punctuation such as （「), and a word wider than the line is broken between code
// points. Trailing spaces hang past the width: they do not count for fit.
#pragma once
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/render/TextMetrics.h"

namespace engine {

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

struct TextLine {
    std::size_t begin = 0;   // first byte of the line
    std::size_t end = 0;     // end of what is drawn: trailing spaces and the line break excluded
    std::size_t next = 0;    // where the following line starts
    float width = 0;         // of [begin, end), pixels
    bool hardBreak = false;  // the line ended at '\n'
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// The one line that starts at begin (a line start: 0 or the `next` of a previous line). Greedy, so
// a line depends only on the text from its start on: editors re-wrap from an edit until the line
// starts agree again.
TextLine layoutLine(std::string_view text, std::size_t begin, float maxWidth, float pxSize, TextMetrics& metrics);

// Every line of text (at least one, an empty line for empty text), or only the first maxLines of
// them (at least one) for a box that shows no more. maxWidth kNoWrap: '\n' only.
std::vector<TextLine> layoutText(std::string_view text, float maxWidth, float pxSize, TextMetrics& metrics,
                                 std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// Whether the line breaking ends at text's end after this line.
inline bool isLastLine(const TextLine& line, std::size_t textSize) { return !line.hardBreak && line.next >= textSize; }

// Whether a line may start at byte pos without breaking a word: after a space, or between two
// characters that allow a break (CJK). Editors use it to find where a broken word began.
bool isBreakOpportunity(std::string_view text, std::size_t pos);

// Classes used by the breaking rules (exposed for tests and editors).
bool isCjk(char32_t cp);
bool noBreakBefore(char32_t cp);
bool noBreakAfter(char32_t cp);

}  // namespace engine
