// SPDX-License-Identifier: GPL-3.0-or-later
// Incremental line breaking for an editor.
#include "engine/ui/WrappedLines.h"

#include <algorithm>

namespace engine {

void WrappedLines::relayout(std::string_view text, float width, float fontSize) {
    width_ = width;
    font_ = fontSize;
    lines_ = layoutText(text, width_, font_, advances_);
    valid_ = true;
    rewrapped_ = lines_.size();
    unlearnedFrom_ = 0;
    unlearnedTo_ = text.size();
}

// Re-wrap from the line above a change at `from`: its last break depends on the changed line's
// first word. When that word began on the line above (it was too long and got broken), the break
// before it depends on it too, one line further up; a word broken more than once is wider than a
// line and fits nowhere earlier, whatever the change.
std::size_t WrappedLines::firstLineToRewrap(std::string_view text, std::size_t from) const {
    std::size_t first = lineAt(from);
    const bool brokenWord = first > 0 && !lines_[first - 1].hardBreak && !isBreakOpportunity(text, lines_[first].begin);
    if (first > 0 && !lines_[first - 1].hardBreak) --first;
    if (brokenWord && first > 0 && !lines_[first - 1].hardBreak && isBreakOpportunity(text, lines_[first].begin))
        --first;
    return first;
}

void WrappedLines::edited(std::string_view text, std::size_t first, std::size_t from, std::size_t to,
                          std::size_t editEnd) {
    trackUnlearned(text.size(), from, to, editEnd);
    rewrap(text, first, to, editEnd,
           static_cast<std::ptrdiff_t>(editEnd - from) - static_cast<std::ptrdiff_t>(to - from));
}

// A line depends only on the text from its start on, so once a fresh line would start where an old
// line that began at or after `to` began (moved by delta), the rest of the layout is the old one,
// moved: the re-wrap stops there and the remaining lines' offsets are shifted in place.
void WrappedLines::rewrap(std::string_view text, std::size_t first, std::size_t to, std::size_t editEnd,
                          std::ptrdiff_t delta) {
    std::size_t k = first;
    while (k < lines_.size() && lines_[k].begin < to) ++k;
    std::vector<TextLine> fresh;
    std::size_t end = lines_.size();  // old lines [first, end) give way to the fresh ones
    for (std::size_t pos = lines_[first].begin;;) {
        if (pos >= editEnd) {
            const auto shifted = [&](std::size_t j) { return static_cast<std::ptrdiff_t>(lines_[j].begin) + delta; };
            const auto start = static_cast<std::ptrdiff_t>(pos);
            while (k < lines_.size() && shifted(k) < start) ++k;
            if (k < lines_.size() && shifted(k) == start) {
                end = k;
                break;
            }
        }
        fresh.push_back(layoutLine(text, pos, width_, font_, advances_));
        if (isLastLine(fresh.back(), text.size())) break;
        pos = fresh.back().next;
    }
    rewrapped_ = fresh.size();

    const std::size_t replaced = end - first;
    const auto at = [&](std::size_t i) { return lines_.begin() + static_cast<std::ptrdiff_t>(i); };
    if (fresh.size() > replaced) lines_.insert(at(end), fresh.size() - replaced, TextLine{});
    else lines_.erase(at(first + fresh.size()), at(end));
    std::copy(fresh.begin(), fresh.end(), at(first));
    // Unsigned wrap-around makes adding a negative delta exact.
    const auto shift = static_cast<std::size_t>(delta);
    if (shift != 0)
        for (std::size_t i = first + fresh.size(); i < lines_.size(); ++i) {
            TextLine& l = lines_[i];
            l.begin += shift;
            l.end += shift;
            l.next += shift;
        }
}

// Keeps the unlearned range on the same bytes when [from, to) becomes [from, editEnd), and adds the
// inserted bytes: the only code points that may have been measured with the fallback advance.
void WrappedLines::trackUnlearned(std::size_t textSize, std::size_t from, std::size_t to, std::size_t editEnd) {
    const auto moved = [&](std::size_t p, std::size_t inside) {
        if (p <= from) return p;
        return p >= to ? p - (to - from) + (editEnd - from) : inside;
    };
    std::size_t lo = editEnd > from ? from : textSize, hi = editEnd > from ? editEnd : 0;
    if (unlearnedFrom_ < unlearnedTo_) {
        lo = std::min(lo, moved(unlearnedFrom_, from));
        hi = std::max(hi, moved(unlearnedTo_, editEnd));
    }
    unlearnedFrom_ = lo < hi ? lo : 0;
    unlearnedTo_ = lo < hi ? hi : 0;
}

bool WrappedLines::learn(std::string_view text, TextMetrics& metrics, float px, float width, float fontSize) {
    const bool sameSource = &metrics == learnedSource_ && px == learnedPx_;
    learnedSource_ = &metrics;
    learnedPx_ = px;
    if (!advances_.learn(metrics, px)) return false;
    if (sameSource && current(width, fontSize)) {
        if (unlearnedFrom_ < unlearnedTo_)
            rewrap(text, firstLineToRewrap(text, unlearnedFrom_), unlearnedTo_, unlearnedTo_, 0);
    } else {
        relayout(text, width, fontSize);
    }
    return true;
}

std::size_t WrappedLines::lineAt(std::size_t byte) const {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), byte,
                                     [](std::size_t b, const TextLine& l) { return b < l.begin; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

std::size_t WrappedLines::lineLimit(std::string_view text, std::size_t line) const {
    const TextLine& l = lines_[line];
    if (l.hardBreak) {
        std::size_t nl = l.next - 1;
        if (nl > l.begin && text[nl - 1] == '\r') --nl;
        return nl;
    }
    if (isLastLine(l, text.size())) return text.size();
    return l.end;
}

}  // namespace engine
