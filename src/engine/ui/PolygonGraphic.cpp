// SPDX-License-Identifier: GPL-3.0-or-later
// The polygon graphic's bounds and drawing.
#include "engine/ui/PolygonGraphic.h"

#include <algorithm>
#include <utility>

#include "engine/render/DrawContext.h"

namespace engine {

void PolygonGraphic::addPolygon(std::vector<Vec2> convexPoints, Color color) {
    pieces_.push_back({std::move(convexPoints), color});
    drawChanged();
}

Rect PolygonGraphic::bounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Piece& p : pieces_)
        for (const Vec2 v : p.points) {
            x0 = any ? std::min(x0, v.x) : v.x;
            y0 = any ? std::min(y0, v.y) : v.y;
            x1 = any ? std::max(x1, v.x) : v.x;
            y1 = any ? std::max(y1, v.y) : v.y;
            any = true;
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

void PolygonGraphic::draw(DrawContext& ctx) {
    for (const Piece& p : pieces_) ctx.polygon(p.points, multiply(p.color, drawColor()));
}

}  // namespace engine
