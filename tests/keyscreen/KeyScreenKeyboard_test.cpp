// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen with the keyboard focus: with no focus the arrows and Space key the paddle as
// ever; a focused control takes only the keys it uses; Escape first takes the focus away and only
// then leaves the screen; a click on the paddle gives the keys back to the paddle; Tab reaches every
// control, and Enter flips the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using engine::Key;

struct KeyScreenKeyboard : ::testing::Test {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;

    void SetUp() override {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        host.registerScene("filemanager", [](engine::Scene&) {});
        host.registerScene("MenuScene", [](engine::Scene&) {});
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        ASSERT_NE(km, nullptr);
        host.step();
    }
    void TearDown() override { VarsINI::resetToDefaults(); }

    void tab(int n) {
        for (int i = 0; i < n; ++i) {
            host.keyDown(Key::Tab);
            host.keyUp(Key::Tab);
            host.step();
        }
    }
    // Holds a key for a while; true when the paddle was keyed meanwhile.
    bool hold(Key k) {
        bool keyed = false;
        host.keyDown(k);
        for (int i = 0; i < 30; ++i) {
            host.step();
            if (host.scene()->name() != "key") break;  // the screen and its KeyMover are gone
            keyed = keyed || km->press;
        }
        host.keyUp(k);
        host.step(200);
        return keyed;
    }
    std::string focusName() {
        const engine::SceneObject* o = host.scene() ? host.scene()->focusRingObject() : nullptr;
        return o ? o->name() : "";
    }
};

TEST_F(KeyScreenKeyboard, AFocusedControlTakesOnlyItsKeys) {
    struct Case {
        const char* name;
        int tabs;
        const char* focus;
        Key key;
        bool keyed;
        float speedChange;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"no focus: Right keys the paddle", 0, "", Key::Right, true, 0, "key"},
        {"no focus: Left keys the paddle", 0, "", Key::Left, true, 0, "key"},
        {"no focus: Space keys the paddle", 0, "", Key::Space, true, 0, "key"},
        {"a focused slider takes Right and steps", 4, "tempSlider", Key::Right, false, 1, "key"},
        {"a focused slider takes Left and steps", 4, "tempSlider", Key::Left, false, -1, "key"},
        {"a focused slider leaves Space to the paddle", 4, "tempSlider", Key::Space, true, 0, "key"},
        {"a focused button takes Space and presses", 2, "LoadButton", Key::Space, false, 0, "filemanager"},
        {"a focused button leaves the arrows to the paddle", 2, "LoadButton", Key::Right, true, 0, "key"},
        {"Escape with a focus only takes it away", 4, "tempSlider", Key::Escape, false, 0, "key"},
        {"Escape without one leaves the screen", 0, "", Key::Escape, false, 0, "MenuScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        tab(c.tabs);
        ASSERT_EQ(focusName(), c.focus);
        const float speed = km->tempSlider->value();
        EXPECT_EQ(hold(c.key), c.keyed);
        EXPECT_EQ(host.scene()->name(), c.sceneAfter);
        if (host.scene()->name() == "key") {
            EXPECT_EQ(km->tempSlider->value() - speed, c.speedChange);
        }
    }
}

TEST_F(KeyScreenKeyboard, AClickOnThePaddleGivesItTheKeysBack) {
    tab(4);
    ASSERT_EQ(focusName(), "tempSlider");
    const float speed = km->tempSlider->value();
    host.click({160, 1100});
    host.step(200);
    EXPECT_EQ(focusName(), "");
    EXPECT_TRUE(hold(Key::Right));
    EXPECT_EQ(km->tempSlider->value(), speed);
}

}  // namespace

namespace {

// The keyboard path is whole: Tab reaches every control of the key screen, and each of its
// switches flips with Enter as a tap flips it.
TEST_F(KeyScreenKeyboard, TabReachesEveryControlAndEnterFlipsEachSwitch) {
    // Full control, where every control of the screen takes input.
    const auto fullControl = [this] {
        VarsINI::idLesson = 0;
        ASSERT_TRUE(host.loadScene("key"));
        host.step();
    };
    fullControl();
    std::vector<std::string> visited;
    for (int i = 0; i < 40; ++i) {
        tab(1);
        if (!visited.empty() && focusName() == visited.front()) break;
        visited.push_back(focusName());
    }
    for (const char* want :
         {"OptionsButton", "LoadButton", "SaveButton", "tempSlider", "pitchSlider", "bandSliderStart", "bandSlider",
          "fonarik", "TextButton", "autoSlider", "genSlider", "swapSlider"}) {
        SCOPED_TRACE(want);
        EXPECT_NE(std::find(visited.begin(), visited.end(), want), visited.end());
    }
    for (const char* name : {"autoSlider", "swapSlider", "genSlider"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        fullControl();
        for (int i = 0; i < 40 && focusName() != name; ++i) tab(1);
        ASSERT_EQ(focusName(), name);
        const auto& s = *host.scene()->find(name)->getComponent<engine::Slider>();
        const float before = s.value();
        host.keyDown(Key::Return);
        host.keyUp(Key::Return);
        host.step();
        EXPECT_NE(s.value(), before);
    }
}

}  // namespace
