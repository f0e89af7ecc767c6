// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded screen: its objects, its components in creation order and its main camera.
// A scene is built by a registered builder and discarded whole when another scene is loaded.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"

namespace engine {

class Component;
class Runtime;
class SceneObject;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }

    // A new object, a root object when parent is null.
    SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& roots() const { return roots_; }
    SceneObject* find(const std::string& name) const;  // first match, depth-first over the roots
    // Every component in creation order.
    const std::vector<Component*>& components() const { return componentOrder_; }

    template <class T>
    T* findComponent() const {
        for (Component* c : componentOrder_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // The object that has the keyboard focus ring (null: none); set by the widgets' focus. The
    // ring is drawn around its frame: the object itself, or one around it with its labels.
    const SceneObject* focusRingObject() const { return focusRing_; }
    const SceneObject* focusRingFrame() const { return focusFrame_ ? focusFrame_ : focusRing_; }
    void setFocusRingObject(const SceneObject* o, const SceneObject* frame = nullptr) {
        focusRing_ = o;
        focusFrame_ = o ? frame : nullptr;
    }

    // Used by SceneObject::addComponent.
    void adopt(SceneObject& owner, std::unique_ptr<Component> component);

    // Counts every change that can show or hide a component (an object shown or hidden or moved to
    // another parent, a component enabled or disabled), so that what was found shown stays known
    // until the next change.
    std::uint64_t activationChanges() const { return activationChanges_; }
    void noteActivationChange() { ++activationChanges_; }

private:
    friend class SceneObject;
    Runtime& runtime_;
    std::string name_;
    Camera camera_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> componentOrder_;
    const SceneObject* focusRing_ = nullptr;
    const SceneObject* focusFrame_ = nullptr;
    std::uint64_t activationChanges_ = 0;
};

}  // namespace engine
