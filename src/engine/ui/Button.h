// SPDX-License-Identifier: GPL-3.0-or-later
// A push button: click handlers, run once per press and release over the button while it is
// interactable. Its colour block tints the target graphic, by default the first plain graphic on
// its own object (its background); its label is a child Text.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Signal<> onClick;
    // Runs the click handlers, as a click by code (whether or not the button is interactable).
    void click() { onClick.emit(); }
    bool focusKey(const InputEvent& e, bool activate) override {
        if (activate) click();
        return e.key == Key::Return || e.key == Key::Space;
    }

protected:
    Graphic* defaultTargetGraphic() const override { return firstPlainGraphic(); }
    void pointerReleased(Vec2, bool over) override {
        if (over) click();
    }
};

}  // namespace engine
