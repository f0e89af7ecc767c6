// SPDX-License-Identifier: GPL-3.0-or-later
// A node of a scene: transform (position, rotation about z, scale) relative to its parent, a
// rectangle for layout and hit tests, a shown flag, and the components attached to it.
// Objects are owned by their Scene; pointers to them stay valid until the scene is discarded.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace engine {

class Component;
class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    Scene& scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    // Keeps the local transform (the object moves with its new parent).
    void setParent(SceneObject* parent);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* findChild(const std::string& name) const;  // depth-first, excluding this

    // Shown/hidden: the own flag, and whether this and every ancestor are shown.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) {
        if (active == active_) return;
        active_ = active;
        if (parent_) ++parent_->childrenVersion_;
        noteActivationChange();
    }
    // Changes whenever a child is added, removed, shown or hidden, so that a layout of the
    // children can tell it is still current without visiting them.
    std::uint64_t childrenVersion() const { return childrenVersion_; }

    // Local transform. Rotation is in degrees; only z is used for drawing, x and y are kept as set.
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec2 localScale{1, 1};
    // Layout rectangle in local units, centred on the position shifted by the pivot
    // (pivot 0.5, 0.5 = the position is the rectangle's centre).
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};

    Affine2 localToParent() const;
    Affine2 localToWorld() const;
    Vec3 worldPosition() const;  // z is the sum of the local z values
    void setWorldPosition(Vec2 p);
    // The layout rectangle in local units.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // True when the world point falls inside the layout rectangle (taking rotation into account).
    bool hitTest(Vec2 world) const;

    // Pointer-down handlers: called with the pointer's world position when the primary button
    // goes down over this object's rectangle (the object must be shown and have a size).
    Signal<Vec2> onPointerDown;
    // Called when the primary button that went down over this object is released anywhere.
    Signal<> onPointerUp;

    template <class T, class... A>
    T& addComponent(A&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;  // this object first, then depth-first
    const std::vector<Component*>& components() const { return components_; }

    // What the object's enabled components say about its children, for drawing and hit tests
    // alike: whether they are clipped to its rectangle, and which of them a list shows (null: all).
    bool clipsChildren() const;
    const std::vector<SceneObject*>* childrenInView(const SceneObject& child) const;

private:
    friend class Scene;
    void noteActivationChange();
    void attach(Component* c) { components_.push_back(c); }

    Scene& scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<Component*> components_;
    bool active_ = true;
    std::uint64_t childrenVersion_ = 0;
};

}  // namespace engine

#include "engine/scene/Scene.h"

namespace engine {

template <class T, class... A>
T& SceneObject::addComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    scene_.adopt(*this, std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (SceneObject* child : children_)
        if (T* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace engine
