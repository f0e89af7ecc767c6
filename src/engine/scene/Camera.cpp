// SPDX-License-Identifier: GPL-3.0-or-later
// The orthographic main camera's mapping between world units and screen pixels.
#include "engine/scene/Camera.h"

namespace engine {

Affine2 Camera::worldToScreenTransform(Viewport v) const {
    const float ppu = pixelsPerUnit(v);
    // Screen y grows downwards; the camera's position sits at the viewport's centre.
    return Affine2{ppu, 0, 0, -ppu, v.width * 0.5f - position.x * ppu, v.height * 0.5f + position.y * ppu};
}

Vec2 Camera::worldToScreen(Vec2 world, Viewport v) const { return worldToScreenTransform(v).apply(world); }

Vec2 Camera::screenToWorld(Vec2 screen, Viewport v) const {
    const float ppu = pixelsPerUnit(v);
    return {position.x + (screen.x - v.width * 0.5f) / ppu, position.y + (v.height * 0.5f - screen.y) / ppu};
}

}  // namespace engine
