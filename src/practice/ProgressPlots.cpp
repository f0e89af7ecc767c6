// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the accuracy plot and the error bars inside their objects' rectangles.
#include "practice/ProgressPlots.h"

#include <algorithm>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"

namespace quorix::practice {
namespace {

// Measures at the scaled size and divides the scale back out, so the width can be subtracted from
// the drawing's own coordinates. A scale of zero or less counts as 1, which keeps the division
// valid.
float textWidth(engine::DrawContext& ctx, const std::string& s, float size) {
    const float px = ctx.pixelScale() > 0 ? ctx.pixelScale() : 1;
    return ctx.metrics().width(s, size * px) / px;
}

}  // namespace

// Axes and the 90% line are drawn first, so the points lie over them; with no runs they are all
// that is drawn.
void AccuracyPlot::draw(engine::DrawContext& ctx) {
    const engine::Rect r = object().localRect();
    const float labelSize = 30, left = r.x + 130, right = r.x + r.w - 20, bottom = r.y + 30, top = r.y + r.h - 30;
    // Larger y is higher: with bottom 30 and top 430, an accuracy of 90 lands at 390.
    const auto yOf = [&](double accuracy) { return bottom + static_cast<float>(accuracy / 100.0) * (top - bottom); };
    for (int pct : {0, 50, 100}) {
        const float y = yOf(pct);
        ctx.rect({left, y - 1.5f, right - left, 3}, colors_.axis);
        const std::string label = std::to_string(pct) + suffix_;
        ctx.text(label, {left - 16 - textWidth(ctx, label, labelSize), y - labelSize * 0.35f}, labelSize,
                 colors_.label);
    }
    ctx.rect({left - 2, bottom, 4, top - bottom}, colors_.axis);
    // The 90% line, dashed.
    const float y90 = yOf(90);
    // The last dash is cut short at the right edge.
    for (float x = left; x < right; x += 36) ctx.rect({x, y90 - 2.5f, std::min(20.0f, right - x), 5}, colors_.pass);
    const std::string ninety = "90" + suffix_;
    ctx.text(ninety, {left - 16 - textWidth(ctx, ninety, labelSize), y90 - labelSize * 0.35f}, labelSize, colors_.pass);

    if (points_.empty()) return;
    const std::size_t n = points_.size();
    // Never more columns than runs, so each column holds at least one run and the mean below never
    // divides by zero.
    const std::size_t columns = std::min(n, kMaxColumns);
    const float span = right - left - 40;
    const auto xOf = [&](std::size_t col) {
        // A single column is centred; the general formula would divide by zero for it.
        return columns == 1 ? left + 20 + span / 2
                            : left + 20 + span * static_cast<float>(col) / static_cast<float>(columns - 1);
    };
    const float dot = std::clamp(span / static_cast<float>(columns) * 0.45f, 4.0f, 14.0f);
    // With 500 runs in 240 columns, column 0 takes runs 0 and 1, while column 11 takes runs 22 to
    // 24.
    for (std::size_t col = 0; col < columns; ++col) {
        // The runs of this column: an equal share of them, in order.
        const std::size_t first = col * n / columns, last = (col + 1) * n / columns;
        double lo = 100, hi = 0, sum = 0;
        for (std::size_t i = first; i < last; ++i) {
            lo = std::min(lo, points_[i].accuracy);
            hi = std::max(hi, points_[i].accuracy);
            sum += points_[i].accuracy;
        }
        const double mean = sum / static_cast<double>(last - first);
        const float x = xOf(col);
        // The range bar needs at least two runs. The dot's colour follows the mean, so a column
        // can pass although its lowest run is under 90.
        if (last - first > 1) ctx.rect({x - 2, yOf(lo), 4, yOf(hi) - yOf(lo)}, engine::withAlpha(colors_.point, 110));
        ctx.circle({x, yOf(mean)}, dot, mean >= 90 ? colors_.pass : colors_.point);
    }
}

void ErrorBars::draw(engine::DrawContext& ctx) {
    const engine::Rect r = object().localRect();
    // Leaving here also keeps the slot width from being divided by zero.
    if (bars_.empty()) return;
    const float slot = r.w / static_cast<float>(bars_.size());
    // Labels shrink with crowded slots: a slot 30 wide gives size 27.
    const float labelSize = std::min(44.0f, slot * 0.9f);
    const float base = r.y + labelSize * 1.6f, top = r.y + r.h - 40;
    ctx.rect({r.x, base - 2, r.w, 3}, colors_.axis);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        const float cx = r.x + slot * (static_cast<float>(i) + 0.5f);
        std::string s;
        engine::utf8::append(s, b.ch);
        ctx.text(s, {cx - textWidth(ctx, s, labelSize) / 2, r.y + labelSize * 0.35f}, labelSize,
                 b.sent ? colors_.text : colors_.label);
        // The label is already drawn, so an unsent character keeps its place in the row, without a
        // bar.
        if (b.sent == 0) continue;
        // A rate of 1 reaches the top; with 400 between base and top, 0.25 gives a height of 100.
        const float h = static_cast<float>(b.rate) * (top - base);
        const float w = std::max(4.0f, slot * 0.6f);
        // A clean character still shows a sliver, so sent-and-right reads differently from unsent.
        ctx.rect({cx - w / 2, base, w, std::max(h, 3.0f)}, b.rate > 0 ? colors_.bar : colors_.pass);
    }
}

}  // namespace quorix::practice
