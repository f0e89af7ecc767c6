// SPDX-License-Identifier: GPL-3.0-or-later
// The alignment drawn as pairs of characters, a group per run between spaces.
#include "practice/AlignmentView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"

namespace quorix::practice {
namespace {

// Scored characters hold no whitespace: a space is the gap between two sent groups.
bool isGap(const Aligned& a) { return a.sent == U' '; }

}  // namespace

std::vector<AlignmentView::Place> AlignmentView::layout(const std::vector<Aligned>& alignment, int columns) {
    std::vector<Place> out(alignment.size());
    columns = std::max(columns, 1);
    int row = 0, col = 0;
    std::size_t i = 0;
    while (i < alignment.size()) {
        // A group: the steps up to the next gap; a gap at the start of a row is not drawn.
        std::size_t end = i;
        while (end < alignment.size() && !isGap(alignment[end])) ++end;
        const int len = static_cast<int>(end - i);
        // Wrap before a group that would cross the edge: with 10 columns and 6 used, a group of 5
        // needs 11 and moves down.
        if (col > 0 && col + len > columns) {
            ++row;
            col = 0;
        }
        for (; i < end; ++i) {
            // Only a group longer than a whole row gets here: 12 steps in 10 columns split into 10
            // and 2.
            if (col >= columns) {
                ++row;
                col = 0;
            }
            out[i] = {row, col++};
        }
        if (i < alignment.size()) {  // the gap itself
            out[i] = {row, col};
            // At column 0 the gap takes no cell, so the next group still starts at the left edge.
            if (col > 0) ++col;
            ++i;
        }
    }
    return out;
}

// Steps down by 2 from largest_ and returns the first size whose rows fit; smallest_ is returned
// untested. At size 56 a cell is 39.2 wide and a row 145.6 high, so 400 x 300 holds 10 columns and
// 2 rows.
float AlignmentView::fittedSize(float width, float height) const {
    for (float size = largest_; size > smallest_; size -= 2) {
        const int columns = static_cast<int>(width / (size * kCellWidth));
        const auto places = layout(alignment_, columns);
        // Rows never decrease along the steps, so the last place has the highest row.
        const int rows = places.empty() ? 0 : places.back().row + 1;
        if (rows * size * kRowHeight <= height) return size;
    }
    return smallest_;
}

void AlignmentView::draw(engine::DrawContext& ctx) {
    const engine::Rect r = object().localRect();
    const float size = fittedSize(r.w, r.h);
    const float cell = size * kCellWidth, rowH = size * kRowHeight;
    const int columns = std::max(1, static_cast<int>(r.w / cell));
    const auto places = layout(alignment_, columns);
    const float px = ctx.pixelScale() > 0 ? ctx.pixelScale() : 1;
    const auto glyph = [&](char32_t c, float cx, float baseline, engine::Color color) {
        std::string s;
        engine::utf8::append(s, c);
        const float w = ctx.metrics().width(s, size * px) / px;
        ctx.text(s, {cx - w / 2, baseline}, size, color);
    };
    const float top = r.y + r.h;
    for (std::size_t i = 0; i < alignment_.size(); ++i) {
        const Aligned& a = alignment_[i];
        const float rowTop = top - static_cast<float>(places[i].row) * rowH;
        // Rows that do not fit are left out rather than drawn over what lies below.
        if (rowTop - rowH < r.y - 0.5f) break;
        if (isGap(a)) continue;
        const float cx = r.x + (static_cast<float>(places[i].col) + 0.5f) * cell;
        const float sentBase = rowTop - size * 0.95f, copyBase = rowTop - size * 2.0f;
        switch (a.mark) {
            case Mark::Right:
                glyph(a.sent, cx, sentBase, colors_.dim);
                glyph(a.copied, cx, copyBase, colors_.right);
                break;
            case Mark::Wrong:
                glyph(a.sent, cx, sentBase, colors_.dim);
                glyph(a.copied, cx, copyBase, colors_.wrong);
                ctx.rect({cx - cell * 0.4f, copyBase - size * 0.35f, cell * 0.8f, size * 0.12f}, colors_.wrong);
                break;
            case Mark::Missed:
                glyph(a.sent, cx, sentBase, colors_.missed);
                ctx.rect({cx - cell * 0.35f, copyBase + size * 0.25f, cell * 0.7f, size * 0.12f}, colors_.missed);
                break;
            case Mark::Extra:
                glyph(a.copied, cx, copyBase, colors_.extra);
                ctx.rect({cx - cell * 0.4f, copyBase - size * 0.35f, cell * 0.8f, size * 0.12f}, colors_.extra);
                break;
        }
    }
}

}  // namespace quorix::practice
