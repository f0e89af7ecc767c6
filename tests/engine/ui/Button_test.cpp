// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons and the hit rules: one click per press and release over the same button, topmost first,
// hidden objects and disabled components skipped, non-interactable widgets blocking, pointer-down
// handlers, and the colour block's tint with its fade in real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct ButtonTest : UiFixture {
    std::vector<std::string> clicks;

    Button& button(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, pos, size, parent);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.onClick.connect([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(ButtonTest, ClicksOncePerPressAndReleaseEvenWithinOneFrame) {
    button("ok", {0, 0}, {100, 50});
    host.step();
    click({0, 0});  // down and up in the same frame's events
    EXPECT_EQ(clicks.size(), 1u);
    press({10, 10});
    host.step(5);
    release({-10, 0});
    EXPECT_EQ(clicks.size(), 2u);
    // Two full clicks queued before one frame: two clicks.
    host.click(px({0, 0}));
    host.click(px({0, 0}));
    host.step();
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(ButtonTest, NoClickUnlessPressAndReleaseAreBothOverIt) {
    button("ok", {0, 0}, {100, 50});
    host.step();
    press({0, 0});
    move({300, 0});
    release({300, 0});
    press({300, 0});
    move({0, 0});
    release({0, 0});
    EXPECT_TRUE(clicks.empty());
    // Dragging off and back before release still clicks.
    press({0, 0});
    move({300, 0});
    move({0, 0});
    release({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ClickByCodeRunsTheHandlers) {
    Button& b = button("ok", {0, 0}, {100, 50});
    b.setInteractable(false);
    b.click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(ButtonTest, TheTopmostCandidateTakesTheHit) {
    struct Case {
        const char* name;
        void (*arrange)(Button& lower, Button& upper);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a later sibling is above an earlier one", [](Button&, Button&) {}, {"upper"}},
        {"a hidden object is skipped", [](Button&, Button& u) { u.object().setActive(false); }, {"lower"}},
        {"a non-interactable widget blocks without clicking", [](Button&, Button& u) { u.setInteractable(false); }, {}},
        {"a disabled widget over a raycast image still blocks", [](Button&, Button& u) { u.setEnabled(false); }, {}},
        {"a disabled widget with no raycast graphic is not hit",
         [](Button&, Button& u) {
             u.setEnabled(false);
             u.object().getComponent<Image>()->setRaycastTarget(false);
         },
         {"lower"}},
        {"a disabled image and widget are not hit",
         [](Button&, Button& u) {
             u.setEnabled(false);
             u.object().getComponent<Image>()->setEnabled(false);
         },
         {"lower"}},
        {"an object without size is not hit",
         [](Button&, Button& u) {
             u.object().size = {0, 0};
         },
         {"lower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& holder = object("holder", {0, 0}, {0, 0});
        Button& lower = button("lower", {0, 0}, {100, 50}, &holder);
        Button& upper = button("upper", {20, 0}, {100, 50}, &holder);
        c.arrange(lower, upper);
        host.step();
        clicks.clear();
        click({10, 0});
        EXPECT_EQ(clicks, c.expected);
        holder.setActive(false);
    }
}

TEST_F(ButtonTest, ChildrenAreAboveTheirParent) {
    Button& parent = button("parent", {0, 0}, {200, 100});
    button("child", {50, 0}, {40, 40}, &parent.object());
    host.step();
    click({50, 0});
    click({-50, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(ButtonTest, ALabelOverTheButtonPassesThePressUp) {
    Button& b = button("ok", {0, 0}, {200, 100});
    object("label", {0, 0}, {150, 40}, &b.object()).addComponent<Image>();  // a raycast target, no widget
    host.step();
    click({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(ButtonTest, PointerDownHandlersFromTheHitObjectUp) {
    // The nearest object with handlers gets them, whether or not a widget is pressed too.
    SceneObject& area = object("area", {0, 0}, {300, 300});
    std::vector<std::string> log;
    area.onPointerDown.connect([&](Vec2 w) { log.push_back("area " + std::to_string(static_cast<int>(w.x))); });
    area.onPointerUp.connect([&] { log.push_back("area up"); });
    Button& b = button("ok", {100, 0}, {50, 50}, &area);
    host.step();
    click({-100, 0});  // only the area: an object with handlers and a size can be hit
    click({100, 0});   // the button is pressed and the area's handlers run too
    b.object().onPointerDown.connect([&](Vec2) { log.push_back("ok"); });
    click({100, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"area -100", "area up", "area 100", "area up", "ok"}));
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(UiSystem::objectAt(*scene, {100, 0}), &b.object());
    EXPECT_EQ(UiSystem::objectAt(*scene, {400, 0}), nullptr);
}

TEST_F(ButtonTest, ColourBlockTintsTheTargetAndFadesInRealTime) {
    Button& b = button("ok", {0, 0}, {100, 50});
    Image& background = *b.object().getComponent<Image>();
    ColorBlock colors;
    colors.normal = {200, 200, 200, 255};
    colors.pressed = {100, 100, 100, 255};
    colors.disabled = {40, 40, 40, 128};
    colors.colorMultiplier = 1.2f;
    colors.fadeDuration = 0.2f;
    b.setColors(colors);
    host.step();
    EXPECT_EQ(background.tint(), (Color{240, 240, 240, 255}));  // 200 x 1.2

    host.pointerDown(px({0, 0}));
    host.advance(0.1);
    EXPECT_EQ(b.state(), Selectable::State::Pressed);
    // Halfway from 240 to 120.
    EXPECT_NEAR(background.tint().r, 180, 2);
    host.advance(0.15);
    EXPECT_EQ(background.tint(), (Color{120, 120, 120, 255}));

    host.pointerUp(px({0, 0}));
    host.step();
    EXPECT_EQ(b.state(), Selectable::State::Selected);  // the last widget pressed
    click({300, 300});
    EXPECT_EQ(b.state(), Selectable::State::Normal);

    // A widget that starts disabled shows it at once.
    Button& off = button("off", {0, 200}, {100, 50});
    off.setInteractable(false);
    host.step();
    EXPECT_EQ(off.object().getComponent<Image>()->tint(), (Color{200, 200, 200, 128}));
}

}  // namespace
