// SPDX-License-Identifier: GPL-3.0-or-later
// A filled shape the size of its object's rectangle: rectangle, rounded rectangle, ellipse
// (a circle when the rectangle is square) or ring; rectangles can be drawn as outlines instead.
#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Shape { Rect, RoundedRect, Circle, Ring };

    Shape shape() const { return shape_; }
    void setShape(Shape s) {
        if (s == shape_) return;
        shape_ = s;
        drawChanged();
    }
    // Corner radius of RoundedRect, local units.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) {
        if (r == cornerRadius_) return;
        cornerRadius_ = r;
        drawChanged();
    }
    // Band width of Ring; for Rect and RoundedRect a value above 0 draws only an outline.
    float thickness() const { return thickness_; }
    void setThickness(float t) {
        if (t == thickness_) return;
        thickness_ = t;
        drawChanged();
    }

    void draw(DrawContext& ctx) override;
    std::uint64_t drawVersion() const override { return countedDrawVersion(); }

private:
    Shape shape_ = Shape::Rect;
    float cornerRadius_ = 0;
    float thickness_ = 0;
};

}  // namespace engine
