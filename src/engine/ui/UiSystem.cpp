// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer, focus and keyboard routing for the widgets.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Screen pixels a press must travel before a scroll list takes it as a drag.
constexpr float kDragThreshold = 10.0f;

bool canBeHit(const SceneObject& o) {
    if (o.size.x <= 0 || o.size.y <= 0) return false;
    if (!o.onPointerDown.empty()) return true;
    for (const Component* c : o.components())
        if (c->enabled() && c->takesPointer()) return true;
    return false;
}

// Whether a press on this object is a control's: it or an object above it has a widget (enabled,
// even when not interactable) or pointer-down handlers.
bool partOfControl(const SceneObject* o) {
    for (; o; o = o->parent()) {
        if (!o->onPointerDown.empty()) return true;
        for (const Component* c : o->components())
            if (c->enabled() && dynamic_cast<const Selectable*>(c)) return true;
    }
    return false;
}

// A control that a press may reach around its rectangle: one that takes presses now.
bool reachable(const SceneObject& o) {
    if (o.size.x <= 0 || o.size.y <= 0) return false;
    if (!o.onPointerDown.empty()) return true;
    for (const Component* c : o.components())
        if (auto* s = dynamic_cast<const Selectable*>(c); s && s->enabled() && s->interactable()) return true;
    return false;
}

// The search for a press: the topmost object whose rectangle holds the point ends it; on the way
// there (so only among controls drawn above that object) the nearest control whose rectangle,
// grown about its centre to `reach` each way, holds the point is kept.
struct Search {
    Vec2 world;
    float reach = 0;  // world units; 0: rectangles as drawn
    SceneObject* nearest = nullptr;
    float distance = 0;

    void consider(SceneObject& o) {
        if (reach <= 0 || !reachable(o)) return;
        const Affine2 m = o.localToWorld();
        const Rect r = o.localRect();
        Vec2 lo = m.apply({r.x, r.y}), hi = lo;
        for (const Vec2 corner : {Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
            const Vec2 p = m.apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const float growX = std::max(0.0f, reach - (hi.x - lo.x)) / 2,
                    growY = std::max(0.0f, reach - (hi.y - lo.y)) / 2;
        if (world.x < lo.x - growX || world.x > hi.x + growX || world.y < lo.y - growY || world.y > hi.y + growY)
            return;
        const float dx = std::max({lo.x - world.x, 0.0f, world.x - hi.x});
        const float dy = std::max({lo.y - world.y, 0.0f, world.y - hi.y});
        const float d = std::sqrt(dx * dx + dy * dy);
        if (!nearest || d < distance) {
            nearest = &o;
            distance = d;
        }
    }
};

// `children`, when given, replaces the object's own: a scroll list's content offers only the
// entries in view.
SceneObject* hitIn(SceneObject& o, Search& search, const std::vector<SceneObject*>* children = nullptr) {
    if (!o.activeSelf()) return nullptr;
    for (Component* c : o.components())
        if (c->enabled()) c->arrangeChildren();
    if (!o.clipsChildren() || o.hitTest(search.world)) {
        const auto& kids = children ? *children : o.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (SceneObject* h = hitIn(**it, search, o.childrenInView(**it))) return h;
    }
    if (canBeHit(o) && o.hitTest(search.world)) return &o;
    search.consider(o);
    return nullptr;
}

Selectable* interactableAbove(SceneObject* o) {
    for (; o; o = o->parent())
        for (Component* c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c); s && s->enabled() && s->interactable()) return s;
    return nullptr;
}

}  // namespace

UiSystem::~UiSystem() { reset(); }

SceneObject* UiSystem::objectAt(Scene& scene, Vec2 world, float reach) {
    Search search{world, reach};
    SceneObject* hit = nullptr;
    const auto& roots = scene.roots();
    for (auto it = roots.rbegin(); it != roots.rend() && !hit; ++it) hit = hitIn(**it, search);
    // A control's own rectangle is always its own; around it, free space goes to the nearest.
    if (hit && partOfControl(hit)) return hit;
    return search.nearest ? search.nearest : hit;
}

SceneObject* UiSystem::pressedAt(Vec2 world) const {
    const float perUnit = scene_->camera().pixelsPerUnit(viewport_);
    return objectAt(*scene_, world, perUnit > 0 ? kSmallestTargetPoints * pixelsPerPoint_ / perUnit : 0);
}

void UiSystem::reset() {
    if (focused_) {
        focused_->focused_ = false;
        if (focused_->runtime().textInputActive) focused_->runtime().textInputActive(false, {});
    }
    for (Selectable* w : widgets_) {
        w->ui_ = nullptr;
        w->pressed_ = w->hovered_ = w->selected_ = false;
    }
    for (ScrollList* l : lists_) l->ui_ = nullptr;
    widgets_.clear();
    lists_.clear();
    ring_.clear(scene_);
    usedKeys_.clear();
    readerRequests_.clear();
    scene_ = nullptr;
    adopted_ = 0;
    pressed_ = hovered_ = selected_ = nullptr;
    pointerDownObject_ = nullptr;
    focused_ = nullptr;
    dragList_ = nullptr;
    scrolling_ = false;
}

void UiSystem::forget(Selectable* widget) {
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), widget), widgets_.end());
    if (pressed_ == widget) pressed_ = nullptr;
    if (hovered_ == widget) hovered_ = nullptr;
    if (selected_ == widget) selected_ = nullptr;
    ring_.forget(scene_, widget);
    readerRequests_.erase(std::remove_if(readerRequests_.begin(), readerRequests_.end(),
                                         [widget](const ReaderRequest& r) { return r.widget == widget; }),
                          readerRequests_.end());
    if (focused_ == widget) {
        focused_ = nullptr;
        if (widget->runtime().textInputActive) widget->runtime().textInputActive(false, {});
    }
    widget->ui_ = nullptr;
}

void UiSystem::forget(ScrollList* list) {
    lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
    if (dragList_ == list) dragList_ = nullptr;
    list->ui_ = nullptr;
}

void UiSystem::adoptNewComponents(Scene& scene) {
    // Components are only ever appended to a scene, so the new ones are at the end.
    const auto& comps = scene.components();
    std::vector<InputField*> wantFocus;
    for (; adopted_ < comps.size(); ++adopted_) {
        Component* c = comps[adopted_];
        if (auto* s = dynamic_cast<Selectable*>(c)) {
            s->ui_ = this;
            widgets_.push_back(s);
            if (InputField* f = s->textField(); f && f->focusRequested_) wantFocus.push_back(f);
        } else if (auto* l = dynamic_cast<ScrollList*>(c)) {
            l->ui_ = this;
            lists_.push_back(l);
        }
    }
    for (InputField* f : wantFocus)
        if (f->focusRequested_) f->activate();
}

void UiSystem::setFocus(InputField* field) {
    if (focused_ == field) return;
    if (field && (!field->interactable() || !field->isActiveAndEnabled())) return;
    if (InputField* old = focused_) {
        focused_ = nullptr;
        old->endFocus();
        // An end-of-edit handler may have moved the focus itself; that choice stands.
        if (focused_) return;
    }
    focused_ = field;
    if (field) field->beginFocus();
}

Vec2 UiSystem::toWorld(Vec2 screen) const { return scene_->camera().screenToWorld(screen, viewport_); }

void UiSystem::setHovered(Selectable* s) {
    if (hovered_ == s) return;
    if (hovered_) hovered_->setFlag(hovered_->hovered_, false);
    hovered_ = s;
    if (s) s->setFlag(s->hovered_, true);
}

void UiSystem::setSelected(Selectable* s) {
    if (selected_ == s) return;
    if (selected_) selected_->setFlag(selected_->selected_, false);
    selected_ = s;
    if (s) s->setFlag(s->selected_, true);
}

void UiSystem::cancelPress() {
    if (pressed_) pressed_->setFlag(pressed_->pressed_, false);
    pressed_ = nullptr;
}

void UiSystem::process(Scene& scene, const std::vector<InputEvent>& events, Viewport viewport) {
    if (&scene != scene_) {
        // A scene we were not told about: start afresh without touching the old pointers.
        widgets_.clear();
        lists_.clear();
        pressed_ = hovered_ = selected_ = nullptr;
        pointerDownObject_ = nullptr;
        focused_ = nullptr;
        dragList_ = nullptr;
        adopted_ = 0;
        ring_ = FocusRing{};
        readerRequests_.clear();
        scene_ = &scene;
    }
    viewport_ = viewport;
    adoptNewComponents(scene);
    if (focused_ && (!focused_->isActiveAndEnabled() || !focused_->interactable())) setFocus(nullptr);
    if (pressed_ && (!pressed_->isActiveAndEnabled() || !pressed_->interactable())) cancelPress();

    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: pointerDown(e.pos); break;
            case InputEvent::Type::PointerMove: pointerMove(e.pos); break;
            case InputEvent::Type::PointerUp: pointerUp(e.pos); break;
            case InputEvent::Type::Wheel: wheel(e.delta); break;
            case InputEvent::Type::KeyDown:
                if (ring_.keyDown(scene, viewport_, *this, e)) usedKeys_.push_back(e.key);
                else if (focused_) focused_->handleEvent(e);
                break;
            case InputEvent::Type::TextInput:
            case InputEvent::Type::TextEditing:
            case InputEvent::Type::Paste:
                if (focused_) focused_->handleEvent(e);
                break;
            default: break;
        }
        // A handler that replaced the scene at once ends this frame's delivery.
        if (scene_ != &scene) return;
    }
    const std::vector<ReaderRequest> requests = std::exchange(readerRequests_, {});
    for (const ReaderRequest& r : requests) {
        // Only widgets still alive in this scene: a handler may have removed later ones.
        if (std::find(widgets_.begin(), widgets_.end(), r.widget) == widgets_.end()) continue;
        serveReader(r);
        if (scene_ != &scene) return;
    }
}

void UiSystem::serveReader(const ReaderRequest& r) {
    Selectable& w = *r.widget;
    if (!w.isActiveAndEnabled() || !w.interactable()) return;
    switch (r.kind) {
        case ReaderRequest::Kind::Tap: {
            FocusRing::scrollIntoView(w);
            const Rect box = w.object().localRect();
            const Vec2 centre = w.object().localToWorld().apply({box.x + box.w / 2, box.y + box.h / 2});
            const Vec2 screen = scene_->camera().worldToScreen(centre, viewport_);
            pointerDown(screen);
            if (!scene_) return;
            pointerUp(screen);
            break;
        }
        case ReaderRequest::Kind::Value:
            if (auto* slider = dynamic_cast<Slider*>(&w)) slider->setValue(r.value);
            break;
        case ReaderRequest::Kind::Text:
            if (InputField* field = w.textField()) field->setText(r.text);
            break;
        case ReaderRequest::Kind::Focus: break;
    }
    if (!scene_ || std::find(widgets_.begin(), widgets_.end(), &w) == widgets_.end()) return;
    // The control a reader used keeps the focus, as one used from the keyboard does, unless the
    // tap closed its page or opened one over it.
    const std::vector<Selectable*> stops = FocusRing::stops(*scene_, viewport_);
    if (std::find(stops.begin(), stops.end(), &w) == stops.end()) return;
    if (r.kind == ReaderRequest::Kind::Focus) ring_.focus(*scene_, *this, w);
    else ring_.setFocused(scene_, &w);
}

void UiSystem::pointerDown(Vec2 screen) {
    lastPointer_ = screen;
    // The pointer takes over from the keyboard (a click on the paddle gives it its keys back).
    ring_.clear(scene_);
    cancelPress();
    const Vec2 world = toWorld(screen);
    SceneObject* hit = pressedAt(world);
    Selectable* widget = interactableAbove(hit);
    InputField* field = widget ? widget->textField() : nullptr;
    if (focused_ && focused_ != field) {
        setFocus(nullptr);
        if (!scene_) return;
    }
    setSelected(widget);
    setHovered(widget);
    if (widget) {
        pressed_ = widget;
        widget->setFlag(widget->pressed_, true);
        if (field) setFocus(field);
        widget->pointerPressed(world);
    }
    dragList_ = nullptr;
    for (SceneObject* o = hit; o && !dragList_; o = o->parent()) dragList_ = enabledList(*o);
    scrolling_ = false;
    pressScreen_ = screen;
    pressWorld_ = lastWorld_ = world;
    pointerDownObject_ = nullptr;
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (o->onPointerDown.empty()) continue;
        pointerDownObject_ = o;
        o->onPointerDown.emit(world);
        break;
    }
}

void UiSystem::pointerMove(Vec2 screen) {
    lastPointer_ = screen;
    const Vec2 world = toWorld(screen);
    setHovered(interactableAbove(pressedAt(world)));
    if (pressed_ && pressed_->followsDrag()) {
        pressed_->pointerDragged(world);
    } else if (dragList_) {
        const float dx = screen.x - pressScreen_.x, dy = screen.y - pressScreen_.y;
        if (!scrolling_ && std::sqrt(dx * dx + dy * dy) >= kDragThreshold) {
            // The press becomes a scroll: the widget under it will not be clicked.
            scrolling_ = true;
            cancelPress();
            lastWorld_ = pressWorld_;
        }
        if (scrolling_) {
            const Affine2 toList = dragList_->object().localToWorld().inverse();
            dragList_->scrollBy(toList.applyVector(world - lastWorld_).y);
        }
    }
    lastWorld_ = world;
}

void UiSystem::pointerUp(Vec2 screen) {
    lastPointer_ = screen;
    const Vec2 world = toWorld(screen);
    if (Selectable* s = pressed_) {
        const bool over = interactableAbove(pressedAt(world)) == s;
        pressed_ = nullptr;
        s->setFlag(s->pressed_, false);
        if (s->interactable()) s->pointerReleased(world, over);
        if (!scene_) return;
    }
    if (SceneObject* o = pointerDownObject_) {
        pointerDownObject_ = nullptr;
        o->onPointerUp.emit();
        if (!scene_) return;
    }
    dragList_ = nullptr;
    scrolling_ = false;
    // A finger leaves the screen: nothing stays highlighted.
    setHovered(nullptr);
}

void UiSystem::wheel(Vec2 delta) {
    if (delta.y == 0) return;
    const Vec2 world = toWorld(lastPointer_);
    for (SceneObject* o = pressedAt(world); o; o = o->parent())
        for (Component* c : o->components())
            if (c->enabled() && c->wheel(delta.y)) return;
}

ScrollList* UiSystem::enabledList(const SceneObject& o) const {
    for (ScrollList* l : lists_)
        if (&l->object() == &o && l->enabled()) return l;
    return nullptr;
}

}  // namespace engine
