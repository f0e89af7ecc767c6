// SPDX-License-Identifier: GPL-3.0-or-later
// A two-position switch that keeps a slider's value rules (its value is min or max, whole numbers):
// a click or tap anywhere on it flips it, its knob included; dragging the knob past a quarter of
// its travel moves it to the end the pointer is nearer.
#pragma once
#include "engine/ui/Slider.h"

namespace engine {

class SwitchSlider : public Slider {
public:
    // Flips between min and max.
    void flip() { setValue(value() >= maxValue() ? minValue() : maxValue()); }
    bool isOn() const { return value() >= maxValue(); }
    // Return and Space flip it, as a tap does; the arrows move it as a slider's.
    bool focusKey(const InputEvent& e, bool activate) override {
        if (e.key != Key::Return && e.key != Key::Space) return Slider::focusKey(e, activate);
        if (activate) flip();
        return true;
    }

protected:
    void pointerPressed(Vec2 world) override;
    void pointerDragged(Vec2 world) override;
    void pointerReleased(Vec2 world, bool over) override;

private:
    float pressedAt_ = 0;  // the value under the pointer at the press
    bool dragged_ = false;
};

}  // namespace engine
