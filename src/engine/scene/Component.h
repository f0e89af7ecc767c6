// SPDX-License-Identifier: GPL-3.0-or-later
// Base of everything that gives a scene object behaviour or looks (controllers, widgets, audio
// sources). Lifecycle, run by the Runtime:
//   created: constructor, then attached to its object (awake() runs right after attaching);
//   start(): once, in creation order, before the component's first update(), and only once its
//            object is shown and the component enabled;
//   update(): every logic frame while the object is shown in the hierarchy and enabled.
//   nextDue(): asked after every frame, so that the loop can sleep while nothing is due.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class DrawContext;
class Runtime;
class Routine;
class SceneObject;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    // A component without its own update() has no per-frame work: the runtime stops calling it.
    virtual void update() { perFrame_ = false; }

    // The earliest instant (engine time, seconds) at which update() may change something that no
    // input and no other component's change sets off: kDueEveryFrame while it changes something
    // on every frame (an animation, a fade, a poll of the clock), kDueNever when it only follows
    // input and other state. An instant already passed counts as every frame.
    static constexpr double kDueEveryFrame = -std::numeric_limits<double>::infinity();
    static constexpr double kDueNever = std::numeric_limits<double>::infinity();
    virtual double nextDue() const { return kDueEveryFrame; }
    bool hasPerFrameWork() const { return perFrame_; }
    // Whether update() only follows changes that call wake(): then, once an update leaves
    // nextDue() at kDueNever, the runtime stops calling it until the next wake(), so that widgets
    // at rest (a long list's entries) cost nothing per frame.
    virtual bool restsUntilWoken() const { return false; }
    bool isResting() const { return resting_; }

    SceneObject& object() const { return *object_; }
    Runtime& runtime() const { return *runtime_; }

    // A disabled component gets no update() and is not drawn or hit-tested.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and its object shown in the hierarchy.
    bool isActiveAndEnabled() const;

    // Hooks for the scene walks (drawing, pointer hits, wheel), which call them only while the
    // component is enabled, so that they need not know the kinds of widgets.
    // Draws with the context's transform set to the object's local-to-screen.
    virtual void draw(DrawContext&) {}
    // What lets a render see that draw() would give the same as last time without running it: a
    // number that changes whenever anything draw() reads changes, besides its object's transform,
    // rectangle and shown flag and the component's enabled flag (those are read by the renderer
    // itself). kDrawsAnew: the component cannot tell, and every render draws it again. A
    // component that draws nothing has nothing to tell.
    static constexpr std::uint64_t kDrawsAnew = ~std::uint64_t{0};
    virtual std::uint64_t drawVersion() const { return 0; }
    // Whether the object's children are drawn and hit only inside its rectangle.
    virtual bool clipsChildren() const { return false; }
    // Places the children before a walk visits them.
    virtual void arrangeChildren() {}
    // For a child of this component's object: the only children of it that a walk visits (a
    // list's entries in view), or null for all of them.
    virtual const std::vector<SceneObject*>* childrenInView(const SceneObject& /*child*/) const { return nullptr; }
    // Whether a pointer over the object's rectangle hits the object (and stops there).
    virtual bool takesPointer() const { return false; }
    // A wheel turned by `steps` over the object; true if this component used it.
    virtual bool wheel(float /*steps*/) { return false; }

    // Step routines owned by this component (see Routine). Step 0 runs at once.
    void startRoutine(std::unique_ptr<Routine> routine);
    // Ends every routine of this component for good.
    void stopAllRoutines();

protected:
    // Back to per-frame updates from the next frame (which it makes due), after resting.
    void wake();

private:
    friend class Scene;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    Runtime* runtime_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool perFrame_ = true;
    bool resting_ = false;
    // isActiveAndEnabled() as of the scene's activation count below (asked many times a frame).
    mutable bool activeCached_ = false;
    mutable std::uint64_t activeAsOf_ = ~std::uint64_t{0};
    bool listed_ = false;    // in the runtime's list of components with per-frame work
    std::size_t order_ = 0;  // place in the scene's creation order
};

}  // namespace engine
