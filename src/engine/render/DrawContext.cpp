// SPDX-License-Identifier: GPL-3.0-or-later
// Tessellation of the shapes the widgets draw, straight into screen-space triangles.
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

bool invisible(Color c) { return c.a == 0; }

// The cosines and sines of the angles the shapes step through, worked out once per segment count
// from the same expressions, so that every build of a draw list gets the same points without its
// trigonometry (most of a build's cost otherwise).
constexpr int kMostSegments = 24;
struct Turn {
    float cos, sin;
};
struct Turns {
    std::vector<Turn> corners[kMostSegments + 1];  // roundedPath: 4 corners of seg + 1 points
    std::vector<Turn> circle[kMostSegments + 1];   // ellipse and ring: 4 * seg points
};
const Turns& turns() {
    static const Turns table = [] {
        Turns t;
        for (int seg = 0; seg <= kMostSegments; ++seg) {
            for (int k = 0; k < 4; ++k)
                for (int i = 0; i <= seg; ++i) {
                    const float ang = (-0.5f + 0.5f * k + (seg > 0 ? 0.5f * static_cast<float>(i) / seg : 0.0f)) * kPi;
                    t.corners[seg].push_back({std::cos(ang), std::sin(ang)});
                }
            const int n = 4 * seg;
            for (int i = 0; i < n; ++i) {
                const float ang = 2 * kPi * static_cast<float>(i) / n;
                t.circle[seg].push_back({std::cos(ang), std::sin(ang)});
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

void DrawContext::emit(const Vertex& v) {
    // Consecutive shapes share one command: fewer commands, same pixels.
    if (list_.commands.empty() || !std::holds_alternative<DrawTriangles>(list_.commands.back()))
        list_.commands.emplace_back(DrawTriangles{});
    std::get<DrawTriangles>(list_.commands.back()).vertices.push_back(v);
}

void DrawContext::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    emit({transform_.apply(a), color});
    emit({transform_.apply(b), color});
    emit({transform_.apply(c), color});
}

int DrawContext::quarterSegments(float radius) const {
    const float px = std::fabs(radius) * std::max(transform_.scaleX(), transform_.scaleY());
    // About one segment per 3 pixels of arc, bounded so that tiny dots and huge discs stay cheap.
    const int n = static_cast<int>(px * 0.5f);
    return std::clamp(n, 2, 24);
}

void DrawContext::rect(Rect r, Color c) {
    if (invisible(c) || r.w <= 0 || r.h <= 0) return;
    const Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, d{r.x + r.w, r.y + r.h}, e{r.x, r.y + r.h};
    addTriangle(a, b, d, c);
    addTriangle(a, d, e, c);
}

std::vector<Vec2> DrawContext::roundedPath(Rect r, float radius, int seg) const {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    std::vector<Vec2> path;
    path.reserve(4 * static_cast<std::size_t>(seg + 1));
    // Corner k sweeps from angle -90 + 90k degrees through a quarter turn; with no radius each
    // corner is one point.
    seg = std::clamp(seg, 0, kMostSegments);
    const std::vector<Turn>& turn = turns().corners[seg];
    std::size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= seg; ++i, ++at)
            path.push_back({centres[k].x + radius * turn[at].cos, centres[k].y + radius * turn[at].sin});
    }
    return path;
}

void DrawContext::roundedRect(Rect r, float radius, Color c) {
    if (invisible(c) || r.w <= 0 || r.h <= 0) return;
    if (radius <= 0) return rect(r, c);
    polygon(roundedPath(r, radius, quarterSegments(radius)), c);
}

void DrawContext::roundedRectOutline(Rect r, float radius, float thickness, Color c) {
    if (invisible(c) || r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    if (thickness * 2 >= std::min(r.w, r.h)) return roundedRect(r, radius, c);
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Rect inner{r.x + thickness, r.y + thickness, r.w - 2 * thickness, r.h - 2 * thickness};
    // Equal point counts on both paths so that they pair up into a band of quads.
    const int seg = radius > 0 ? quarterSegments(radius) : 0;
    const std::vector<Vec2> outer = roundedPath(r, radius, seg);
    const std::vector<Vec2> in = roundedPath(inner, std::max(0.0f, radius - thickness), seg);
    const std::size_t n = outer.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addTriangle(outer[i], outer[j], in[j], c);
        addTriangle(outer[i], in[j], in[i], c);
    }
}

void DrawContext::ellipse(Rect r, Color c) {
    if (invisible(c) || r.w <= 0 || r.h <= 0) return;
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float rx = r.w * 0.5f, ry = r.h * 0.5f;
    const std::vector<Turn>& turn = turns().circle[quarterSegments(std::max(rx, ry))];
    std::vector<Vec2> pts;
    pts.reserve(turn.size());
    for (const Turn& t : turn) pts.push_back({centre.x + rx * t.cos, centre.y + ry * t.sin});
    polygon(pts, c);
}

void DrawContext::ring(Rect r, float thickness, Color c) {
    if (invisible(c) || r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    if (thickness * 2 >= std::min(r.w, r.h)) return ellipse(r, c);
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float rx = r.w * 0.5f, ry = r.h * 0.5f;
    const std::vector<Turn>& turn = turns().circle[quarterSegments(std::max(rx, ry))];
    const int n = static_cast<int>(turn.size());
    auto at = [&](int i, float inset) {
        const Turn& t = turn[static_cast<std::size_t>(i % n)];
        return Vec2{centre.x + (rx - inset) * t.cos, centre.y + (ry - inset) * t.sin};
    };
    for (int i = 0; i < n; ++i) {
        addTriangle(at(i, 0), at(i + 1, 0), at(i + 1, thickness), c);
        addTriangle(at(i, 0), at(i + 1, thickness), at(i, thickness), c);
    }
}

void DrawContext::polygon(const std::vector<Vec2>& points, Color c) {
    if (invisible(c) || points.size() < 3) return;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) addTriangle(points[0], points[i], points[i + 1], c);
}

void DrawContext::triangles(const std::vector<Vec2>& points, Color c) {
    if (invisible(c)) return;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) addTriangle(points[i], points[i + 1], points[i + 2], c);
}

void DrawContext::text(std::string utf8, Vec2 origin, float size, Color c) {
    if (invisible(c) || utf8.empty()) return;
    list_.commands.emplace_back(DrawText{std::move(utf8), transform_.apply(origin), size * pixelScale(), c});
}

void DrawContext::pushClip(Rect r) {
    const Vec2 corners[4] = {transform_.apply({r.x, r.y}), transform_.apply({r.x + r.w, r.y}),
                             transform_.apply({r.x, r.y + r.h}), transform_.apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    list_.commands.emplace_back(PushClip{{x0, y0, x1 - x0, y1 - y0}});
}

void DrawContext::popClip() { list_.commands.emplace_back(PopClip{}); }

}  // namespace engine
