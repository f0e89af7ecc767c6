// SPDX-License-Identifier: GPL-3.0-or-later
// The key tells its listeners each element the learner keys, from every kind of key (the screen's
// paddle with its own repeat, the keyer, a straight key on an adapter, on MIDI or on the screen's
// paddle, a touch), with the tone's start and end as the mixer schedules them; the generator's
// own elements are never told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"
#include "state/AppState.h"
#include "state/VarsINI.h"
#include "support/MidiChoices.h"

using namespace quorix;

namespace {

using engine::Key;
using Entry = engine::Mixer::LogEntry;

struct KeyedReports : ::testing::Test {
    AppState state;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;
    std::vector<KeyedElement> told;

    void SetUp() override {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        testsupport::resetMidiChoices();
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        host.registerScene("filemanager", [](engine::Scene&) {});
        host.registerScene("MenuScene", [](engine::Scene&) {});
    }
    void TearDown() override {
        VarsINI::resetToDefaults();
        testsupport::resetMidiChoices();
    }
    void start() {
        state.keys.save(host.preferences());
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        ASSERT_NE(km, nullptr);
        km->keyed().add([this](const KeyedElement& e) { told.push_back(e); });
        host.advance(1.0);
        host.mixer().clearLog();
        told.clear();
    }
};

}  // namespace

TEST_F(KeyedReports, EveryKindOfKeyTellsItsElementsWithTheirTones) {
    struct Case {
        const char* name;
        bool keyer, screenStraight, adapterStraight, midiStraight;
        const char* source;  // "arrow", "adapter", "midi", "touch"
        KeyedElement::Timed timed;
    };
    using T = KeyedElement::Timed;
    const Case cases[] = {
        {"the screen's paddle, its own repeat", false, false, false, false, "arrow", T::Length},
        {"a touch on the paddle", false, false, false, false, "touch", T::Length},
        {"the keyer on the arrows", true, false, false, false, "arrow", T::Keyer},
        {"the keyer on a touch", true, false, false, false, "touch", T::Keyer},
        {"a straight key on an adapter", false, false, true, false, "adapter", T::ByHand},
        {"a straight key on MIDI", false, false, false, true, "midi", T::ByHand},
        {"the screen's paddle as a straight key", false, true, false, false, "arrow", T::ByHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.keys.keyer = c.keyer;
        state.keys.screenStraight = c.screenStraight;
        state.keys.adapterStraight = c.adapterStraight;
        state.keys.midiStraight = c.midiStraight;
        start();
        const engine::Vec2 dot = host.screenPointOf(*host.scene()->find("DotHalf"));
        const std::string source = c.source;
        const std::function<void(bool)> key = [&](bool down) {
            if (source == "arrow") down ? host.keyDown(Key::Right) : host.keyUp(Key::Right);
            else if (source == "adapter") down ? host.keyDown(Key::CtrlLeft) : host.keyUp(Key::CtrlLeft);
            else if (source == "midi") host.midiMessage({0x90, 1, std::uint8_t(down ? 90 : 0)});
            else down ? host.touchDown(1, dot) : host.touchUp(1, dot);
        };
        key(true);
        host.step();
        host.advance(0.03);
        key(false);
        host.advance(1.0);
        const std::vector<Entry> log = host.mixer().log();
        ASSERT_FALSE(log.empty());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].mark, '.');
        EXPECT_EQ(told[0].timed, c.timed);
        EXPECT_NEAR(told[0].start, log[0].startTime, 1e-9);
        // A straight key's tone ends where it is let go; the others' with their clip.
        const bool straight = c.screenStraight || c.adapterStraight || c.midiStraight;
        const double end = straight ? log.at(1).startTime : log[0].startTime + log[0].duration;
        EXPECT_NEAR(told[0].end, end, 1e-9);
        EXPECT_GT(told[0].end, told[0].start);
    }
}

TEST_F(KeyedReports, TheGeneratorsElementsAreNotTold) {
    start();
    km->genSlider->setValue(1);
    host.advance(3.0);
    EXPECT_FALSE(host.mixer().log().empty()) << "the generator sent";
    EXPECT_TRUE(told.empty());
}
