// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard focus: which controls are stops, their reading order, and what the keys do.
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Rect screenBox(const SceneObject& o, const Scene& scene, Viewport viewport) {
    const Affine2 toScreen = scene.camera().worldToScreenTransform(viewport) * o.localToWorld();
    const Rect r = o.localRect();
    const Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 p = toScreen.apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 worldCentre(const SceneObject& o) {
    const Rect r = o.localRect();
    return o.localToWorld().apply({r.x + r.w / 2, r.y + r.h / 2});
}

bool inside(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

Selectable* widgetAbove(SceneObject* o, bool withDisabled) {
    for (; o; o = o->parent())
        for (Component* c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c); s && s->enabled() && (withDisabled || s->interactable()))
                return s;
    return nullptr;
}

// The scroll list whose content holds the object, if any.
ScrollList* listAround(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (auto* l = p->getComponent<ScrollList>(); l && l->enabled()) return l;
    return nullptr;
}

bool onScreen(Vec2 world, const Scene& scene, Viewport viewport) {
    const Vec2 p = scene.camera().worldToScreen(world, viewport);
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(viewport.width) &&
           p.y <= static_cast<float>(viewport.height);
}

// What a pointer at the object's centre would reach, within the screen.
SceneObject* hitAtCentre(Scene& scene, Viewport viewport, const SceneObject& o) {
    const Vec2 c = worldCentre(o);
    return onScreen(c, scene, viewport) ? UiSystem::objectAt(scene, c) : nullptr;
}

bool reachable(Scene& scene, Viewport viewport, Selectable& s, bool withDisabled) {
    if (widgetAbove(hitAtCentre(scene, viewport, s.object()), withDisabled) == &s) return true;
    // An entry scrolled out of view counts while its list can be reached.
    const ScrollList* list = listAround(s.object());
    return list && inside(hitAtCentre(scene, viewport, list->object()), list->object());
}

}  // namespace

void FocusRing::scrollIntoView(Selectable& s) {
    ScrollList* list = listAround(s.object());
    if (!list) return;
    const SceneObject& view = list->object();
    const Affine2 toList = view.localToWorld().inverse() * s.object().localToWorld();
    const Rect r = s.object().localRect();
    const float top = std::max(toList.apply({r.x, r.y + r.h}).y, toList.apply({r.x, r.y}).y);
    const float bottom = std::min(toList.apply({r.x, r.y + r.h}).y, toList.apply({r.x, r.y}).y);
    const Rect v = view.localRect();
    // A larger offset moves the content up.
    if (top > v.y + v.h) list->setScrollOffset(list->scrollOffset() - (top - (v.y + v.h)));
    else if (bottom < v.y) list->setScrollOffset(list->scrollOffset() + (v.y - bottom));
    list->layout();
}

namespace {

// A standalone control, or a scroll list with its entries in list order; units are what is put in
// reading order, so entries below a list's edge still come before what lies under the list.
struct Unit {
    Rect box;
    ScrollList* list = nullptr;
    std::vector<Selectable*> members;
};

float centreY(const Rect& r) { return r.y + r.h / 2; }

}  // namespace

std::vector<Selectable*> FocusRing::stops(Scene& scene, Viewport viewport, bool withDisabled) {
    std::vector<Selectable*> found;
    for (Component* c : scene.components()) {
        auto* s = dynamic_cast<Selectable*>(c);
        if (!s || !s->isActiveAndEnabled() || !(withDisabled || s->interactable())) continue;
        const SceneObject& o = s->object();
        if (o.size.x > 0 && o.size.y > 0 && reachable(scene, viewport, *s, withDisabled)) found.push_back(s);
    }
    // A control inside another (a row's own switch, which the row flips) is the outer one's part.
    const auto nested = [&](const Selectable* s) {
        for (const Selectable* outer : found)
            if (outer != s && inside(s->object().parent(), outer->object())) return true;
        return false;
    };
    std::vector<Unit> units;
    for (Selectable* s : found) {
        if (nested(s)) continue;
        const SceneObject& o = s->object();
        ScrollList* list = listAround(o);
        auto same = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return list && u.list == list; });
        if (same != units.end()) {
            same->members.push_back(s);
            continue;
        }
        units.push_back({screenBox(list ? list->object() : o, scene, viewport), list, {s}});
    }
    for (Unit& u : units) {
        if (!u.list) continue;
        // Entries stand in the list top-down in their order among the content's children.
        const SceneObject& content = u.list->content();
        std::map<const SceneObject*, std::size_t> rankOf;
        for (std::size_t i = 0; i < content.children().size(); ++i) rankOf[content.children()[i]] = i;
        const auto rank = [&](const Selectable* s) {
            const SceneObject* o = &s->object();
            while (o && o->parent() != &content) o = o->parent();
            return rankOf[o];
        };
        std::stable_sort(u.members.begin(), u.members.end(),
                         [&](Selectable* a, Selectable* b) { return rank(a) < rank(b); });
    }
    // Rows from the top: a unit whose centre lies within the vertical extent of a row's first unit
    // joins that row; each row reads left to right.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.box.y < b.box.y; });
    std::vector<Selectable*> order;
    for (std::size_t i = 0; i < units.size();) {
        const Rect& lead = units[i].box;
        std::size_t end = i + 1;
        while (end < units.size() && centreY(units[end].box) <= lead.y + lead.h) ++end;
        std::stable_sort(units.begin() + static_cast<std::ptrdiff_t>(i),
                         units.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Unit& a, const Unit& b) { return a.box.x < b.box.x; });
        for (; i < end; ++i) order.insert(order.end(), units[i].members.begin(), units[i].members.end());
    }
    return order;
}

void FocusRing::setFocused(Scene* scene, Selectable* widget) {
    focused_ = widget;
    if (scene) scene->setFocusRingObject(widget ? &widget->object() : nullptr);
}

void FocusRing::move(Scene& scene, Viewport viewport, UiSystem& ui, bool backwards) {
    const std::vector<Selectable*> order = stops(scene, viewport);
    if (order.empty()) {
        clear(&scene);
        return;
    }
    // A field being edited after a click is where Tab goes on from.
    Selectable* from = focused_ ? focused_ : ui.focused();
    const auto at = std::find(order.begin(), order.end(), from);
    std::size_t i = 0;
    if (at == order.end()) i = backwards ? order.size() - 1 : 0;
    else if (backwards) i = (static_cast<std::size_t>(at - order.begin()) + order.size() - 1) % order.size();
    else i = (static_cast<std::size_t>(at - order.begin()) + 1) % order.size();
    focus(scene, ui, *order[i]);
}

void FocusRing::focus(Scene& scene, UiSystem& ui, Selectable& widget) {
    scrollIntoView(widget);
    setFocused(&scene, &widget);
    // A text field edits while it has the focus; leaving it ends the edit.
    InputField* field = widget.textField();
    if (field != ui.focused()) ui.setFocus(field);
}

bool FocusRing::keyDown(Scene& scene, Viewport viewport, UiSystem& ui, const InputEvent& e) {
    if (e.key == Key::Tab) {
        move(scene, viewport, ui, (e.mods & ModShift) != 0);
        return true;
    }
    if (!focused_) return false;
    if (!focused_->isActiveAndEnabled() || !focused_->interactable()) {
        // The control went away under the focus (a page closed): the keys are the screen's again.
        clear(&scene);
        return false;
    }
    const bool activate = (e.key == Key::Return || e.key == Key::Space) && !e.repeat;
    if (InputField* field = focused_->textField()) {
        if (ui.focused() == field) {
            // The field's own keys; its Escape ends the edit and the focus with it.
            if (e.key == Key::Escape) clear(&scene);
            return false;
        }
        if (activate) ui.setFocus(field);
        else if (e.key == Key::Escape) clear(&scene);
        return activate || e.key == Key::Escape;
    }
    if (e.key == Key::Escape) {
        clear(&scene);
        return true;
    }
    return focused_->focusKey(e, activate);
}

}  // namespace engine
