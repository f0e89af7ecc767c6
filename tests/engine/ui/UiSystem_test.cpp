// SPDX-License-Identifier: GPL-3.0-or-later
// The reach of small controls: a press in the free space just outside a control smaller than a
// finger goes to it, the nearer of two close ones, never through another control's rectangle, an
// object drawn over it or a control that takes no input, and not at all without a point size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct ReachTest : UiFixture {
    std::vector<std::string> clicks;

    Button& button(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, pos, size, parent);
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        b.onClick.connect([this, name] { clicks.push_back(name); });
        return b;
    }

    // One world unit per pixel: with one pixel per point a control reaches 44 units each way.
    void SetUp() override {
        UiFixture::SetUp();
        host.ui().setPixelsPerPoint(1);
        button("small", {0, 0}, {20, 20});  // reaches -22..22
        button("near", {40, 0}, {20, 20});  // 30..50 drawn, 18..62 reached
        button("tiny", {0, 400}, {20, 20});
        button("wide", {100, 400}, {160, 40});  // drawn from x 20: right beside tiny
        // Below a small control a panel (no control) takes hits: the control still reaches over it.
        SceneObject& panel = object("panel", {0, -300}, {300, 100});
        panel.addComponent<Image>();
        button("onPanel", {0, 0}, {20, 20}, &panel);
        // Over a small control a cover is drawn: nothing reaches through it.
        button("covered", {-200, 0}, {20, 20});
        object("cover", {-200, 0}, {100, 100}).addComponent<Image>();
        // A control that takes no input reaches nothing but keeps its own rectangle.
        button("off", {200, 0}, {20, 20}).setInteractable(false);
        button("beside", {240, 0}, {20, 20});
        host.step();
    }
};

TEST_F(ReachTest, APressAroundASmallControlGoesToTheNearestOneWithRoom) {
    const struct {
        Vec2 at;
        const char* clicked;  // "" for none
        const char* why;
    } cases[] = {
        {{0, 0}, "small", "on the drawn box"},
        {{-18, 0}, "small", "left of the box, within the reach"},
        {{0, 21}, "small", "above the box, within the reach"},
        {{-18, 18}, "small", "a corner of the reach"},
        {{-23, 0}, "", "beyond the reach"},
        {{0, 30}, "", "beyond the reach, above"},
        {{19, 0}, "small", "in the reach of both, nearer small"},
        {{21, 0}, "near", "in the reach of both, nearer near"},
        {{60, 0}, "near", "right of near, within its reach"},
        {{21, 400}, "wide", "tiny reaches here, but wide's own box is here"},
        {{-21, 400}, "tiny", "the free side of tiny"},
        {{0, 425}, "", "above tiny, beyond its reach"},
        {{15, -300}, "onPanel", "a panel below is free space"},
        {{100, -300}, "", "the panel beyond the reach"},
        {{-200, 0}, "", "the cover is over the control"},
        {{-215, 0}, "", "the cover is over the reach too"},
        {{200, 0}, "", "a control that takes no input"},
        {{215, 0}, "", "its reach is no one's: beside is farther than its box"},
        {{225, 0}, "beside", "in beside's reach"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clicks.clear();
        click(c.at);
        EXPECT_EQ(clicks, std::vector<std::string>(c.clicked[0] ? 1 : 0, c.clicked));
    }
}

TEST_F(ReachTest, PressAndReleaseInTheReachClickAndAReleaseOutsideDoesNot) {
    press({-18, 0});
    release({-15, 5});
    EXPECT_EQ(clicks, std::vector<std::string>{"small"});
    press({-18, 0});
    release({-40, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"small"});
}

TEST_F(ReachTest, TheReachFollowsThePointSizeAndIsNoneWithout) {
    host.ui().setPixelsPerPoint(0);
    click({-18, 0});
    EXPECT_TRUE(clicks.empty()) << "only the drawn box";
    click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"small"});
    // Two pixels a point: 88 units each way, so the reach ends at 44 from the centre.
    host.ui().setPixelsPerPoint(2);
    clicks.clear();
    click({-40, 0});
    click({-50, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"small"});
    EXPECT_EQ(UiSystem::objectAt(*scene, {-40, 0}, 88), scene->find("small"));
    EXPECT_EQ(UiSystem::objectAt(*scene, {-40, 0}), nullptr);
}

}  // namespace
