// SPDX-License-Identifier: GPL-3.0-or-later
// The orthographic main camera: everything in a scene, widgets included, is drawn through it.
// World units are y-up; screen pixels are y-down with the origin at the top-left of the viewport.
#pragma once
#include "engine/core/Math.h"

namespace engine {

// The pixel area the scene is drawn into (the letterboxed part of the window).
struct Viewport {
    int width = 540;
    int height = 1170;
    friend bool operator==(Viewport, Viewport) = default;
};

class Camera {
public:
    Vec3 position;
    // Half the visible height in world units.
    float orthographicSize = 13.0f;
    Color background{18, 20, 26, 255};

    float pixelsPerUnit(Viewport v) const { return v.height / (2.0f * orthographicSize); }
    Vec2 worldToScreen(Vec2 world, Viewport v) const;
    Vec2 screenToWorld(Vec2 screen, Viewport v) const;
    // World-to-screen as an affine map, for drawing.
    Affine2 worldToScreenTransform(Viewport v) const;
};

}  // namespace engine
