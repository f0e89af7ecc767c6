// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the interactive widgets: interactable flag, hover/press/selection state set by the
// UiSystem, and a colour block whose colour for the current state (times the multiplier) tints
// the target graphic, fading over fadeDuration seconds of real time. State priority: disabled,
// pressed (held and still over the widget), selected (the last widget pressed), highlighted
// (pointer over it), normal.
#pragma once
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;
class UiSystem;

struct ColorBlock {
    Color normal{255, 255, 255, 255};
    Color highlighted{245, 245, 245, 255};
    Color pressed{200, 200, 200, 255};
    Color selected{245, 245, 245, 255};
    Color disabled{200, 200, 200, 128};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Graphic {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    // A widget that is not interactable takes no input but still stops pointer hits.
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) {
        if (i != interactable_) wake();
        interactable_ = i;
    }

    // The name a screen reader gives the control when it shows no words of its own (an icon
    // button), in the UI language; empty: the words it shows are its name.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string name) { accessibleName_ = std::move(name); }

    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) {
        if (!(c == colors_)) wake();
        colors_ = c;
    }

    // The graphic the colour block tints: the one set, else the widget's default (see each widget).
    Graphic* targetGraphic() const { return target_ ? target_ : defaultTargetGraphic(); }
    void setTargetGraphic(Graphic* g) {
        if (g != target_) wake();
        target_ = g;
    }

    State state() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    bool isSelected() const { return selected_; }
    // A widget stops pointer hits whether or not it is a raycast target.
    bool takesPointer() const override { return true; }
    // The text field this widget is, if it is one: it takes the keyboard focus when pressed.
    virtual InputField* textField() { return nullptr; }
    // A key for this widget while it has the keyboard focus ring; `activate` is a first press of
    // Return or Space. True if the widget used the key.
    virtual bool focusKey(const InputEvent& /*e*/, bool /*activate*/) { return false; }
    // What the focus ring goes around (null: the widget's own rectangle): a row or pill that holds
    // the control with its title and value, so that the ring hides none of their text.
    const SceneObject* focusFrame() const { return focusFrame_; }
    void setFocusFrame(const SceneObject* frame) { focusFrame_ = frame; }

    // The colour block's colour as faded so far (white before the first update).
    Color currentTint() const { return current_; }
    // The block's colour for a state, multiplier applied.
    Color stateColor(State s) const;

    // Advances the fade and tints the target graphic. Widgets that override update() call this.
    void update() override;
    // Every frame while the colour fades, never at rest.
    double nextDue() const override;
    // At rest until its state, colours or target change.
    bool restsUntilWoken() const override { return true; }
    // The widgets draw from their own state and the faded tint, and count their changes.
    std::uint64_t drawVersion() const override { return countedDrawVersion(); }

protected:
    // The first Graphic on the same object that is not a widget itself (a button's background).
    Graphic* firstPlainGraphic() const;
    virtual Graphic* defaultTargetGraphic() const { return nullptr; }

    // Pointer input from the UiSystem, in world units; only while interactable.
    virtual void pointerPressed(Vec2 /*world*/) {}
    virtual void pointerDragged(Vec2 /*world*/) {}
    // over: released over this widget (a click).
    virtual void pointerReleased(Vec2 /*world*/, bool /*over*/) {}
    // Widgets that follow drags themselves; a scroll list under them does not take the drag.
    virtual bool followsDrag() const { return false; }
    // The UiSystem delivering this widget's input, once it has seen the widget.
    UiSystem* uiSystem() const { return ui_; }

private:
    friend class UiSystem;
    // The UiSystem's state changes; each wakes the widget so that its tint follows.
    void setFlag(bool& flag, bool on) {
        if (flag == on) return;
        flag = on;
        wake();
    }

    bool interactable_ = true;
    std::string accessibleName_;
    ColorBlock colors_;
    Graphic* target_ = nullptr;
    bool pressed_ = false, hovered_ = false, selected_ = false;
    UiSystem* ui_ = nullptr;

    bool fadeStarted_ = false;
    Color from_, to_, current_;
    double fadeStart_ = 0;
    float fadeLength_ = 0;
    const SceneObject* focusFrame_ = nullptr;
};

}  // namespace engine
