// SPDX-License-Identifier: GPL-3.0-or-later
// Toggle: clicks flip it, handlers run only on a real change, the optional graphic follows.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

struct ToggleTest : UiFixture {
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;

    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& o = object("toggle", {0, 0}, {80, 40});
        toggle = &o.addComponent<Toggle>();
        check = &object("check", {0, 0}, {20, 20}, &o).addComponent<Image>();
        toggle->setGraphic(check);
        toggle->onValueChanged.connect([this](bool on) { changes.push_back(on); });
        host.step();
    }
};

TEST_F(ToggleTest, ClickFlipsAndNotifies) {
    click({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    click({30, 10});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, CodeNotifiesOnlyOnARealChange) {
    toggle->setIsOn(false);
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    toggle->setIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->setIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, ReleaseAwayOrNotInteractableDoesNotFlip) {
    press({0, 0});
    release({200, 200});
    toggle->setInteractable(false);
    click({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
