// SPDX-License-Identifier: GPL-3.0-or-later
// The scene walk that fills a DrawList: each shown object's enabled components drawn through the
// main camera, children after their parent, clipping where a component asks for it and leaving out
// the children a component keeps out of view (a list's entries outside its rectangle); the
// keyboard focus ring last, over everything, so it shows whatever the control looks like.
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// `children`, when given, replaces the object's own: a scroll list's content walks only the
// entries in view.
void drawObject(SceneObject& o, const Affine2& parentToScreen, DrawContext& ctx,
                const std::vector<SceneObject*>* children = nullptr) {
    if (!o.activeSelf()) return;
    // A scroll list places its entries in its draw(), so the children's transforms come after;
    // that draw also picks the entries in view.
    const Affine2 toScreen = parentToScreen * o.localToParent();
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        ctx.setTransform(toScreen);
        c->draw(ctx);
    }
    const std::vector<SceneObject*>& kids = children ? *children : o.children();
    if (kids.empty()) return;
    const bool clip = o.clipsChildren();
    if (clip) {
        ctx.setTransform(toScreen);
        ctx.pushClip(o.localRect());
    }
    for (SceneObject* child : kids) drawObject(*child, toScreen, ctx, o.childrenInView(*child));
    if (clip) ctx.popClip();
}

// A ring a few pixels outside the object's rectangle, the same width on every screen size, in a
// blue that stands out on the dark and the light screens alike.
void drawFocusRing(const SceneObject& o, const Affine2& worldToScreen, DrawContext& ctx, Viewport viewport) {
    ctx.setTransform(worldToScreen * o.localToWorld());
    const float perPixel = ctx.pixelScale() != 0 ? 1.0f / std::abs(ctx.pixelScale()) : 1.0f;
    const float px = std::max(2.0f, static_cast<float>(viewport.height) / 300.0f);
    const float gap = 2 * px * perPixel, width = px * perPixel;
    const Rect r = o.localRect();
    const Rect outer{r.x - gap - width, r.y - gap - width, r.w + 2 * (gap + width), r.h + 2 * (gap + width)};
    const float radius = std::min(std::min(outer.w, outer.h) / 2, 6 * px * perPixel);
    ctx.roundedRectOutline(outer, radius, width * 2.0f, Color{16, 19, 26, 200});
    const Rect inner{outer.x + width * 0.5f, outer.y + width * 0.5f, outer.w - width, outer.h - width};
    ctx.roundedRectOutline(inner, std::max(0.0f, radius - width * 0.5f), width, Color{84, 166, 255, 255});
}

}  // namespace

DrawList buildDrawList(const Scene& scene, Viewport viewport, TextMetrics& metrics, float minTextPixels) {
    DrawList list;
    list.width = viewport.width;
    list.height = viewport.height;
    list.clear = scene.camera().background;
    DrawContext ctx(list, metrics);
    ctx.setMinTextPixels(minTextPixels);
    const Affine2 worldToScreen = scene.camera().worldToScreenTransform(viewport);
    for (SceneObject* root : scene.roots()) drawObject(*root, worldToScreen, ctx);
    if (const SceneObject* focus = scene.focusRingObject(); focus && focus->activeInHierarchy())
        drawFocusRing(*scene.focusRingFrame(), worldToScreen, ctx, viewport);
    return list;
}

}  // namespace engine
