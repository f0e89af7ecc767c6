// SPDX-License-Identifier: GPL-3.0-or-later
// A slider: a value in [minValue, maxValue], whole numbers or not, along a direction of its
// object's rectangle (the rectangle's start is minValue, its end maxValue). Setting the value
// clamps it, rounds it half away from zero when whole numbers are on, and runs the change
// handlers only when the stored value changed (by the user or by code); changing min, max or the
// whole-numbers flag re-clamps without running them. A press on the rectangle jumps the value to
// the pointer and a drag follows it, along the slider's own axis as turned and scaled in the world.
// It draws a track, a fill up to the value and a round handle (tinted by the colour block).
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct SliderStyle {
    Color track{60, 64, 76, 255};
    Color fill{80, 160, 255, 255};
    Color handle{255, 255, 255, 255};
    // Local units across the axis; 0 or less: a quarter of the rectangle's cross size for the
    // track, half of it for the handle's radius.
    float trackThickness = 0;
    float handleRadius = 0;
    bool showFill = true;
    bool showHandle = true;
};

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Signal<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // Arrows move by one key step, the page keys by ten of them (as far up as down), Home and End
    // to the ends.
    bool focusKey(const InputEvent& e, bool activate) override;
    // The key step: the slider's own step where its values are stepped (a handler that rounds to
    // tenths sets 0.1, or an arrow would round back to where it was); else 1 for whole numbers and
    // a hundredth of the range.
    float keyStep() const;
    void setKeyStep(float step) { keyStep_ = step; }
    float minValue() const { return min_; }
    void setMinValue(float m);
    float maxValue() const { return max_; }
    void setMaxValue(float m);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    Direction direction() const { return direction_; }
    void setDirection(Direction d) {
        if (d == direction_) return;
        direction_ = d;
        drawChanged();
    }

    // Where the value lies between min (0) and max (1).
    float normalizedValue() const;
    void setNormalizedValue(float n);
    // The value a pointer at this world position selects (before rounding).
    float valueAtWorld(Vec2 world) const;
    // The value reached from `from` when the pointer moves by this world vector along the slider's
    // axis (before clamping and rounding).
    float valueMovedBy(float from, Vec2 worldDelta) const;
    // Off: presses and drags leave the value alone, for a component that moves it itself.
    bool pointerSetsValue() const { return pointerSetsValue_; }
    void setPointerSetsValue(bool on) { pointerSetsValue_ = on; }

    const SliderStyle& style() const { return style_; }
    // For a change in place, at once: taking it counts as a change of the drawing.
    SliderStyle& style() {
        drawChanged();
        return style_;
    }
    void setStyle(const SliderStyle& s) {
        style_ = s;
        drawChanged();
    }

    void draw(DrawContext& ctx) override;

protected:
    void pointerPressed(Vec2 world) override {
        if (pointerSetsValue_) setValue(valueAtWorld(world));
    }
    void pointerDragged(Vec2 world) override {
        if (pointerSetsValue_) setValue(valueAtWorld(world));
    }
    bool followsDrag() const override { return true; }

private:
    void set(float v, bool notify);
    bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0, max_ = 1, value_ = 0;
    float keyStep_ = 0;
    bool whole_ = false;
    bool pointerSetsValue_ = true;
    Direction direction_ = Direction::LeftToRight;
    SliderStyle style_;
};

}  // namespace engine
