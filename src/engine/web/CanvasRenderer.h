// Draws a frame's DrawList on the page's canvas in one call into JavaScript: the list is packed
// into one float buffer (commands, vertices, colours as bits) and one UTF-8 buffer of the texts,
// which Module.qx.draw (web/app.js) reads straight from the module's memory.
#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class CanvasRenderer {
public:
    // Draws the list at (x, y) of the canvas, in canvas pixels.
    void draw(const DrawList& list, int x, int y);

    // Command codes of the packed buffer, shared with web/app.js.
    enum Op { Triangles = 1, Text = 2, PushClip = 3, PopClip = 4 };

private:
    void pack(const DrawList& list);
    std::vector<float> ops_;
    std::string texts_;
};

}  // namespace engine
