// SPDX-License-Identifier: GPL-3.0-or-later
// Draws an Image's shape over its object's rectangle.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Image::draw(DrawContext& ctx) {
    const Rect r = object().localRect();
    const Color c = drawColor();
    switch (shape_) {
        case Shape::Rect:
            if (thickness_ > 0) ctx.roundedRectOutline(r, 0, thickness_, c);
            else ctx.rect(r, c);
            break;
        case Shape::RoundedRect:
            if (thickness_ > 0) ctx.roundedRectOutline(r, cornerRadius_, thickness_, c);
            else ctx.roundedRect(r, cornerRadius_, c);
            break;
        case Shape::Circle: ctx.ellipse(r, c); break;
        case Shape::Ring:
            // A ring without a set width gets a tenth of its diameter.
            ctx.ring(r, thickness_ > 0 ? thickness_ : std::min(r.w, r.h) * 0.1f, c);
            break;
    }
}

}  // namespace engine
