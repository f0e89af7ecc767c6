// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard focus over a small scene: reading order, what each key does to the focused control,
// which keys the screens still see, and how the pointer and hidden controls end the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwitchSlider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// What the screens see of the keys in each frame, as a key screen polls them.
class KeyProbe : public Component {
public:
    bool space = false, right = false, escape = false, escapePressed = false;
    void update() override {
        const Input& in = runtime().input();
        space = space || in.held(Key::Space);
        right = right || in.held(Key::Right);
        escape = escape || in.held(Key::Escape);
        escapePressed = escapePressed || in.pressedThisFrame(Key::Escape);
    }
};

struct FocusRingTest : UiFixture {
    Button* ok = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    KeyProbe* probe = nullptr;
    int clicks = 0;

    // Built out of reading order on purpose: the field (bottom), then the slider (right of the
    // toggle, same row), the toggle, and the button on top; a hidden button and a covered one
    // are no stops.
    void SetUp() override {
        UiFixture::SetUp();
        clicks = 0;
        field = &object("field", {0, -300}, {400, 60}).addComponent<InputField>();
        slider = &object("slider", {150, 0}, {300, 40}).addComponent<Slider>();
        slider->setMaxValue(50);
        slider->setWholeNumbers(true);
        slider->setValue(20);
        toggle = &object("toggle", {-200, 10}, {80, 40}).addComponent<Toggle>();
        ok = &object("ok", {0, 300}, {200, 80}).addComponent<Button>();
        ok->onClick.connect([this] { ++clicks; });
        SceneObject& hidden = object("hidden", {0, 450}, {200, 80});
        hidden.addComponent<Button>();
        hidden.setActive(false);
        object("covered", {0, -450}, {200, 80}).addComponent<Button>();
        object("overlay", {0, -450}, {400, 200}).addComponent<Graphic>();
        probe = &object("probe", {0, 0}, {0, 0}).addComponent<KeyProbe>();
        host.step();
    }
    std::string focusName() const {
        const SceneObject* o = scene->focusRingObject();
        return o ? o->name() : "";
    }
    void tab(int n = 1, unsigned mods = ModNone) {
        for (int i = 0; i < n; ++i) key(Key::Tab, mods);
    }
};

TEST_F(FocusRingTest, TabVisitsTheShownControlsInReadingOrderAndWraps) {
    std::vector<std::string> names;
    for (Selectable* s : FocusRing::stops(*scene, host.runtime().viewport())) names.push_back(s->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"ok", "toggle", "slider", "field"}));

    EXPECT_EQ(focusName(), "") << "focus starts on no control";
    const char* forward[] = {"ok", "toggle", "slider", "field", "ok"};
    for (const char* want : forward) {
        tab();
        EXPECT_EQ(focusName(), want);
    }
    const char* backward[] = {"field", "slider", "toggle", "ok", "field"};
    for (const char* want : backward) {
        tab(1, ModShift);
        EXPECT_EQ(focusName(), want);
    }
}

TEST_F(FocusRingTest, KeysActOnTheFocusedControl) {
    struct Case {
        const char* name;
        int tabs;  // from no focus
        std::vector<Key> keys;
        int clicks;
        bool toggleOn;
        float sliderValue;
    };
    const Case cases[] = {
        {"Enter presses the button", 1, {Key::Return}, 1, false, 20},
        {"Space presses the button", 1, {Key::Space}, 1, false, 20},
        {"arrows do nothing to a button", 1, {Key::Right, Key::Up}, 0, false, 20},
        {"Enter and Space flip the toggle", 2, {Key::Return, Key::Space, Key::Space}, 0, true, 20},
        {"arrows step the slider", 3, {Key::Right, Key::Up, Key::Down}, 0, false, 21},
        {"Page Up and Down step ten", 3, {Key::PageUp, Key::PageUp, Key::PageDown}, 0, false, 30},
        {"the slider stops at its ends", 3, {Key::PageUp, Key::PageUp, Key::PageUp, Key::PageUp}, 0, false, 50},
        {"Home and End jump to the ends", 3, {Key::End, Key::Home, Key::Right}, 0, false, 1},
        {"Enter does nothing to a slider", 3, {Key::Return}, 0, false, 20},
        {"no focus: Enter and arrows reach no control", 0, {Key::Return, Key::Right, Key::Space}, 0, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        tab(c.tabs);
        for (Key k : c.keys) key(k);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(toggle->isOn(), c.toggleOn);
        EXPECT_EQ(slider->value(), c.sliderValue);
    }
}

TEST_F(FocusRingTest, AFocusedControlTakesOnlyTheKeysItUses) {
    struct Case {
        const char* name;
        int tabs;
        Key key;
        bool screenSeesSpace, screenSeesRight;
    };
    const Case cases[] = {
        {"no focus: the screen keys with Space", 0, Key::Space, true, false},
        {"no focus: the screen keys with Right", 0, Key::Right, false, true},
        {"a focused button takes Space", 1, Key::Space, false, false},
        {"a focused button leaves the arrows", 1, Key::Right, false, true},
        {"a focused slider takes the arrows", 3, Key::Right, false, false},
        {"a focused slider leaves Space", 3, Key::Space, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        tab(c.tabs);
        host.keyDown(c.key);
        host.step(3);
        host.keyUp(c.key);
        host.step();
        EXPECT_EQ(probe->space, c.screenSeesSpace);
        EXPECT_EQ(probe->right, c.screenSeesRight);
    }
}

TEST_F(FocusRingTest, EscapeClearsTheFocusFirstAndReachesTheScreenOnlyWithoutOne) {
    tab();
    key(Key::Escape);
    EXPECT_EQ(focusName(), "");
    EXPECT_FALSE(probe->escape);
    EXPECT_FALSE(probe->escapePressed);
    key(Key::Escape);
    EXPECT_TRUE(probe->escape);
    EXPECT_TRUE(probe->escapePressed);
}

TEST_F(FocusRingTest, APressAnywhereClearsTheFocusAndClicksAsBefore) {
    tab(2);
    click({0, 300});
    EXPECT_EQ(focusName(), "");
    EXPECT_EQ(clicks, 1);
    host.keyDown(Key::Space);
    host.step();
    EXPECT_TRUE(probe->space) << "the keys are the screen's again";
}

TEST_F(FocusRingTest, AFocusedFieldEditsAndTabLeavesIt) {
    tab(4);
    EXPECT_TRUE(field->isFocused());
    type("cq");
    EXPECT_EQ(field->text(), "cq");
    tab();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(focusName(), "ok");
    tab(1, ModShift);
    EXPECT_TRUE(field->isFocused());
    key(Key::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(focusName(), "");
}

TEST_F(FocusRingTest, TabGoesOnFromAFieldThatAClickStartedEditing) {
    click({0, -300});
    ASSERT_TRUE(field->isFocused());
    tab(1, ModShift);
    EXPECT_EQ(focusName(), "slider");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(FocusRingTest, AControlThatIsHiddenLosesTheFocusAndTabStartsAgain) {
    tab(2);
    toggle->object().setActive(false);
    key(Key::Space);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(probe->space) << "the hidden control's keys go back to the screen";
    tab();
    EXPECT_EQ(focusName(), "ok");
}

TEST_F(FocusRingTest, TheRingIsDrawnAroundTheFocusedControlOnly) {
    const auto ringColour = [this] {
        int n = 0;
        for (const DrawCommand& c : host.drawList().commands)
            if (const auto* t = std::get_if<DrawTriangles>(&c))
                for (const Vertex& v : t->vertices) n += v.color == Color{84, 166, 255, 255};
        return n;
    };
    EXPECT_EQ(ringColour(), 0);
    tab();
    EXPECT_GT(ringColour(), 0);
    key(Key::Escape);
    EXPECT_EQ(ringColour(), 0);
}

// Rows are read by the controls' centres: on a row of controls of different heights, a short one
// beside a tall one belongs to the tall one's row wherever its centre lies within the tall one's
// height, whichever of them is higher, and what lies below the tall one's bottom starts the next row.
struct FocusRingRows : UiFixture {};

TEST_F(FocusRingRows, ControlsOfDifferentHeightsOnOneRow) {
    UiFixture& f = *this;
    f.object("nextRow", {-200, -135}, {100, 40}).addComponent<Button>();
    f.object("lowRight", {200, -90}, {100, 40}).addComponent<Button>();
    f.object("tall", {20, 0}, {100, 200}).addComponent<Button>();
    f.object("shortLeft", {-180, 60}, {100, 40}).addComponent<Button>();
    f.object("above", {0, 300}, {100, 40}).addComponent<Button>();
    f.host.step();
    std::vector<std::string> names;
    for (Selectable* s : FocusRing::stops(*f.scene, f.host.runtime().viewport())) names.push_back(s->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"above", "shortLeft", "tall", "lowRight", "nextRow"}));
}

// Controls whose values are stepped by the screen (a handler rounds to tenths, as the options'
// sliders do) and a two-position switch.
struct SteppedControlsTest : UiFixture {
    Slider* factor = nullptr;
    SwitchSlider* power = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        factor = &object("factor", {0, 200}, {400, 40}).addComponent<Slider>();
        factor->setMinValue(0.5f);
        factor->setMaxValue(5);
        factor->setValue(1);
        factor->setKeyStep(0.1f);
        factor->onValueChanged.connect([this](float v) {
            const float snapped = std::round(v * 10) / 10;
            if (snapped != v) factor->setValue(snapped);
        });
        power = &object("power", {0, -200}, {60, 100}).addComponent<SwitchSlider>();
        power->setWholeNumbers(true);
        host.step();
    }
};

TEST_F(SteppedControlsTest, ArrowsMoveByTheSlidersOwnStepAndThePageKeysAsFarUpAsDown) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        float value;
    };
    const Case cases[] = {
        {"Right and Up one step", {Key::Right}, 1.1f},
        {"two steps up, one down", {Key::Up, Key::Up, Key::Left}, 1.1f},
        {"Down one step", {Key::Down}, 0.9f},
        {"Page Up ten steps", {Key::PageUp}, 2.0f},
        {"Page Up then Page Down back", {Key::PageUp, Key::PageDown}, 1.0f},
        {"Page Down stops at the end", {Key::PageDown}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        key(Key::Tab);
        ASSERT_EQ(scene->focusRingObject(), &factor->object());
        for (Key k : c.keys) key(k);
        EXPECT_NEAR(factor->value(), c.value, 1e-5f);
    }
}

TEST_F(SteppedControlsTest, EnterAndSpaceFlipASwitchAsUpAndDownMoveIt) {
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(scene->focusRingObject(), &power->object());
    const struct {
        Key key;
        float value;
    } steps[] = {{Key::Return, 1}, {Key::Space, 0}, {Key::Space, 1}, {Key::Down, 0}, {Key::Up, 1}, {Key::Return, 0}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(power->value(), s.value);
    }
}

TEST_F(SteppedControlsTest, TheRingGoesAroundTheControlsFrame) {
    // The ring's extent in screen pixels, from the colour only the ring uses.
    const auto ringBox = [this] {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawCommand& c : host.drawList().commands)
            if (const auto* t = std::get_if<DrawTriangles>(&c))
                for (const Vertex& v : t->vertices)
                    if (v.color == Color{84, 166, 255, 255})
                        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y), x1 = std::max(x1, v.pos.x),
                        y1 = std::max(y1, v.pos.y);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    // A row holding the slider with its title above it (one world unit is one pixel here).
    SceneObject& row = object("row", {0, 230}, {500, 140});
    factor->setFocusFrame(&row);
    key(Key::Tab);
    EXPECT_EQ(scene->focusRingObject(), &factor->object()) << "the control keeps the focus";
    const Rect ring = ringBox();
    const Vec2 centre = px({0, 230});
    EXPECT_NEAR(ring.x + ring.w / 2, centre.x, 1);
    EXPECT_NEAR(ring.y + ring.h / 2, centre.y, 1);
    EXPECT_GT(ring.w, 500);
    EXPECT_GT(ring.h, 140) << "around the row, not the slider's 40 pixels";
    EXPECT_LT(ring.h, 140 + 40);
}

// A list of six entries showing about two and a half, with a button above it and one below.
struct FocusInAListTest : UiFixture {
    ScrollList* list = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        object("above", {0, 300}, {200, 80}).addComponent<Button>();
        SceneObject& view = object("list", {0, 0}, {300, 300});
        view.addComponent<Graphic>();
        list = &view.addComponent<ScrollList>();
        list->setSpacing(10);
        for (int i = 0; i < 6; ++i)
            object(("entry" + std::to_string(i)).c_str(), {0, 0}, {280, 110}, &list->content()).addComponent<Button>();
        object("below", {0, -300}, {200, 80}).addComponent<Button>();
        host.step();
    }
    std::string focusName() const {
        const SceneObject* o = scene->focusRingObject();
        return o ? o->name() : "";
    }
    // Whether the focused entry lies wholly inside the list's rectangle.
    bool focusInView() const {
        const SceneObject& e = *scene->focusRingObject();
        const float top = e.worldPosition().y + 55, bottom = e.worldPosition().y - 55;
        return top <= 150.5f && bottom >= -150.5f;
    }
};

TEST_F(FocusInAListTest, EntriesOutOfViewAreStopsInListOrderAndScrollIntoView) {
    const char* order[] = {"above", "entry0", "entry1", "entry2", "entry3", "entry4", "entry5", "below"};
    for (const char* want : order) {
        key(Key::Tab);
        SCOPED_TRACE(want);
        EXPECT_EQ(focusName(), want);
        if (std::string(want).rfind("entry", 0) == 0) {
            EXPECT_TRUE(focusInView());
        }
    }
    EXPECT_GT(list->scrollOffset(), 0);
    // Back up the list: each entry scrolls back into view.
    for (int i = 5; i >= 0; --i) {
        key(Key::Tab, ModShift);
        EXPECT_EQ(focusName(), "entry" + std::to_string(i));
        EXPECT_TRUE(focusInView());
    }
    EXPECT_EQ(list->scrollOffset(), 0);
}

}  // namespace
}  // namespace engine
