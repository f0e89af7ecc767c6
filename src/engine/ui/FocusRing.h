// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard focus over the widgets of a scene, for use without a pointer. Tab and Shift+Tab move
// between the controls in reading order (rows from the top, left to right within a row); Enter or
// Space presses the focused button or flips the focused toggle; the arrow keys move a focused
// slider one step, Page Up and Page Down ten; a text field that gets the focus starts editing;
// Escape takes the focus away. Focus starts on no control, and a pointer press anywhere clears it.
//
// A control is a stop when it is shown, enabled and interactable and a pointer at its centre
// would reach it (so controls under an overlay or outside the screen are skipped); entries of a
// scroll list count while the list itself is reachable, and are scrolled into view on focus.
// keyDown() says whether it used the key: a used key belongs to the focus until it is released,
// so the screens do not also act on it, while keys the focused control does not use pass on.
#pragma once
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;
class Selectable;
class UiSystem;

class FocusRing {
public:
    // The stops of the scene in reading order; withDisabled adds the shown controls that take no
    // input now (for a screen reader, which names them as unavailable).
    static std::vector<Selectable*> stops(Scene& scene, Viewport viewport, bool withDisabled = false);
    // Scrolls the list that holds the widget, if any, so that the widget is in view.
    static void scrollIntoView(Selectable& widget);

    Selectable* focused() const { return focused_; }
    // Moves the focus (null: none) and marks the scene's object for the ring drawn around it.
    void setFocused(Scene* scene, Selectable* widget);
    void clear(Scene* scene) { setFocused(scene, nullptr); }
    // Moves the focus onto the widget as Tab would: scrolled into view, and a text field edits.
    void focus(Scene& scene, UiSystem& ui, Selectable& widget);
    // The widget is going away.
    void forget(Scene* scene, Selectable* widget) {
        if (focused_ == widget) clear(scene);
    }

    // One key press; true when the focus used it.
    bool keyDown(Scene& scene, Viewport viewport, UiSystem& ui, const InputEvent& e);

private:
    void move(Scene& scene, Viewport viewport, UiSystem& ui, bool backwards);
    Selectable* focused_ = nullptr;
};

}  // namespace engine
