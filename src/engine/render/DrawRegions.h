// SPDX-License-Identifier: GPL-3.0-or-later
// Where two draw lists' pictures can differ, in whole pixels of the list's area: the part of a
// partial redraw that every backend shares. What a text covers depends on the backend's fonts, so
// the backend says how far each command reaches.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What a drawing command can touch; false when it draws nothing (or is a clip command).
using CommandBounds = std::function<bool(const DrawCommand&, PixelRect&)>;

// The triangles' bounding box with a pixel of margin (rasterisers' edge rules pick the pixels).
bool triangleBounds(const DrawTriangles& tris, PixelRect& out);

bool overlaps(const PixelRect& a, const PixelRect& b);

// The rectangles outside which `after` draws what `before` drew (empty: the same picture), at most a few;
// the whole area when the lists differ in size, colour or clips.
std::vector<PixelRect> changedRegions(const DrawList& before, const DrawList& after, const CommandBounds& bounds);

}  // namespace engine
