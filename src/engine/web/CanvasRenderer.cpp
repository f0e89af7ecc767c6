// Packing a DrawList for the canvas and the single call that draws it.
#include "engine/web/CanvasRenderer.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

EM_JS(void, qxDraw, (const float* ops, int count, const char* texts, int textLength, int width, int height,
                     double clear, int x, int y),
      { Module.qx.draw(ops, count, texts, textLength, width, height, clear, x, y); });

// A colour as 0xRRGGBBAA in a float's bits: JavaScript reads the same word through a Uint32Array.
float colourBits(Color c) {
    const std::uint32_t v = (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

}  // namespace

void CanvasRenderer::pack(const DrawList& list) {
    ops_.clear();
    texts_.clear();
    for (const DrawCommand& command : list.commands) {
        if (const auto* t = std::get_if<DrawTriangles>(&command)) {
            ops_.push_back(Triangles);
            ops_.push_back(static_cast<float>(t->vertices.size()));
            for (const Vertex& v : t->vertices) {
                ops_.push_back(v.pos.x);
                ops_.push_back(v.pos.y);
                ops_.push_back(colourBits(v.color));
            }
        } else if (const auto* s = std::get_if<DrawText>(&command)) {
            ops_.insert(ops_.end(), {static_cast<float>(Text), s->origin.x, s->origin.y, s->pxSize,
                                     colourBits(s->color), static_cast<float>(texts_.size()),
                                     static_cast<float>(s->utf8.size())});
            texts_ += s->utf8;
        } else if (const auto* c = std::get_if<engine::PushClip>(&command)) {
            ops_.insert(ops_.end(), {static_cast<float>(PushClip), c->rect.x, c->rect.y, c->rect.w, c->rect.h});
        } else {
            ops_.push_back(PopClip);
        }
    }
}

void CanvasRenderer::draw(const DrawList& list, int x, int y) {
    pack(list);
    const Color c = list.clear;
    const double clear = (double(c.r) * 16777216.0) + double(c.g) * 65536.0 + double(c.b) * 256.0 + c.a;
    qxDraw(ops_.data(), static_cast<int>(ops_.size()), texts_.data(), static_cast<int>(texts_.size()), list.width,
           list.height, clear, x, y);
}

}  // namespace engine
