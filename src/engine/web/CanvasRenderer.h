// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a frame's DrawList on the page's canvas in one call into JavaScript: the list is packed
// into one float buffer (commands, vertices, colours as bits) and one UTF-8 buffer of the texts,
// which Module.qx.draw (web/app.js) reads straight from the module's memory.
//
// The canvas keeps its pixels between frames, so after the first picture only the regions where
// the new list differs from the last one drawn are cleared and redrawn (the engine's region diff),
// each with just the commands that reach into it.
#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawRegions.h"

namespace engine {

class TextMetrics;

class CanvasRenderer {
public:
    explicit CanvasRenderer(TextMetrics& metrics) : metrics_(metrics) {}

    // Draws the list at (x, y) of the canvas, in canvas pixels: all of it when `whole` (the canvas
    // was resized or may have lost its picture), else only what changed since the last list drawn.
    // False when nothing needed drawing.
    bool draw(DrawList list, int x, int y, bool whole);

    // The last list drawn.
    const DrawList& shown() const { return shown_; }
    // The share of the area the last draw covered (1: whole).
    double lastDrawnShare() const { return lastShare_; }

    // Command codes of the packed buffer, shared with web/app.js.
    enum Op { Triangles = 1, Text = 2, PushClip = 3, PopClip = 4 };

private:
    bool bounds(const DrawCommand& command, PixelRect& out);
    // Appends the commands that can reach into region (all of them without one).
    void pack(const DrawList& list, const PixelRect* region);
    TextMetrics& metrics_;
    std::vector<float> ops_;
    std::vector<int> regionData_;
    std::string texts_;
    DrawList shown_;
    bool haveShown_ = false;
    int shownX_ = 0, shownY_ = 0;
    double lastShare_ = 1;
};

}  // namespace engine
