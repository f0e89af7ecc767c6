// The scene walk that fills a DrawList: each shown object's enabled graphics through the main
// camera, children after their parent, clipping where a Panel or a ScrollList asks for it and
// leaving out the entries a ScrollList has outside its rectangle.
#include "engine/render/SceneRenderer.h"

#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"

namespace engine {
namespace {

ScrollList* enabledList(const SceneObject& o) {
    for (Component* c : o.components())
        if (auto* l = dynamic_cast<ScrollList*>(c); l && l->enabled()) return l;
    return nullptr;
}

bool panelClips(const SceneObject& o) {
    for (Component* c : o.components())
        if (auto* p = dynamic_cast<Panel*>(c); p && p->enabled() && p->clipChildren()) return true;
    return false;
}

// `children`, when given, replaces the object's own: a scroll list's content walks only the
// entries in view.
void drawObject(SceneObject& o, const Affine2& parentToScreen, DrawContext& ctx,
                const std::vector<SceneObject*>* children = nullptr) {
    if (!o.activeSelf()) return;
    // A scroll list places its entries in its draw(), so the children's transforms come after;
    // that draw also picks the entries in view.
    const Affine2 toScreen = parentToScreen * o.localToParent();
    for (Component* c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !g->enabled()) continue;
        ctx.setTransform(toScreen);
        g->draw(ctx);
    }
    const std::vector<SceneObject*>& kids = children ? *children : o.children();
    if (kids.empty()) return;
    const ScrollList* list = enabledList(o);
    const bool clip = list || panelClips(o);
    if (clip) {
        ctx.setTransform(toScreen);
        ctx.pushClip(o.localRect());
    }
    for (SceneObject* child : kids)
        drawObject(*child, toScreen, ctx, list && list->isContent(*child) ? &list->entriesInView() : nullptr);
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
