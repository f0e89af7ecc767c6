// SPDX-License-Identifier: GPL-3.0-or-later
// What a Graphic draws with: the object's local-to-screen transform and helpers that add shapes
// and text, given in the object's local units (y up), to the frame's DrawList in screen pixels.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace engine {

class DrawContext {
public:
    DrawContext(DrawList& list, TextMetrics& metrics) : list_(list), metrics_(metrics) {}

    TextMetrics& metrics() { return metrics_; }
    const Affine2& transform() const { return transform_; }
    void setTransform(const Affine2& localToScreen) { transform_ = localToScreen; }
    // Screen pixels per local unit, vertically (the size factor for text).
    float pixelScale() const { return transform_.scaleY(); }
    // The smallest text size in screen pixels that a text grows to where its rectangle has room
    // (0: none; a phone's small screen sets one).
    float minTextPixels() const { return minTextPixels_; }
    void setMinTextPixels(float px) { minTextPixels_ = px; }

    void rect(Rect r, Color c);
    void roundedRect(Rect r, float radius, Color c);
    // An outline of the given thickness inside the (rounded) rectangle's edge.
    void roundedRectOutline(Rect r, float radius, float thickness, Color c);
    // Ellipses inscribed in r (circles when r is square); a ring is the band of the given
    // thickness inside the edge.
    void ellipse(Rect r, Color c);
    void ring(Rect r, float thickness, Color c);
    void circle(Vec2 centre, float radius, Color c) {
        ellipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c);
    }
    // A convex polygon, filled as a fan.
    void polygon(const std::vector<Vec2>& points, Color c);
    // Raw triangles: every three points make one.
    void triangles(const std::vector<Vec2>& points, Color c);
    // One line of text: its left end on the baseline at origin, size in local units.
    void text(std::string utf8, Vec2 origin, float size, Color c);
    // Clips what follows to r (its screen bounding box) until popClip().
    void pushClip(Rect r);
    void popClip();

private:
    // Segments for a quarter of an ellipse of this local radius: smooth at its on-screen size.
    int quarterSegments(float radius) const;
    void emit(const Vertex& v);
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    // The perimeter of a rounded rectangle in local units, counter-clockwise: 4 * (seg + 1)
    // points, seg segments per corner.
    std::vector<Vec2> roundedPath(Rect r, float radius, int seg) const;

    DrawList& list_;
    TextMetrics& metrics_;
    Affine2 transform_;
    float minTextPixels_ = 0;
};

}  // namespace engine
