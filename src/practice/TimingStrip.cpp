// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the echo drill's timing strip.
#include "practice/TimingStrip.h"

#include <algorithm>
#include <utility>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

namespace quorix::practice {
namespace {

float textWidth(engine::DrawContext& ctx, const std::string& s, float size) {
    const float px = ctx.pixelScale() > 0 ? ctx.pixelScale() : 1;
    return ctx.metrics().width(s, size * px) / px;
}

double span(const std::vector<KeyedElement>& row) { return row.empty() ? 0 : row.back().end - row.front().start; }

}  // namespace

void TimingStrip::setRows(std::vector<KeyedElement> sent, std::vector<KeyedElement> keyed) {
    sent_ = std::move(sent);
    keyed_ = std::move(keyed);
}

void TimingStrip::setLabels(std::string sent, std::string keyed) {
    sentLabel_ = std::move(sent);
    keyedLabel_ = std::move(keyed);
}

void TimingStrip::draw(engine::DrawContext& ctx) {
    const engine::Rect r = object().localRect();
    const float labelSize = std::min(30.0f, r.h / 5);
    // The rows start after the longer label, whatever the language.
    const float labelWidth =
        std::min(r.w / 3, std::max(textWidth(ctx, sentLabel_, labelSize), textWidth(ctx, keyedLabel_, labelSize)) + 24);
    const float left = r.x + labelWidth, right = r.x + r.w - 10;
    const float rowHeight = r.h / 2;
    const double seconds = std::max(span(sent_), span(keyed_));
    const auto drawRow = [&](const std::vector<KeyedElement>& row, float top, const std::string& label,
                             engine::Color color) {
        const float mid = top - rowHeight / 2, bar = rowHeight * 0.42f;
        ctx.rect({left, mid - 1.5f, right - left, 3}, lineColor);
        ctx.text(label, {r.x, mid - labelSize * 0.35f}, labelSize, labelColor);
        if (row.empty() || seconds <= 0) return;
        const double origin = row.front().start;
        const float scale = static_cast<float>((right - left) / seconds);
        for (const KeyedElement& e : row) {
            const float x = left + static_cast<float>(e.start - origin) * scale;
            const float w = std::max(3.0f, static_cast<float>(e.end - e.start) * scale);
            ctx.rect({x, mid - bar / 2, std::min(w, right - x), bar}, color);
        }
    };
    drawRow(sent_, r.y + r.h, sentLabel_, sentColor);
    drawRow(keyed_, r.y + rowHeight, keyedLabel_, keyedColor);
}

}  // namespace quorix::practice
