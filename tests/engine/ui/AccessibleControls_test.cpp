// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about a small scene (roles, names, values, order), when the
// version moves, and what its requests do to the widgets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/AccessibleControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwitchSlider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using Role = AccessibleControls::Role;

struct AccessibleControlsTest : UiFixture {
    Button* ok = nullptr;
    Button* gear = nullptr;
    Text* okLabel = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    SwitchSlider* sw = nullptr;
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    int clicks = 0;
    AccessibleControls controls;

    // Built out of reading order: the field at the bottom, the slider row, the switch, and the
    // two buttons on top (the gear shows only a glyph).
    void SetUp() override {
        UiFixture::SetUp();
        clicks = 0;
        SceneObject* page = &object("page", {0, 0}, {0, 0});
        field = &object("copyField", {0, -300}, {400, 60}, page).addComponent<InputField>();
        placeholder = &object("Placeholder", {0, 0}, {400, 60}, &field->object()).addComponent<Text>();
        placeholder->setText("Type what you hear");
        field->setPlaceholder(placeholder);
        slider = &object("speedSlider", {150, 0}, {300, 40}, page).addComponent<Slider>();
        slider->setMaxValue(50);
        slider->setWholeNumbers(true);
        slider->setValue(20);
        object("speedTitle", {150, 60}, {300, 40}, page).addComponent<Text>().setText("Speed");
        object("speedValue", {300, 60}, {100, 40}, page).addComponent<Text>().setText("20 wpm");
        toggle = &object("noise", {-200, 10}, {80, 40}, page).addComponent<Toggle>();
        object("noiseLabel", {-350, 10}, {150, 40}, page).addComponent<Text>().setText("Noise");
        sw = &object("gen", {0, -150}, {60, 100}, page).addComponent<SwitchSlider>();
        sw->setWholeNumbers(true);
        sw->setAccessibleName("Generator");
        ok = &object("ok", {-100, 300}, {200, 80}, page).addComponent<Button>();
        okLabel = &object("Label", {0, 0}, {200, 80}, &ok->object()).addComponent<Text>();
        okLabel->setText("\u2039 Copy test \u2014\u2022");
        ok->onClick.connect([this] { ++clicks; });
        gear = &object("gear", {200, 300}, {100, 80}, page).addComponent<Button>();
        object("Label", {0, 0}, {100, 80}, &gear->object()).addComponent<Text>().setText("\u2699");
        host.step();
    }
    bool refresh() { return controls.refresh(*scene, host.runtime().viewport(), host.ui()); }
    const AccessibleControls::Control& control(const Selectable& w) {
        for (const auto& c : controls.controls())
            if (controls.widget(c.id) == &w) return c;
        ADD_FAILURE() << "not described: " << w.object().name();
        static const AccessibleControls::Control none;
        return none;
    }
    void ask(Selectable& w, UiSystem::ReaderRequest::Kind kind, float value = 0, std::string text = {}) {
        host.ui().requestForReader({&w, kind, value, std::move(text)});
        host.step();
    }
};

TEST_F(AccessibleControlsTest, EachShownControlHasItsRoleNameAndValueInReadingOrder) {
    refresh();
    std::vector<std::string> names;
    for (const auto& c : controls.controls()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Copy test", "", "Noise", "Speed", "Generator", "Type what you hear"}))
        << "a glyph says nothing: the gear is nameless until its scene names it";
    struct Case {
        const Selectable* widget;
        Role role;
        std::string value;
    };
    const Case cases[] = {
        {ok, Role::Button, ""}, {toggle, Role::Checkbox, ""}, {slider, Role::Slider, "20 wpm"},
        {sw, Role::Switch, ""}, {field, Role::TextField, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->object().name());
        EXPECT_EQ(control(*c.widget).role, c.role);
        EXPECT_EQ(control(*c.widget).value, c.value);
        EXPECT_TRUE(control(*c.widget).enabled);
    }
    EXPECT_EQ(control(*slider).max, 50);
    EXPECT_EQ(control(*slider).step, 1);
    EXPECT_EQ(control(*slider).number, 20);
}

TEST_F(AccessibleControlsTest, TheVersionMovesOnlyWithWhatAReaderHears) {
    EXPECT_TRUE(refresh());
    struct Case {
        const char* name;
        std::function<void()> change;
        bool heard;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a control moves", [this] { ok->object().localPosition.x += 5; }, false},
        {"a label is renamed", [this] { okLabel->setText("Start"); }, true},
        {"a name is given", [this] { gear->setAccessibleName("Options"); }, true},
        {"a slider moves", [this] { slider->setValue(21); }, true},
        {"a toggle flips", [this] { toggle->setIsOn(true); }, true},
        {"a control takes no input", [this] { ok->setInteractable(false); }, true},
        {"a control is hidden", [this] { gear->object().setActive(false); }, true},
        {"a field's text changes", [this] { field->setText("CQ"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = controls.version(), placed = controls.placement();
        c.change();
        host.step();
        EXPECT_EQ(refresh(), c.heard);
        EXPECT_EQ(controls.version() != before, c.heard);
        EXPECT_EQ(controls.placement() != placed, c.heard || std::string(c.name) == "a control moves")
            << "the stand-ins follow a move";
    }
    EXPECT_FALSE(control(*ok).enabled) << "a disabled control stays, said unavailable";
    EXPECT_EQ(control(*ok).name, "Start");
}

TEST_F(AccessibleControlsTest, RequestsActAsATapOrAnEditAndLeaveTheFocusThere) {
    using Kind = UiSystem::ReaderRequest::Kind;
    ask(*ok, Kind::Tap);
    EXPECT_EQ(clicks, 1) << "one tap, one click";
    EXPECT_EQ(host.ui().keyboardFocus(), ok);
    ask(*toggle, Kind::Tap);
    EXPECT_TRUE(toggle->isOn());
    ask(*sw, Kind::Tap);
    EXPECT_TRUE(sw->isOn());
    ask(*slider, Kind::Value, 33.4f);
    EXPECT_EQ(slider->value(), 33);
    EXPECT_EQ(host.ui().keyboardFocus(), slider);
    ask(*field, Kind::Text, 0, "CQ DE");
    EXPECT_EQ(field->text(), "CQ DE");
    ask(*field, Kind::Focus);
    EXPECT_EQ(host.ui().keyboardFocus(), field);
    EXPECT_EQ(host.ui().focused(), field) << "a focused field edits";
    refresh();
    EXPECT_EQ(controls.focusedId(), control(*field).id);

    ok->setInteractable(false);
    ask(*ok, Kind::Tap);
    EXPECT_EQ(clicks, 1) << "a control that takes no input ignores the reader too";
}

TEST_F(AccessibleControlsTest, EnterAndSpaceFlipAFocusedSwitch) {
    for (int i = 0; i < 5 && host.ui().keyboardFocus() != sw; ++i) key(Key::Tab);
    ASSERT_EQ(host.ui().keyboardFocus(), sw);
    key(Key::Return);
    EXPECT_TRUE(sw->isOn());
    key(Key::Space);
    EXPECT_FALSE(sw->isOn());
}

}  // namespace
}  // namespace engine
