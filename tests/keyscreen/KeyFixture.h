// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal key screen for the KeyMover tests: exactly the objects and widgets the controller
// needs, wired as the real scene wires them, under the default camera (45 pixels per world unit on
// the 540 x 1170 viewport, so whole pixels land on exact world values such as y = -9 and -13).
// The tests read the controls through KeyMover's own fields, so that they can run on the real
// scene as well.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/BandUpdate.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"
#include "keyscreen/KeySettings.h"

using namespace quorix;

namespace keytest {

using engine::Key;
using engine::Vec2;

// The paddle's pivot, above the key's band -13 < y < -9.
inline constexpr Vec2 kPivot{0, -8};

// Screen pixels: x 270 is the pivot's x; y 990 is world -9, 1170 world -13, 1080 world -11.
inline constexpr float kPivotX = 270, kBandTop = 990, kBandBottom = 1170, kBandMiddle = 1080;

struct KeyFixture : ::testing::Test {
    quorix::KeySettings keys;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;
    BandUpdate* band = nullptr;
    engine::Text* bandText = nullptr;
    int enterClicks = 0;
    // Every value the speed slider's change handler was called with.
    std::vector<float> levelsSeen;
    // Every text the input field's change handlers were called with.
    std::vector<std::string> fieldChanges;

    explicit KeyFixture(engine::HeadlessOptions options = {}) : host(std::move(options)) {}

    void SetUp() override {
        VarsINI::resetToDefaults();
        // No tour: it is not part of these tests.
        VarsINI::setanimate = 0;
        host.registerScene("key", [this](engine::Scene& s) { build(s); });
        host.registerScene("MenuScene", [](engine::Scene&) {});
        host.registerScene("filemanager", [](engine::Scene&) {});
    }
    void TearDown() override { VarsINI::resetToDefaults(); }

    // Builds the screen and runs its start-up.
    void startScreen() {
        km = nullptr;
        levelsSeen.clear();
        fieldChanges.clear();
        enterClicks = 0;
        ASSERT_TRUE(host.loadScene("key"));
        ASSERT_NE(km, nullptr);
        km->seedRandom(12345);
    }

    void build(engine::Scene& s) {
        using namespace engine;
        const auto object = [&](const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) -> SceneObject& {
            SceneObject& o = s.createObject(name, parent);
            o.localPosition = {pos.x, pos.y, 0};
            o.size = size;
            return o;
        };
        const auto slider = [&](const char* name, float y, float min, float max, float value, bool whole) {
            Slider& sl = object(name, {-5, y}, {2, 0.4f}).addComponent<Slider>();
            sl.setMinValue(min);
            sl.setMaxValue(max);
            sl.setWholeNumbers(whole);
            sl.setValueWithoutNotify(value);
            return &sl;
        };
        const auto text = [&](const char* name, float y, const char* initial = "") {
            Text& t = object(name, {4, y}, {3, 0.5f}).addComponent<Text>();
            t.setText(initial);
            return &t;
        };

        SceneObject& paddle = object("Paddle", kPivot, {6, 1});
        // The tone player goes first, so that the controller finds it when it is created.
        paddle.addComponent<AudioSource>();
        km = &paddle.addComponent<KeyMover>(keys);
        km->shootButton = {Key::Right, Key::Left, Key::MousePrimary};

        km->genSlider = slider("Gen", 12, 0, 1, 0, true);
        km->autoSlider = slider("Auto", 11, 0, 1, 0, true);
        km->swapSlider = slider("Swap", 10, 0, 1, 0, true);
        km->tempSlider = slider("Speed", 9, 1, 7, 1, true);
        km->pitchSlider = slider("Tone", 8, 0.5f, 1.558244f, 1, false);
        km->bandSliderStart = slider("BandStart", 7, 1, 55, 1, true);
        km->bandSlider = slider("BandEnd", 6, 1, 55, 1, true);

        km->TextWindow = text("Window", 5);
        km->symbolText = text("Symbol", 4);
        km->morzeText = text("Code", 3);
        km->tempUserText = text("Rest", 2);
        km->SpeedText = text("Wpm", 1);
        km->WaitText = text("Wait", 0, "Take a break");
        km->TipText = text("Tip", -1);
        bandText = text("BandLabel", -2);

        SceneObject& fieldObj = object("Field", {-4, 4}, {3, 1});
        InputField& field = fieldObj.addComponent<InputField>();
        Text& fieldText = object("Text", {0, 0}, {3, 1}, &fieldObj).addComponent<Text>();
        Text& placeholder = object("Placeholder", {0, 0}, {3, 1}, &fieldObj).addComponent<Text>();
        placeholder.setText("Type a text and press GEN ON");
        field.setTextComponent(&fieldText);
        field.setPlaceholder(&placeholder);
        km->inputField = &field;

        SceneObject& enterObj = object("EnterButton", {-4, 2}, {2, 1});
        Button& enter = enterObj.addComponent<Button>();
        km->ButtonT = &object("Label", {0, 0}, {2, 1}, &enterObj).addComponent<Text>();
        // Stands in for the text-entry script's click action.
        enter.onClick.connect([this] {
            ++enterClicks;
            VarsINI::isEnterText = !VarsINI::isEnterText;
        });

        km->flasher = &object("Lamp", {-4, 0}, {1, 1});
        km->keyTransfor = &object("KeyHolder", {0, 0}, {1, 1});
        km->TipObj = &object("TipPanel", {0, 6}, {4, 2});
        km->AnimationRoot = &object("Pointer", {0, 6}, {1, 1});
        km->optionsObj = &object("Options", {0, 0}, {8, 8});
        km->optionsObj->setActive(false);
        km->fonarik = &object("LightButton", {-4, -2}, {1, 1}).addComponent<Button>();

        band = &s.createObject("Band").addComponent<BandUpdate>();
        band->bandText = bandText;
        band->bandSliderStart = km->bandSliderStart;
        band->bandSlider = km->bandSlider;
        band->keyMover = km;

        KeyMover* k = km;
        k->tempSlider->onValueChanged.connect([this, k](float v) {
            levelsSeen.push_back(v);
            k->OnTempSliderUpdate();
        });
        k->pitchSlider->onValueChanged.connect([k](float) { k->OnPitchSliderUpdate(); });
        k->genSlider->onValueChanged.connect([k](float) { k->GenUpdate(); });
        k->swapSlider->onValueChanged.connect([k](float) { k->GenUpdate(); });
        field.onValueChanged.connect([this](const std::string& t) { fieldChanges.push_back(t); });
        field.onValueChanged.connect([k](const std::string&) { k->InputTextUpdate(); });
    }

    // ---- Driving the screen -----------------------------------------------------------------
    void frames(int n = 1) { host.step(n); }
    void advance(double seconds) { host.advance(seconds); }
    bool runUntil(const std::function<bool()>& pred, double limitSeconds) { return host.runUntil(pred, limitSeconds); }
    void hold(Key k) { host.keyDown(k); }
    void release(Key k) { host.keyUp(k); }
    void touch(Vec2 screenPx) { host.pointerDown(screenPx); }
    void lift(Vec2 screenPx) { host.pointerUp(screenPx); }

    std::vector<engine::Mixer::LogEntry> plays() {
        std::vector<engine::Mixer::LogEntry> out;
        for (const auto& e : host.mixer().log())
            if (e.kind == engine::Mixer::LogEntry::Kind::Play) out.push_back(e);
        return out;
    }
    // Where sound really was in the rendered samples: [start, end) in seconds, one span per tone
    // (a gap shorter than a millisecond is a zero crossing, not silence).
    std::vector<std::pair<double, double>> toneSpans() {
        const auto& pcm = host.samples();
        const double rate = host.mixer().sampleRate();
        const std::size_t bridge = static_cast<std::size_t>(rate / 1000);
        std::vector<std::pair<double, double>> spans;
        std::size_t lastLoud = 0;
        bool open = false;
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            if (std::abs(pcm[i]) < 1e-4f) continue;
            if (!open || i - lastLoud > bridge) {
                if (open) spans.back().second = (lastLoud + 1) / rate;
                spans.emplace_back(i / rate, 0.0);
                open = true;
            }
            lastLoud = i;
        }
        if (open) spans.back().second = (lastLoud + 1) / rate;
        return spans;
    }
    const std::string& window() const { return km->TextWindow->text(); }
    bool playing() const { return km->myAudioSource->isPlaying(); }

    // Holds a key until the code being keyed has n elements, then releases it.
    void keyElements(Key k, std::size_t n) {
        hold(k);
        ASSERT_TRUE(runUntil([&] { return km->symbol.size() >= n; }, 30)) << "keying stalled";
        release(k);
    }
    // Waits until the tone player has been silent long enough for the keyed code to be decoded.
    void waitForDecode() {
        ASSERT_TRUE(runUntil([&] { return km->symbol.empty(); }, 30)) << "no decode";
    }
    // Runs until the receive window holds n characters other than spaces and line breaks.
    bool runUntilReceived(std::size_t n, double limitSeconds) {
        return runUntil([&] { return received() >= n; }, limitSeconds);
    }
    std::size_t received() const {
        std::size_t n = 0;
        for (char c : window())
            if (c != ' ' && c != '\n') ++n;
        return n;
    }
};

}  // namespace keytest
