// SPDX-License-Identifier: GPL-3.0-or-later
// Slider value rules (clamp, whole numbers, notify only on change) and pointer mapping along the
// slider's own axis.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

struct SliderTest : UiFixture {
    Slider* slider = nullptr;
    std::vector<float> changes;

    void makeSlider(Vec2 size = {200, 20}) {
        SceneObject& o = object("slider", {0, 0}, size);
        slider = &o.addComponent<Slider>();
        slider->onValueChanged.connect([this](float v) { changes.push_back(v); });
        host.step();
    }
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyWhenTheValueChanged) {
    makeSlider();
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float start, set, expected;
        bool notifies;
    };
    const Case cases[] = {
        {"inside the range", 0, 10, false, 5, 7.25f, 7.25f, true},
        {"clamped to max", 0, 10, false, 5, 12, 10, true},
        {"clamped to min", 0, 10, false, 5, -3, 0, true},
        {"clamped onto the same value", 0, 10, false, 10, 12, 10, false},
        {"same value", 0, 10, false, 3, 3, 3, false},
        {"whole numbers round half up", 0, 10, true, 5, 2.5f, 3, true},
        {"whole numbers round half away from zero", -10, 10, true, 0, -2.5f, -3, true},
        {"rounding onto the same value", 0, 10, true, 3, 3.4f, 3, false},
        {"32-bit division result", 0, 100, true, 0, 49 / 1.558244f, 31, true},
        {"not a number is ignored", 0, 10, false, 4, NAN, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->setWholeNumbers(false);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValueWithoutNotify(c.start);
        changes.clear();
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
        EXPECT_EQ(changes, c.notifies ? std::vector<float>{c.expected} : std::vector<float>{});
    }
}

TEST_F(SliderTest, RangeAndRoundingChangesReclampWithoutNotifying) {
    makeSlider();
    slider->setMaxValue(10);
    slider->setValue(8.6f);
    changes.clear();
    slider->setMaxValue(6);
    EXPECT_EQ(slider->value(), 6);
    slider->setMinValue(7);
    EXPECT_EQ(slider->value(), 7);
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setValueWithoutNotify(7.6f);
    slider->setWholeNumbers(true);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, PressJumpsToThePointerAndDragFollowsAlongTheSlidersAxis) {
    struct Case {
        const char* name;
        Slider::Direction direction;
        Vec2 size;
        float rotation;
        Vec2 scale;
        Vec2 pressAt, dragTo;
        float pressed, dragged;
    };
    using D = Slider::Direction;
    // Range 0..100 over the rectangle: 200 units long, centred on the origin.
    const Case cases[] = {
        {"left to right", D::LeftToRight, {200, 20}, 0, {1, 1}, {-50, 0}, {50, 5}, 25, 75},
        {"right to left", D::RightToLeft, {200, 20}, 0, {1, 1}, {-50, 0}, {50, 0}, 75, 25},
        {"bottom to top", D::BottomToTop, {20, 200}, 0, {1, 1}, {0, -50}, {0, 90}, 25, 95},
        {"top to bottom", D::TopToBottom, {20, 200}, 0, {1, 1}, {0, -50}, {0, 90}, 75, 5},
        {"drag clamps past the ends", D::LeftToRight, {200, 20}, 0, {1, 1}, {0, 0}, {400, 0}, 50, 100},
        {"turned a quarter: its x axis points up", D::LeftToRight, {200, 20}, 90, {1, 1}, {0, -50}, {0, 50}, 25, 75},
        {"scaled twice as long", D::LeftToRight, {200, 20}, 0, {2, 1}, {-100, 0}, {150, 0}, 25, 87.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = object("slider", {0, 0}, c.size);
        o.localEulerAngles.z = c.rotation;
        o.localScale = c.scale;
        Slider& s = o.addComponent<Slider>();
        s.setMaxValue(100);
        s.setDirection(c.direction);
        host.step();
        press(c.pressAt);
        EXPECT_NEAR(s.value(), c.pressed, 1e-3);
        move(c.dragTo);
        EXPECT_NEAR(s.value(), c.dragged, 1e-3);
        release(c.dragTo);
        move(c.pressAt);  // no longer pressed: moving over it changes nothing
        EXPECT_NEAR(s.value(), c.dragged, 1e-3);
        o.setActive(false);
    }
}

TEST_F(SliderTest, PointerDownHandlersOfTheSliderRunAlongsideTheJump) {
    makeSlider();
    slider->setMaxValue(100);
    std::vector<Vec2> downs;
    int ups = 0;
    slider->object().onPointerDown.connect([&](Vec2 w) { downs.push_back(w); });
    slider->object().onPointerUp.connect([&] { ++ups; });
    press({50, 0});
    EXPECT_NEAR(slider->value(), 75, 1e-3);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0].x, 50, 1e-3);
    release({400, 300});  // released anywhere
    EXPECT_EQ(ups, 1);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    makeSlider();
    slider->setMaxValue(100);
    slider->setInteractable(false);
    press({50, 0});
    move({90, 0});
    release({90, 0});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, WholeNumberDragNotifiesOncePerNewValue) {
    makeSlider();
    slider->setMaxValue(4);
    slider->setWholeNumbers(true);
    press({-100, 0});  // 0: unchanged
    for (float x = -100; x <= 100; x += 10) move({x, 0});
    release({100, 0});
    EXPECT_EQ(changes, (std::vector<float>{1, 2, 3, 4}));
}

}  // namespace
