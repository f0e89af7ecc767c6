// SPDX-License-Identifier: GPL-3.0-or-later
// An on/off switch: a click flips it; the change handlers run only on a real change. It draws
// itself as a switch (a track with a knob that moves along the rectangle's long side: right or up
// is on) or as a checkbox, or not at all; an optional graphic (a scene's own check mark) is shown
// only while on.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct ToggleStyle {
    enum class Look { Switch, Checkbox, None };
    Look look = Look::Switch;
    Color trackOn{76, 175, 80, 255};
    Color trackOff{88, 92, 104, 255};
    Color knob{255, 255, 255, 255};  // switch knob; tinted by the colour block
    Color box{230, 230, 230, 255};   // checkbox frame; tinted by the colour block
    Color check{76, 175, 80, 255};   // checkbox mark
};

class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    bool focusKey(const InputEvent& e, bool activate) override {
        if (activate) setIsOn(!isOn_);
        return e.key == Key::Return || e.key == Key::Space;
    }

    const ToggleStyle& style() const { return style_; }
    // For a change in place, at once: taking it counts as a change of the drawing.
    ToggleStyle& style() {
        drawChanged();
        return style_;
    }
    void setStyle(const ToggleStyle& s) {
        style_ = s;
        drawChanged();
    }

    Graphic* graphic() const { return graphic_; }
    void setGraphic(Graphic* g);

    void draw(DrawContext& ctx) override;

protected:
    void pointerReleased(Vec2, bool over) override {
        if (over) setIsOn(!isOn_);
    }

private:
    void showGraphic();

    bool isOn_ = false;
    ToggleStyle style_;
    Graphic* graphic_ = nullptr;
};

}  // namespace engine
