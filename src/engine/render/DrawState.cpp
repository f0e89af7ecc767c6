// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's walk over a scene, reading what the picture is made from instead of drawing it.
#include "engine/render/DrawState.h"

#include <cstring>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void DrawState::add(float f) {
    // Bit for bit: a NaN reads the same as itself, and -0 apart from 0, as the list compares.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(std::uint64_t{bits});
}

bool DrawState::read(const Scene& scene, Viewport viewport, const TextMetrics& metrics, float minTextPixels) {
    now_.clear();
    anew_ = false;
    add(&scene);
    add(&metrics);
    add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(viewport.width)) << 32 |
        static_cast<std::uint32_t>(viewport.height));
    add(minTextPixels);
    const Camera& cam = scene.camera();
    add(cam.position.x);
    add(cam.position.y);
    add(cam.position.z);
    add(cam.orthographicSize);
    const Color bg = cam.background;
    add(std::uint64_t{bg.r} << 24 | std::uint64_t{bg.g} << 16 | std::uint64_t{bg.b} << 8 | bg.a);
    // Only a visit of the renderer's own reads its components' rules on children; the roots go as
    // the renderer walks them.
    for (SceneObject* root : scene.roots()) visit(*root, nullptr);
    // The ring goes around its frame where that stands in the world.
    const SceneObject* focus = scene.focusRingObject();
    add(focus);
    if (focus && focus->activeInHierarchy()) {
        const SceneObject* frame = scene.focusRingFrame();
        add(frame);
        const Affine2 m = frame->localToWorld();
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, frame->size.x, frame->size.y, frame->pivot.x, frame->pivot.y})
            add(f);
    }
    return anew_ || !kept_ || now_ != shown_;
}

void DrawState::keep() {
    shown_.swap(now_);
    kept_ = !anew_;
}

void DrawState::visit(SceneObject& o, const std::vector<SceneObject*>* children) {
    add(&o);
    if (!o.activeSelf()) {
        add(std::uint64_t{0});
        return;
    }
    for (float f : {o.localPosition.x, o.localPosition.y, o.localPosition.z, o.localEulerAngles.x, o.localEulerAngles.y,
                    o.localEulerAngles.z, o.localScale.x, o.localScale.y, o.size.x, o.size.y, o.pivot.x, o.pivot.y})
        add(f);
    for (Component* c : o.components()) {
        add(c);
        if (!c->enabled()) {
            add(std::uint64_t{0});
            continue;
        }
        // What the component's draw() would do to the children (a list placing its entries).
        c->arrangeChildren();
        const std::uint64_t version = c->drawVersion();
        if (version == Component::kDrawsAnew) anew_ = true;
        add(version);
    }
    const std::vector<SceneObject*>& kids = children ? *children : o.children();
    add(std::uint64_t{kids.size()} << 1 | (o.clipsChildren() ? 1u : 0u));
    for (SceneObject* child : kids) visit(*child, o.childrenInView(*child));
}

}  // namespace engine
