// The scene walk that fills a DrawList: each shown object's enabled graphics through the main
// camera, children after their parent, clipping where a Panel or a ScrollList asks for it.
#include "engine/render/SceneRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"

namespace engine {
namespace {

bool clipsChildren(const SceneObject& o) {
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<ScrollList*>(c)) return true;
        if (auto* p = dynamic_cast<Panel*>(c); p && p->clipChildren()) return true;
    }
    return false;
}

void drawObject(SceneObject& o, const Affine2& parentToScreen, DrawContext& ctx) {
    if (!o.activeSelf()) return;
    // A scroll list places its entries in its draw(), so the children's transforms come after.
    const Affine2 toScreen = parentToScreen * o.localToParent();
    for (Component* c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !g->enabled()) continue;
        ctx.setTransform(toScreen);
        g->draw(ctx);
    }
    if (o.children().empty()) return;
    const bool clip = clipsChildren(o);
    if (clip) {
        ctx.setTransform(toScreen);
        ctx.pushClip(o.localRect());
    }
    for (SceneObject* child : o.children()) drawObject(*child, toScreen, ctx);
    if (clip) ctx.popClip();
}

}  // namespace

DrawList buildDrawList(const Scene& scene, Viewport viewport, TextMetrics& metrics) {
    DrawList list;
    list.width = viewport.width;
    list.height = viewport.height;
    list.clear = scene.camera().background;
    DrawContext ctx(list, metrics);
    const Affine2 worldToScreen = scene.camera().worldToScreenTransform(viewport);
    for (SceneObject* root : scene.roots()) drawObject(*root, worldToScreen, ctx);
    return list;
}

}  // namespace engine
