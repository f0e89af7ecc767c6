// SPDX-License-Identifier: GPL-3.0-or-later
// Slider value rules, pointer mapping and drawing.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    // Clamp as "below min, then above max", so that min > max still gives one answer.
    if (v < min_) v = min_;
    else if (v > max_) v = max_;
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    drawChanged();
    if (notify) onValueChanged.emit(value_);
}

float Slider::keyStep() const {
    if (keyStep_ > 0) return keyStep_;
    return wholeNumbers() ? 1.0f : (maxValue() - minValue()) / 100.0f;
}

bool Slider::focusKey(const InputEvent& e, bool /*activate*/) {
    const float step = keyStep();
    float by = 0;
    switch (e.key) {
        case Key::Right:
        case Key::Up: by = step; break;
        case Key::Left:
        case Key::Down: by = -step; break;
        case Key::PageUp: by = 10 * step; break;
        case Key::PageDown: by = -10 * step; break;
        case Key::Home: setValue(minValue()); return true;
        case Key::End: setValue(maxValue()); return true;
        default: return false;
    }
    setValue(value() + by);
    return true;
}

void Slider::setMinValue(float m) {
    if (m == min_) return;
    min_ = m;
    drawChanged();
    set(value_, false);
}

void Slider::setMaxValue(float m) {
    if (m == max_) return;
    max_ = m;
    drawChanged();
    set(value_, false);
}

void Slider::setWholeNumbers(bool w) {
    if (w == whole_) return;
    whole_ = w;
    set(value_, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

float Slider::valueAtWorld(Vec2 world) const {
    const Vec2 local = object().localToWorld().inverse().apply(world);
    const Rect r = object().localRect();
    float n = 0;
    if (horizontal()) n = r.w > 0 ? (local.x - r.x) / r.w : 0;
    else n = r.h > 0 ? (local.y - r.y) / r.h : 0;
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    return min_ + (max_ - min_) * n;
}

float Slider::valueMovedBy(float from, Vec2 worldDelta) const {
    const Vec2 local = object().localToWorld().inverse().applyVector(worldDelta);
    const Rect r = object().localRect();
    const float length = horizontal() ? r.w : r.h;
    if (length <= 0) return from;
    float n = (horizontal() ? local.x : local.y) / length;
    if (reversed()) n = -n;
    return from + n * (max_ - min_);
}

void Slider::draw(DrawContext& ctx) {
    const Rect r = object().localRect();
    if (r.w <= 0 || r.h <= 0) return;
    const Color base = color();
    const bool h = horizontal();
    const float length = h ? r.w : r.h;
    const float cross = h ? r.h : r.w;
    const float thickness = style_.trackThickness > 0 ? style_.trackThickness : cross * 0.25f;
    const float radius = style_.handleRadius > 0 ? style_.handleRadius : cross * 0.5f;
    const float n = reversed() ? 1 - normalizedValue() : normalizedValue();
    const float along = n * length;

    // Track and fill in axis coordinates (u along, v across), mapped onto the rectangle.
    const auto box = [&](float u0, float u1) {
        return h ? Rect{r.x + u0, r.y + (r.h - thickness) * 0.5f, u1 - u0, thickness}
                 : Rect{r.x + (r.w - thickness) * 0.5f, r.y + u0, thickness, u1 - u0};
    };
    ctx.roundedRect(box(0, length), thickness * 0.5f, multiply(style_.track, base));
    if (style_.showFill) {
        const Rect fill = reversed() ? box(along, length) : box(0, along);
        ctx.roundedRect(fill, thickness * 0.5f, multiply(style_.fill, base));
    }
    if (style_.showHandle) {
        const Vec2 centre = h ? Vec2{r.x + along, r.y + r.h * 0.5f} : Vec2{r.x + r.w * 0.5f, r.y + along};
        ctx.circle(centre, radius, multiply(multiply(style_.handle, base), currentTint()));
    }
}

}  // namespace engine
