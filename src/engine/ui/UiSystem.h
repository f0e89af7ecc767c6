// SPDX-License-Identifier: GPL-3.0-or-later
// Delivers this frame's input events to the scene's widgets: pointer presses, drags and releases
// (hit-tested topmost first through the main camera), focus, keyboard editing of the focused
// input field, wheel scrolling of lists, and objects' pointer-down handlers.
//
// Hits: the objects are searched in reverse drawing order (children above their parent, later
// siblings above earlier ones), skipping hidden objects and disabled components and, under a
// clipping Panel or a ScrollList, everything outside its rectangle. An object can be hit when it
// has a size and an enabled raycast-target Graphic, an enabled widget or pointer-down handlers; the
// first such object under the pointer takes the hit, even when its widget is not interactable.
// From the hit object upwards, the first interactable widget is pressed and the first object with
// pointer-down handlers gets them. A control smaller than a finger (kSmallestTargetPoints) also
// takes presses in the free space around it, up to that size, where they meet no other control;
// between two such controls the nearer one takes them. What is drawn does not change.
//
// Keyboard focus (Tab between controls, Enter, Space, arrows, Escape) is the FocusRing's; the keys
// it used are handed to the Runtime, which keeps them from the screens until released.
//
// Pointers to widgets are dropped when they are destroyed and by reset(), which the Runtime calls
// before it discards a scene.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/InputDispatcher.h"
#include "engine/scene/Camera.h"
#include "engine/ui/FocusRing.h"

namespace engine {

class InputField;
class Scene;
class SceneObject;
class ScrollList;
class Selectable;

class UiSystem final : public InputDispatcher {
public:
    UiSystem() = default;
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void process(Scene& scene, const std::vector<InputEvent>& events, Viewport viewport) override;
    // Forget pressed/focused widgets (the scene they belong to is going away). The focused field
    // stops text input without an end-of-edit call.
    void reset() override;

    // The object that a pointer at this world point hits, or null. With a reach (world units), a
    // press in free space (on nothing, or on no control's object) goes to the nearest control
    // drawn above that space whose rectangle, grown about its centre to the reach each way,
    // holds the point: small controls take presses around them where no other control is.
    static SceneObject* objectAt(Scene& scene, Vec2 world, float reach = 0);

    // Screen pixels per point of the display (CSS pixel, desktop point); the pointer's presses
    // reach controls smaller than kSmallestTargetPoints on the screen as objectAt() describes.
    static constexpr float kSmallestTargetPoints = 44;
    void setPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels; }

    // For the widgets: focus changes (null: none) and their destruction.
    void setFocus(InputField* field);
    InputField* focused() const { return focused_; }
    bool capturesKeyboard() const override { return focused_ != nullptr; }
    void forget(Selectable* widget);
    void forget(ScrollList* list);

    // The control with the keyboard focus ring (null: none).
    Selectable* keyboardFocus() const { return ring_.focused(); }
    // What a screen reader asks of a control through its stand-in on the page; done in the next
    // frame, after that frame's input. A tap is the pointer's press and release at the control's
    // centre (scrolled into view first), so it does what a finger's tap does; a value moves a
    // slider and a text replaces a field's, as the user's own edits do. Each leaves the focus ring
    // on the control.
    struct ReaderRequest {
        enum class Kind { Tap, Focus, Value, Text };
        Selectable* widget = nullptr;
        Kind kind = Kind::Tap;
        float value = 0;
        std::string text;
    };
    void requestForReader(ReaderRequest r) { readerRequests_.push_back(std::move(r)); }

    // The keys the focus used since the last call.
    std::vector<Key> takeUsedKeys() override { return std::exchange(usedKeys_, {}); }

private:
    void adoptNewComponents(Scene& scene);
    void serveReader(const ReaderRequest& r);
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void wheel(Vec2 delta);
    // The object's first enabled scroll list (of the lists seen), or null.
    ScrollList* enabledList(const SceneObject& o) const;
    void setHovered(Selectable* s);
    void setSelected(Selectable* s);
    void cancelPress();
    Vec2 toWorld(Vec2 screen) const;
    // The object a pointer at this world point presses, with the reach of small controls.
    SceneObject* pressedAt(Vec2 world) const;

    Scene* scene_ = nullptr;
    Viewport viewport_;
    float pixelsPerPoint_ = 0;  // 0: no reach beyond the rectangles (set by the host)
    std::size_t adopted_ = 0;   // components of scene_ already seen
    std::vector<Selectable*> widgets_;
    std::vector<ScrollList*> lists_;

    Selectable* pressed_ = nullptr;
    Selectable* hovered_ = nullptr;
    Selectable* selected_ = nullptr;
    SceneObject* pointerDownObject_ = nullptr;
    InputField* focused_ = nullptr;
    ScrollList* dragList_ = nullptr;
    bool scrolling_ = false;
    FocusRing ring_;
    std::vector<Key> usedKeys_;
    std::vector<ReaderRequest> readerRequests_;
    Vec2 pressScreen_, pressWorld_, lastWorld_, lastPointer_;
};

}  // namespace engine
