// SPDX-License-Identifier: GPL-3.0-or-later
// Packing a DrawList for the canvas and the single call that draws it.
#include "engine/web/CanvasRenderer.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

// regions: x, y, w, h, first op and op count per region, in the list's pixels; none means the
// whole canvas, drawn with all of ops.
EM_JS(void, qxDraw,
      (const float* ops, int count, const char* texts, int textLength, int width, int height, double clear, int x,
       int y, const int* regions, int regionCount),
      { Module.qx.draw(ops, count, texts, textLength, width, height, clear, x, y, regions, regionCount); });

// A colour as 0xRRGGBBAA in a float's bits: JavaScript reads the same word through a Uint32Array.
float colourBits(Color c) {
    const std::uint32_t v = (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

}  // namespace

bool CanvasRenderer::bounds(const DrawCommand& command, PixelRect& out) {
    if (const auto* t = std::get_if<DrawTriangles>(&command)) return triangleBounds(*t, out);
    const auto* s = std::get_if<DrawText>(&command);
    if (!s || s->utf8.empty()) return false;
    // The browser's glyphs may reach past the measured advance and the font's ascent and descent
    // (accents, overhangs, a fallback font): a generous margin costs only a few pixels more.
    const float px = s->pxSize, margin = 0.25f * px + 2;
    const float w = metrics_.width(s->utf8, px);
    const float top = s->origin.y - metrics_.ascent(px) - margin;
    const float bottom = s->origin.y + metrics_.descent(px) + margin;
    const int l = static_cast<int>(std::floor(s->origin.x - margin)), t = static_cast<int>(std::floor(top));
    out = {l, t, static_cast<int>(std::ceil(s->origin.x + w + margin)) - l, static_cast<int>(std::ceil(bottom)) - t};
    return true;
}

void CanvasRenderer::pack(const DrawList& list, const PixelRect* region) {
    // In a region, what cannot reach into it is left out.
    const auto skipped = [&](const DrawCommand& command) {
        PixelRect r;
        return region && bounds(command, r) && !overlaps(r, *region);
    };
    for (const DrawCommand& command : list.commands) {
        if (const auto* t = std::get_if<DrawTriangles>(&command)) {
            if (skipped(command)) continue;
            ops_.push_back(Triangles);
            ops_.push_back(static_cast<float>(t->vertices.size()));
            for (const Vertex& v : t->vertices) {
                ops_.push_back(v.pos.x);
                ops_.push_back(v.pos.y);
                ops_.push_back(colourBits(v.color));
            }
        } else if (const auto* s = std::get_if<DrawText>(&command)) {
            if (skipped(command)) continue;
            ops_.insert(ops_.end(),
                        {static_cast<float>(Text), s->origin.x, s->origin.y, s->pxSize, colourBits(s->color),
                         static_cast<float>(texts_.size()), static_cast<float>(s->utf8.size())});
            texts_ += s->utf8;
        } else if (const auto* c = std::get_if<engine::PushClip>(&command)) {
            ops_.insert(ops_.end(), {static_cast<float>(PushClip), c->rect.x, c->rect.y, c->rect.w, c->rect.h});
        } else {
            ops_.push_back(PopClip);
        }
    }
}

bool CanvasRenderer::draw(DrawList list, int x, int y, bool whole) {
    whole = whole || !haveShown_ || x != shownX_ || y != shownY_;
    std::vector<PixelRect> regions;
    if (!whole) {
        if (list == shown_) return false;
        regions = changedRegions(shown_, list, [this](const DrawCommand& c, PixelRect& r) { return bounds(c, r); });
        if (regions.empty()) return false;
        whole = regions.size() == 1 && regions[0] == PixelRect{0, 0, list.width, list.height};
    }
    ops_.clear();
    texts_.clear();
    regionData_.clear();
    long long covered = 0;
    if (whole) {
        pack(list, nullptr);
    } else {
        // Each region's own commands, one after the other: x, y, w, h, first op, op count.
        for (const PixelRect& r : regions) {
            const auto first = static_cast<int>(ops_.size());
            pack(list, &r);
            regionData_.insert(regionData_.end(), {r.x, r.y, r.w, r.h, first, static_cast<int>(ops_.size()) - first});
            covered += static_cast<long long>(r.w) * r.h;
        }
    }
    const long long all = static_cast<long long>(list.width) * list.height;
    lastShare_ = whole || all <= 0 ? 1.0 : double(covered) / double(all);
    const Color c = list.clear;
    const double clear = (double(c.r) * 16777216.0) + double(c.g) * 65536.0 + double(c.b) * 256.0 + c.a;
    qxDraw(ops_.data(), static_cast<int>(ops_.size()), texts_.data(), static_cast<int>(texts_.size()), list.width,
           list.height, clear, x, y, regionData_.data(), whole ? 0 : static_cast<int>(regions.size()));
    shown_ = std::move(list);
    haveShown_ = true;
    shownX_ = x;
    shownY_ = y;
    return true;
}

}  // namespace engine
