// SPDX-License-Identifier: GPL-3.0-or-later
// Toggle state and its switch or checkbox drawing.
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    drawChanged();
    showGraphic();
    onValueChanged.emit(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    if (on != isOn_) drawChanged();
    isOn_ = on;
    showGraphic();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::showGraphic() {
    if (graphic_) graphic_->setEnabled(isOn_);
}

void Toggle::draw(DrawContext& ctx) {
    const Rect r = object().localRect();
    if (r.w <= 0 || r.h <= 0) return;
    const Color base = color();
    const float side = std::min(r.w, r.h);
    if (style_.look == ToggleStyle::Look::Switch) {
        ctx.roundedRect(r, side * 0.5f, multiply(isOn_ ? style_.trackOn : style_.trackOff, base));
        const float radius = side * 0.4f;
        const float inset = side * 0.5f;
        const bool vertical = r.h > r.w;
        Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        if (vertical) centre.y = isOn_ ? r.y + r.h - inset : r.y + inset;
        else centre.x = isOn_ ? r.x + r.w - inset : r.x + inset;
        ctx.circle(centre, radius, multiply(multiply(style_.knob, base), currentTint()));
    } else if (style_.look == ToggleStyle::Look::Checkbox) {
        const Rect box{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
        ctx.roundedRectOutline(box, side * 0.15f, side * 0.1f, multiply(multiply(style_.box, base), currentTint()));
        if (isOn_) {
            // A tick: two strokes as quads.
            const Color c = multiply(style_.check, base);
            const auto stroke = [&](Vec2 a, Vec2 b, float w) {
                const float dx = b.x - a.x, dy = b.y - a.y;
                const float len = std::sqrt(dx * dx + dy * dy);
                if (len <= 0) return;
                const Vec2 n{-dy / len * w * 0.5f, dx / len * w * 0.5f};
                ctx.polygon({a + n, b + n, b - n, a - n}, c);
            };
            const auto at = [&](float u, float v) { return Vec2{box.x + u * side, box.y + v * side}; };
            stroke(at(0.22f, 0.52f), at(0.43f, 0.30f), side * 0.12f);
            stroke(at(0.43f, 0.30f), at(0.80f, 0.72f), side * 0.12f);
        }
    }
}

}  // namespace engine
