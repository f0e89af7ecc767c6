// SPDX-License-Identifier: GPL-3.0-or-later
// The light button and the text-entry button on the real key screen: light mode and its colours,
// the speed limit above which light mode stays off, the input window's toggle, and the start-up
// that opens the input window for a text handed over from the file manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/FonarikScript.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"
#include "state/LampVibration.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using engine::Color;

constexpr Color kFaded{255, 255, 255, 40};
constexpr Color kOpaque{255, 255, 255, 255};

struct LightFixture : ::testing::Test {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;
    FonarikScript* light = nullptr;

    void SetUp() override {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;  // no tour: it clicks the light button itself
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
    }
    void TearDown() override { VarsINI::resetToDefaults(); }

    void startScreen() {
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        light = host.scene()->findComponent<FonarikScript>();
        ASSERT_NE(km, nullptr);
        ASSERT_NE(light, nullptr);
        host.step();
    }

    Color on() const { return light->onColor.toColor32(); }
    Color off() const { return light->offColor.toColor32(); }
    engine::ColorBlock block() const { return light->fonarik->colors(); }
    void clickLight() {
        light->fonarik->click();
        host.step();
    }
    // The speed slider as the light button reads it; its scene range stops at 7, so a test that
    // needs more widens it.
    void setSpeed(float value) {
        km->tempSlider->setMaxValue(std::max(7.0f, value));
        km->tempSlider->setValueWithoutNotify(value);
    }
};

void expectButtonColour(const engine::ColorBlock& b, Color c) {
    EXPECT_EQ(b.normal, c);
    EXPECT_EQ(b.highlighted, c);
    EXPECT_EQ(b.pressed, c);
    EXPECT_EQ(b.selected, c);
}

TEST_F(LightFixture, StartsOffWithTheOffColoursWhateverTheLastScreenLeft) {
    VarsINI::isOn = true;
    startScreen();
    EXPECT_FALSE(VarsINI::isOn);
    expectButtonColour(block(), off());
    EXPECT_FALSE(light->flasher->activeSelf());
    EXPECT_EQ(km->TextWindow->color(), kOpaque);
}

TEST_F(LightFixture, TwoClicksSwitchLightModeOnThenOff) {
    startScreen();
    clickLight();
    EXPECT_TRUE(VarsINI::isOn);
    EXPECT_EQ(km->TextWindow->color(), kFaded);
    expectButtonColour(block(), on());

    light->flasher->setActive(true);  // lit by a tone
    light->fonarik->click();
    EXPECT_FALSE(VarsINI::isOn);
    EXPECT_FALSE(light->flasher->activeSelf()) << "switching off puts the lamp out at once";
    EXPECT_EQ(km->TextWindow->color(), kOpaque);
    expectButtonColour(block(), off());
}

TEST_F(LightFixture, AboveSpeedEightAClickLeavesLightModeOff) {
    struct Case {
        float speed;
        bool onBefore;
        bool onAfter;
    };
    const Case cases[] = {
        {9, false, false}, {9, true, false}, {8.5f, true, false}, {8, false, true}, {8, true, false}, {3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.onBefore ? ", light on" : ", light off"));
        startScreen();
        if (c.onBefore) clickLight();
        ASSERT_EQ(VarsINI::isOn, c.onBefore);
        light->flasher->setActive(true);
        setSpeed(c.speed);
        clickLight();
        EXPECT_EQ(VarsINI::isOn, c.onAfter);
        expectButtonColour(block(), c.onAfter ? on() : off());
        EXPECT_EQ(km->TextWindow->color(), c.onAfter ? kFaded : kOpaque);
        if (!c.onAfter) {
            EXPECT_FALSE(light->flasher->activeSelf());
        }
    }
}

TEST_F(LightFixture, TheColoursLeaveTheRestOfTheButtonsBlockAlone) {
    startScreen();
    engine::ColorBlock b = block();
    b.disabled = {1, 2, 3, 4};
    b.colorMultiplier = 1.5f;
    b.fadeDuration = 0.25f;
    light->fonarik->setColors(b);
    clickLight();
    const engine::ColorBlock after = block();
    EXPECT_EQ(after.disabled, (Color{1, 2, 3, 4}));
    EXPECT_EQ(after.colorMultiplier, 1.5f);
    EXPECT_EQ(after.fadeDuration, 0.25f);
}

// While light mode is off the off colours are set again every frame; once a click has switched it
// on, the frames leave the button alone.
TEST_F(LightFixture, FramesRefreshTheOffColoursOnly) {
    startScreen();
    const Color stray{9, 9, 9, 9};
    const auto tamper = [&] {
        engine::ColorBlock b = block();
        b.normal = stray;
        light->fonarik->setColors(b);
        host.step(3);
    };
    tamper();
    EXPECT_EQ(block().normal, off());

    clickLight();
    tamper();
    EXPECT_EQ(block().normal, stray);

    clickLight();
    EXPECT_EQ(block().normal, off());
    tamper();
    EXPECT_EQ(block().normal, off());
}

TEST_F(LightFixture, TheTextButtonSwapsTheInputWindowAndTheReceiveWindow) {
    startScreen();
    ASSERT_FALSE(light->InField->activeSelf());
    ASSERT_TRUE(light->TextWinObj->activeSelf());
    struct Expect {
        bool entering;
    };
    for (const Expect e : {Expect{true}, Expect{false}, Expect{true}}) {
        SCOPED_TRACE(e.entering ? "opening" : "closing");
        light->EnterText();
        EXPECT_EQ(VarsINI::isEnterText, e.entering);
        EXPECT_EQ(light->InField->activeSelf(), e.entering);
        EXPECT_EQ(light->TextWinObj->activeSelf(), !e.entering);
    }
}

TEST_F(LightFixture, AHandedOverTextOpensTheInputWindowOnce) {
    VarsINI::isFileLoaded = true;
    VarsINI::file = "cq dx";
    startScreen();
    EXPECT_TRUE(light->InField->activeSelf());
    EXPECT_FALSE(VarsINI::isFileLoaded);
    EXPECT_EQ(km->inputField->text(), "CQ DX") << "KeyMover took the text before the flag was cleared";

    // The next start of the screen (back from the file manager without a file) keeps it closed.
    startScreen();
    EXPECT_FALSE(light->InField->activeSelf());
    EXPECT_EQ(km->inputField->text(), "");
}

TEST(FloatColor, ChannelsAreClampedScaledAndTruncated) {
    struct Case {
        FloatColor in;
        Color out;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0.5f, 0.999f, 0.2f, 1}, {127, 254, 51, 255}},
        {{-0.3f, 1.7f, 0.0039f, 0.004f}, {0, 255, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.r) + " " + std::to_string(c.in.g) + " " + std::to_string(c.in.b) + " " +
                     std::to_string(c.in.a));
        EXPECT_EQ(c.in.toColor32(), c.out);
    }
}

}  // namespace

namespace {

// The element lengths in a rendering, in whole milliseconds, in order.
std::vector<int> elementMs(const std::vector<float>& samples, int rate) {
    std::vector<int> out;
    std::size_t start = 0, quiet = 0;
    bool on = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            if (!on) start = i;
            on = true;
            quiet = 0;
        } else if (on && ++quiet > 20) {
            on = false;
            out.push_back(static_cast<int>(std::lround(static_cast<double>(i - 20 - start) * 1000.0 / rate)));
        }
    }
    return out;
}

}  // namespace

// In lamp mode a phone may vibrate with each element, as long as it sounds: only where the
// platform vibrates (the runtime's hook) and the preference asks for it.
TEST_F(LightFixture, InLampModeEachElementVibratesAsLongAsItSoundsWhereAskedAndPossible) {
    struct Case {
        const char* name;
        bool canVibrate, asked, lamp;
        bool vibrates;
    };
    const Case cases[] = {
        {"lamp mode, asked, a vibrating platform", true, true, true, true},
        {"not asked", true, false, true, false},
        {"not in lamp mode", true, true, false, false},
        {"a platform without vibration", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quorix::AppState appState;  // outlives the host
        engine::HeadlessHost h;
        h.registerScene("key", [&appState](engine::Scene& s) { quorix::buildKeyScene(s, appState); });
        std::vector<int> calls;
        if (c.canVibrate) h.runtime().vibrate = [&calls](int ms) { calls.push_back(ms); };
        lampVibration::set(h.preferences(), c.asked);
        ASSERT_TRUE(h.loadScene("key"));
        auto* k = h.scene()->findComponent<KeyMover>();
        auto* l = h.scene()->findComponent<FonarikScript>();
        h.step();
        if (c.lamp) {
            l->fonarik->click();
            h.step();
        }
        k->genSlider->setValue(1);
        h.advance(4);
        k->genSlider->setValue(0);
        h.advance(1);
        const std::vector<int> sounded = elementMs(h.samples(), h.mixer().sampleRate());
        ASSERT_GT(sounded.size(), 5u);
        if (!c.vibrates) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), sounded.size());
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], sounded[i], 2) << "element " << i;
    }
}
