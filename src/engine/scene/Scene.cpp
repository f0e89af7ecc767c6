// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded screen's objects and components, owned until the scene is discarded.
#include "engine/scene/Scene.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    // Components may look at their objects while they go, so they go first, newest first.
    componentOrder_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject& Scene::createObject(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *objects_.back();
    roots_.push_back(&o);
    if (parent) o.setParent(parent);
    return o;
}

SceneObject* Scene::find(const std::string& name) const {
    for (SceneObject* r : roots_) {
        if (r->name() == name) return r;
        if (SceneObject* f = r->findChild(name)) return f;
    }
    return nullptr;
}

void Scene::adopt(SceneObject& owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = &owner;
    c->runtime_ = &runtime_;
    c->order_ = componentOrder_.size();
    owner.attach(c);
    components_.push_back(std::move(component));
    componentOrder_.push_back(c);
    c->awake();
}

}  // namespace engine
