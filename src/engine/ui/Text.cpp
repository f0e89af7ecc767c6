// SPDX-License-Identifier: GPL-3.0-or-later
// Text layout within the object's rectangle, best fit, alignment and drawing.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

constexpr float kFitSlack = 1e-3f;

// Height of n lines: every line but the last takes a step of lineHeight * spacing.
float blockHeight(std::size_t n, float lineHeight, float spacing) {
    return n == 0 ? 0.0f : static_cast<float>(n - 1) * lineHeight * spacing + lineHeight;
}

}  // namespace

float anchorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

float anchorY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

bool Text::fits(int size, TextMetrics& metrics, float pxScale, std::vector<TextLine>& lines, bool wholeWords) const {
    const Vec2 box = object().size;
    const float px = static_cast<float>(size) * pxScale;
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap && box.x > 0;
    const float maxWidth = box.x * pxScale;
    // A truncating box shows only the lines that fit in it, as draw() counts them; one more line
    // tells that the rest does not fit. A long text costs what the box shows.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    const float lineHeight = metrics.lineHeight(px), step = lineHeight * lineSpacing_;
    if (vertical_ == VerticalWrapMode::Truncate && box.y > 0 && step > 0) {
        const float room = box.y * pxScale + kFitSlack * px;
        limit = room < lineHeight ? 1 : static_cast<std::size_t>((room - lineHeight) / step) + 2;
    }
    lines = layoutText(text_, wrap ? maxWidth : kNoWrap, px, metrics, limit);
    if (wholeWords)
        for (const TextLine& l : lines)
            if (!l.hardBreak && l.next < text_.size() && !isBreakOpportunity(text_, l.next)) return false;
    if (box.x > 0)
        for (const TextLine& l : lines)
            if (l.width > maxWidth + kFitSlack * px) return false;
    if (box.y > 0 && blockHeight(lines.size(), metrics.lineHeight(px), lineSpacing_) > box.y * pxScale + kFitSlack * px)
        return false;
    return true;
}

const Text::Layout& Text::layout(TextMetrics& metrics, float pxScale, float minPixels) {
    // The text is compared in place: building a key would copy it every frame.
    const Vec2 size = object().size;
    if (cached_ && key_.text == text_ && key_.size == size && key_.pxScale == pxScale && key_.minPixels == minPixels &&
        key_.fontSize == fontSize_ && key_.minSize == minSize_ && key_.maxSize == maxSize_ &&
        key_.bestFit == bestFit_ && key_.horizontal == horizontal_ && key_.lineSpacing == lineSpacing_ &&
        key_.metrics == &metrics)
        return layout_;
    CacheKey key{text_,    size,     pxScale,     minPixels,    fontSize_, minSize_,
                 maxSize_, bestFit_, horizontal_, lineSpacing_, &metrics};
    Layout result;
    if (!bestFit_) {
        result.fontSize = fontSize_;
        result.fits = fits(fontSize_, metrics, pxScale, result.lines, false);
    } else {
        // Fit shrinks as the size grows, so the largest fitting size is found by bisection. A size
        // at which a word would be broken between letters does not fit: the text gets smaller
        // first, and only at the smallest size may a word too long for the line be broken.
        int lo = std::max(1, std::min(minSize_, maxSize_));
        int hi = std::max(lo, maxSize_);
        std::vector<TextLine> lines;
        if (!fits(lo, metrics, pxScale, result.lines, true)) {
            result.fontSize = lo;
            result.fits = fits(lo, metrics, pxScale, lines, false);
        } else {
            int best = lo;
            std::vector<TextLine> bestLines = std::move(result.lines);
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (fits(mid, metrics, pxScale, lines, true)) {
                    best = lo = mid;
                    bestLines = std::move(lines);
                } else {
                    hi = mid - 1;
                }
            }
            result.fontSize = best;
            result.lines = std::move(bestLines);
        }
    }
    // Too small to read on this screen: the largest size up to the wanted one that still fits,
    // and at most a third larger than its own (beyond that a label loses its margins; a screen
    // that small, a phone on its side, is told to turn upright instead).
    if (minPixels > 0 && pxScale > 0 && static_cast<float>(result.fontSize) * pxScale < minPixels) {
        const int wanted = std::min(static_cast<int>(std::ceil(minPixels / pxScale)), result.fontSize * 4 / 3);
        std::vector<TextLine> lines;
        for (int s = wanted; s > result.fontSize; --s)
            if (fits(s, metrics, pxScale, lines, true)) {
                result.fontSize = s;
                result.lines = std::move(lines);
                result.fits = true;
                break;
            }
    }
    key_ = std::move(key);
    layout_ = std::move(result);
    cached_ = true;
    return layout_;
}

void Text::draw(DrawContext& ctx) {
    if (field_) return field_->drawText(ctx);
    if (text_.empty()) return;
    const float scale = ctx.pixelScale();
    if (!(scale > 0)) return;
    TextMetrics& m = ctx.metrics();
    const Layout& l = layout(m, scale, ctx.minTextPixels());
    const float px = static_cast<float>(l.fontSize) * scale;
    if (px <= 0) return;
    const Rect r = object().localRect();
    const float lineHeight = m.lineHeight(px), ascent = m.ascent(px), descent = m.descent(px);
    const float step = lineHeight * lineSpacing_;

    std::size_t count = l.lines.size();
    if (vertical_ == VerticalWrapMode::Truncate && r.h > 0) {
        const float room = r.h * scale + kFitSlack * px;
        if (room < lineHeight) count = 0;
        else if (step > 0) count = std::min(count, static_cast<std::size_t>((room - lineHeight) / step) + 1);
    }
    const float boxHeight = r.h * scale;
    const float top = (boxHeight - blockHeight(count, lineHeight, lineSpacing_)) * anchorY(alignment_);
    const float ax = anchorX(alignment_);
    const Color c = drawColor();
    for (std::size_t i = 0; i < count; ++i) {
        const TextLine& line = l.lines[i];
        if (line.end <= line.begin) continue;
        const float baseline = top + static_cast<float>(i) * step + (lineHeight - ascent - descent) * 0.5f + ascent;
        const float x = r.x + (r.w - line.width / scale) * ax;
        const float y = r.y + r.h - baseline / scale;
        ctx.text(text_.substr(line.begin, line.end - line.begin), {x, y}, static_cast<float>(l.fontSize), c);
    }
}

}  // namespace engine
