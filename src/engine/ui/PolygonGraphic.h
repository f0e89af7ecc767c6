// SPDX-License-Identifier: GPL-3.0-or-later
// PolygonGraphic: a graphic made of convex polygons in local units, each in its own colour (times
// the tint): for shapes the image shapes do not cover, such as an arrow.
#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class PolygonGraphic : public Graphic {
public:
    void addPolygon(std::vector<Vec2> convexPoints, Color color);
    void draw(DrawContext& ctx) override;
    std::uint64_t drawVersion() const override { return countedDrawVersion(); }
    // The local rectangle that holds every piece (empty when there is none).
    Rect bounds() const;

private:
    struct Piece {
        std::vector<Vec2> points;
        Color color;
    };
    std::vector<Piece> pieces_;
};

}  // namespace engine
