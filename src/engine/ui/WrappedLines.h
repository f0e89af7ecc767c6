// SPDX-License-Identifier: GPL-3.0-or-later
// An editor's text broken into lines, kept line by line so that an edit re-wraps only the lines it
// touches: from the line above it until the fresh line starts meet the old ones again, the lines
// after that being the old ones moved. Widths come from the advances learned while drawing; a
// letter the text did not hold before is measured with a fallback advance until the next draw has
// learned it, and then only its lines are re-wrapped again.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/render/AdvanceCache.h"
#include "engine/render/TextLayout.h"

namespace engine {

class WrappedLines {
public:
    const std::vector<TextLine>& lines() const { return lines_; }
    // Whether the lines were laid out for this width (kNoWrap: line breaks only) and font size.
    bool current(float width, float fontSize) const { return valid_ && width_ == width && font_ == fontSize; }
    // Lays the whole text out afresh.
    void relayout(std::string_view text, float width, float fontSize);
    // Forgets the lines: the next use lays them out afresh.
    void invalidate() { valid_ = false; }

    // An edit in two halves. Before the text changes: the first line an edit at byte `from` may
    // change. After bytes [from, to) became [from, editEnd): re-wraps from that line.
    std::size_t firstLineToRewrap(std::string_view text, std::size_t from) const;
    void edited(std::string_view text, std::size_t first, std::size_t from, std::size_t to, std::size_t editEnd);
    // How many lines the last layout wrapped, whole or after an edit: what it cost.
    std::size_t rewrapped() const { return rewrapped_; }

    // One pass of learning the advances a draw measures with (metrics at px pixels) and
    // re-wrapping what was laid out before they were known. False when nothing was new: the passes
    // can stop. With the same metrics only code points laid out since the last draw can be new, so
    // only their lines are re-wrapped.
    bool learn(std::string_view text, TextMetrics& metrics, float px, float width, float fontSize);
    // Every code point laid out so far has been measured.
    void learned() { unlearnedFrom_ = unlearnedTo_ = 0; }
    AdvanceCache& advances() { return advances_; }

    // The line that holds byte `byte`.
    std::size_t lineAt(std::size_t byte) const;
    // The last caret position on a line: before its line break, or at the end of its words when the
    // line was wrapped (the position after them starts the next line).
    std::size_t lineLimit(std::string_view text, std::size_t line) const;

private:
    // Re-wraps from line `first` after bytes [from, to) of the laid-out text became
    // [from, editEnd), delta = editEnd - to.
    void rewrap(std::string_view text, std::size_t first, std::size_t to, std::size_t editEnd, std::ptrdiff_t delta);
    void trackUnlearned(std::size_t textSize, std::size_t from, std::size_t to, std::size_t editEnd);

    AdvanceCache advances_;
    std::vector<TextLine> lines_;
    bool valid_ = false;
    float width_ = 0, font_ = 0;
    std::size_t rewrapped_ = 0;
    // Bytes laid out since the advances were last learned: the only place where a code point may
    // have been measured with the fallback advance. Empty when from == to.
    std::size_t unlearnedFrom_ = 0, unlearnedTo_ = 0;
    const TextMetrics* learnedSource_ = nullptr;  // compared, never used
    float learnedPx_ = 0;
};

}  // namespace engine
