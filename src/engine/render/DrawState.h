// SPDX-License-Identifier: GPL-3.0-or-later
// What a scene's picture is made from, read without drawing it, so that a render can tell that
// buildDrawList() would give the same list as the last one and skip it: the camera, the viewport,
// the focus ring, and for every object the renderer would visit its transform, rectangle, shown
// flag and clipping, and for each of its components whether it is enabled and its drawVersion().
// The walk is the renderer's own (children arranged first, a list's entries in view only), so
// whatever changes the list changes what is read, or is a component that draws anew each time.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Camera.h"

namespace engine {

class Scene;
class SceneObject;
class TextMetrics;

class DrawState {
public:
    // Reads the scene as buildDrawList(scene, viewport, metrics, minTextPixels) would draw it. True
    // when the list could differ from the one built at the last keep(): something read differs, a
    // component draws anew, or nothing has been kept yet. Arranges lists' entries as drawing does.
    bool read(const Scene& scene, Viewport viewport, const TextMetrics& metrics, float minTextPixels = 0);
    // The list built after the last read() is the one shown: later reads compare with it.
    void keep();
    // Forgets what was kept: the next read() says changed.
    void forget() { kept_ = false; }

private:
    void visit(SceneObject& o, const std::vector<SceneObject*>* children);
    void add(std::uint64_t word) { now_.push_back(word); }
    void add(float f);
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }

    std::vector<std::uint64_t> now_, shown_;
    bool anew_ = false;  // the last read met a component that draws anew
    bool kept_ = false;
};

}  // namespace engine
