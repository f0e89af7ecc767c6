// SPDX-License-Identifier: GPL-3.0-or-later
// A slider that behaves as a two-position switch under the pointer.
#include "engine/ui/SwitchSlider.h"

#include <cmath>

namespace engine {

namespace {
// A finger wobbles on a tap: only a move past this share of the travel is a drag.
constexpr float kDragShare = 0.25f;
}  // namespace

void SwitchSlider::pointerPressed(Vec2 world) {
    pressedAt_ = valueAtWorld(world);
    dragged_ = false;
}

void SwitchSlider::pointerDragged(Vec2 world) {
    const float at = valueAtWorld(world);
    if (!dragged_ && std::abs(at - pressedAt_) < kDragShare * (maxValue() - minValue())) return;
    dragged_ = true;
    setValue(at);
}

void SwitchSlider::pointerReleased(Vec2, bool over) {
    if (!dragged_ && over) flip();
    dragged_ = false;
}

}  // namespace engine
