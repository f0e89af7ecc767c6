// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a scene into a DrawList through its main camera: objects depth-first in child order
// (parents under their children), each shown object's enabled graphic components in the order
// they were added. Text is laid out here (TextLayout) with the backend's metrics.
#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;

// minTextPixels: texts whose rectangles have room grow to at least this many screen pixels (0: none).
DrawList buildDrawList(const Scene& scene, Viewport viewport, TextMetrics& metrics, float minTextPixels = 0);

}  // namespace engine
