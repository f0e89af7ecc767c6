// SPDX-License-Identifier: GPL-3.0-or-later
// What a backend draws for one frame: coloured triangles and lines of text, in screen pixels of the
// viewport (y down), in order. The engine builds it from the scene; a backend only rasterises it,
// and may skip presenting when the list equals the previous frame's.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec2 pos;
    Color color;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// A triangle list: every three vertices make one triangle.
struct DrawTriangles {
    std::vector<Vertex> vertices;
    friend bool operator==(const DrawTriangles&, const DrawTriangles&) = default;
};

// One line of text, already laid out: its left end on the baseline at origin, at pxSize pixels.
struct DrawText {
    std::string utf8;
    Vec2 origin;
    float pxSize = 16;
    Color color;
    friend bool operator==(const DrawText&, const DrawText&) = default;
};

// Clipping to a screen rectangle until the matching pop. Nested clips intersect.
struct PushClip {
    Rect rect;
    friend bool operator==(const PushClip&, const PushClip&) = default;
};
struct PopClip {
    friend bool operator==(const PopClip&, const PopClip&) = default;
};

using DrawCommand = std::variant<DrawTriangles, DrawText, PushClip, PopClip>;

struct DrawList {
    int width = 0, height = 0;
    Color clear;
    std::vector<DrawCommand> commands;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace engine
