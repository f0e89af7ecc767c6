// SPDX-License-Identifier: GPL-3.0-or-later
// Scene objects: their transforms, parents, rectangles and what their components say of them.
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    if (parent_) ++parent_->childrenVersion_;
    if (parent) ++parent->childrenVersion_;
    noteActivationChange();
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_.roots_).push_back(this);
}

void SceneObject::noteActivationChange() { scene_.noteActivationChange(); }

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name) return c;
        if (SceneObject* found = c->findChild(name)) return found;
    }
    return nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Affine2 SceneObject::localToParent() const {
    return Affine2::translate(localPosition.xy()) * Affine2::rotateDegrees(localEulerAngles.z) *
           Affine2::scale(localScale);
}

Affine2 SceneObject::localToWorld() const {
    Affine2 m = localToParent();
    for (const SceneObject* p = parent_; p; p = p->parent_) m = p->localToParent() * m;
    return m;
}

Vec3 SceneObject::worldPosition() const {
    const Vec2 p = localToWorld().apply({0, 0});
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localPosition.z;
    return {p.x, p.y, z};
}

void SceneObject::setWorldPosition(Vec2 p) {
    const Vec2 local = parent_ ? parent_->localToWorld().inverse().apply(p) : p;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

bool SceneObject::hitTest(Vec2 world) const {
    if (size.x <= 0 || size.y <= 0) return false;
    return localRect().contains(localToWorld().inverse().apply(world));
}

bool SceneObject::clipsChildren() const {
    for (const Component* c : components_)
        if (c->enabled() && c->clipsChildren()) return true;
    return false;
}

const std::vector<SceneObject*>* SceneObject::childrenInView(const SceneObject& child) const {
    for (const Component* c : components_)
        if (c->enabled())
            if (const std::vector<SceneObject*>* shown = c->childrenInView(child)) return shown;
    return nullptr;
}

}  // namespace engine
