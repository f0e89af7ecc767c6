// SPDX-License-Identifier: GPL-3.0-or-later
// Keying with a real key on the key screen: a keyboard-style adapter's contacts act as the arrow
// keys (swap included) while the keyer is off; the iambic keyer and the straight key sound
// without the screen's start delay, on the audio clock, and decode what the hand sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/KeySettings.h"
#include "support/MidiChoices.h"
#include "scenes/KeyScene.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using engine::Key;
using Entry = engine::Mixer::LogEntry;

struct HandKeying : ::testing::Test {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    KeyMover* km = nullptr;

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
        // The screen reads the settings from the preferences when it is built.
        state.keys.save(host.preferences());
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        ASSERT_NE(km, nullptr);
        host.advance(1.0);
        host.mixer().clearLog();
    }
    std::vector<Entry> plays() {
        std::vector<Entry> out;
        for (const Entry& e : host.mixer().log())
            if (e.kind == Entry::Kind::Play) out.push_back(e);
        return out;
    }
    // Presses the keys together for `seconds`, then lets the screen decode.
    void press(std::vector<Key> keys, double seconds) {
        for (Key k : keys) host.keyDown(k);
        host.advance(seconds);
        for (Key k : keys) host.keyUp(k);
        host.advance(1.0);
    }
    std::string window() const { return km->TextWindow->text(); }
};

TEST_F(HandKeying, AdapterKeysActAsTheArrowKeysWithTheKeyerOff) {
    struct Case {
        Key key;
        Key arrow;
        bool swap;
    };
    const Case cases[] = {
        {Key::CtrlLeft, Key::Right, false},    {Key::CtrlRight, Key::Left, false},
        {Key::BracketLeft, Key::Right, false}, {Key::BracketRight, Key::Left, false},
        {Key::CodeZ, Key::Right, false},       {Key::CodeX, Key::Left, false},
        {Key::Period, Key::Right, false},      {Key::Slash, Key::Left, false},
        {Key::CtrlLeft, Key::Right, true},     {Key::CtrlRight, Key::Left, true},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::keyName(c.key)) + (c.swap ? " swapped" : ""));
        const auto keyOnce = [&](Key k) {
            km->swapSlider->setValue(c.swap ? 1 : 0);
            km->TextWindow->setText("");
            host.mixer().clearLog();
            press({k}, 0.02);
            const std::vector<Entry> p = plays();
            return std::make_pair(p.empty() ? std::string() : p[0].clip + " " + std::to_string(p.size()),
                                  km->symbolText->text());
        };
        const auto arrow = keyOnce(c.arrow);
        EXPECT_FALSE(arrow.first.empty());
        EXPECT_EQ(keyOnce(c.key), arrow);
    }
}

TEST_F(HandKeying, BoundKeysReplaceTheCtrlPair) {
    state.keys.ditKey = Key::Space;
    state.keys.dahKey = Key::CodeZ;  // moves z from the dit side
    EXPECT_TRUE(state.keys.isDit(Key::Space));
    EXPECT_TRUE(state.keys.isDah(Key::CodeZ));
    EXPECT_FALSE(state.keys.isDit(Key::CtrlLeft) || state.keys.isDah(Key::CtrlLeft));
    EXPECT_TRUE(state.keys.isDah(Key::CodeX));
    EXPECT_FALSE(KeySettings::bindable(Key::MousePrimary));
}

TEST_F(HandKeying, KeyerSqueezeSendsAlternatingElementsOneDotApart) {
    state.keys.keyer = true;
    start();
    const double pressAt = host.now();
    // Long enough for a dit and a dah to begin, released inside the dah: mode A stops there.
    const double dot = km->shortSound->lengthSeconds() / km->pitchSlider->value();
    const double dash = km->longSound->lengthSeconds() / km->pitchSlider->value();
    press({Key::CtrlLeft, Key::CtrlRight}, 2 * dot + dash / 2);
    const std::vector<Entry> p = plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].clip, km->shortSound->name);
    EXPECT_EQ(p[1].clip, km->longSound->name);
    // No start delay: one logic frame after the frame that saw the press.
    EXPECT_NEAR(p[0].startTime - pressAt, 0.001, 1e-9);
    EXPECT_NEAR(p[1].startTime - (p[0].startTime + p[0].duration), dot, 1e-9);
    EXPECT_EQ(window(), "A");
    EXPECT_NEAR(state.keys.lastLatency, 0.001, 1e-9) << "from the key event to the first sample";

    state.keys.modeB = true;
    km->TextWindow->setText("");
    host.mixer().clearLog();
    press({Key::CtrlLeft, Key::CtrlRight}, 2 * dot + dash / 2);
    EXPECT_EQ(plays().size(), 3u);
    EXPECT_EQ(window(), "R");
}

// Scripted fingers on the paddle's halves: with the keyer on, a second finger on the other half
// squeezes; with the keyer off only the first finger keys, as a single touch does.
TEST_F(HandKeying, TwoFingersOnThePaddleSqueezeWithTheKeyerOn) {
    struct Touch {
        double at;  // in dots from the first touch
        int finger;
        bool down;
        const char* half;
    };
    struct Case {
        const char* name;
        bool keyer, modeB;
        std::vector<Touch> script;
        const char* elements;  // the clips sounded, as dits and dahs
    };
    const Case cases[] = {
        // Released inside the dah: mode A stops, mode B adds the alternate element.
        {"dit then dah, mode A",
         true,
         false,
         {{0, 1, true, "DotHalf"}, {0.3, 2, true, "DashHalf"}, {3.5, 1, false, "DotHalf"}, {3.5, 2, false, "DashHalf"}},
         ".-"},
        {"dit then dah, mode B",
         true,
         true,
         {{0, 1, true, "DotHalf"}, {0.3, 2, true, "DashHalf"}, {3.5, 1, false, "DotHalf"}, {3.5, 2, false, "DashHalf"}},
         ".-."},
        {"dah then dit",
         true,
         false,
         {{0, 1, true, "DashHalf"}, {0.3, 2, true, "DotHalf"}, {5.5, 2, false, "DotHalf"}, {5.5, 1, false, "DashHalf"}},
         "-."},
        // The first finger lifts: the second keeps its half on its own.
        {"first lifted, second holds",
         true,
         false,
         {{0, 1, true, "DotHalf"}, {0.3, 2, true, "DashHalf"}, {1.5, 1, false, "DotHalf"}, {9.5, 2, false, "DashHalf"}},
         ".--"},
        {"both on one half",
         true,
         false,
         {{0, 1, true, "DotHalf"}, {0.3, 2, true, "DotHalf"}, {2.5, 2, false, "DotHalf"}, {2.5, 1, false, "DotHalf"}},
         ".."},
    };
    const auto sounded = [&] {
        std::string marks;
        for (const Entry& e : plays()) marks += e.clip == km->shortSound->name ? '.' : '-';
        return marks;
    };
    const auto run = [&](const std::vector<Touch>& script, double dot) {
        const double t0 = host.now();
        for (const Touch& t : script) {
            host.advance(t0 + t.at * dot - host.now());
            const engine::Vec2 p = host.screenPointOf(*host.scene()->find(t.half));
            if (t.down) host.touchDown(t.finger, p);
            else host.touchUp(t.finger, p);
        }
        host.advance(1.0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.keys.keyer = c.keyer;
        state.keys.modeB = c.modeB;
        start();
        const double dot = km->shortSound->lengthSeconds() / km->pitchSlider->value();
        run(c.script, dot);
        EXPECT_EQ(sounded(), c.elements);
    }

    // Keyer off: the second finger changes nothing.
    state.keys.keyer = false;
    start();
    const double dot = km->shortSound->lengthSeconds() / km->pitchSlider->value();
    const std::vector<Touch> one = {{0, 1, true, "DotHalf"}, {6, 1, false, "DotHalf"}};
    run(one, dot);
    const std::string alone = sounded();
    EXPECT_FALSE(alone.empty());
    host.mixer().clearLog();
    run({{0, 1, true, "DotHalf"}, {0.3, 2, true, "DashHalf"}, {6, 1, false, "DotHalf"}, {6, 2, false, "DashHalf"}},
        dot);
    EXPECT_EQ(sounded(), alone);
}

TEST_F(HandKeying, StraightKeySoundsFromPressToReleaseAndDecodesByLength) {
    state.keys.adapterStraight = true;
    start();
    const double dot = km->shortSound->lengthSeconds() / km->pitchSlider->value();
    struct Case {
        double hold;
        const char* decoded;
    };
    const Case cases[] = {{0.5 * dot, "E"}, {1.9 * dot, "E"}, {2.1 * dot, "T"}, {6 * dot, "T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        km->TextWindow->setText("");
        host.mixer().clearLog();
        host.keyDown(Key::CtrlRight);
        host.step();
        const double down = host.now();
        host.advance(c.hold);
        host.keyUp(Key::CtrlRight);
        host.step();
        const double up = host.now();
        host.advance(1.0);
        const auto log = host.mixer().log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].kind, Entry::Kind::Play);
        EXPECT_EQ(log[1].kind, Entry::Kind::Stop);
        // Sounding as long as the key was down, to the sample, one frame after each edge.
        EXPECT_EQ(log[1].startSample - log[0].startSample, static_cast<std::int64_t>((up - down) * 48000 + 0.5));
        EXPECT_NEAR(log[0].startTime - down, 0.001, 1e-9);
        EXPECT_EQ(window(), c.decoded);
    }
}

// Each source is a paddle or a straight key of its own, with the keyer on or off: the screen's
// own (the arrow keys, a touch on the paddle), the keyboard adapter and MIDI.
TEST_F(HandKeying, EachSourceIsAPaddleOrAStraightKeyOfItsOwn) {
    struct Case {
        const char* name;
        bool keyer, screenStraight, adapterStraight, midiStraight;
    };
    const Case cases[] = {
        {"all paddles", false, false, false, false},
        {"adapter straight", false, false, true, false},
        {"MIDI straight", false, false, false, true},
        {"screen straight", false, true, false, false},
        {"adapter straight, keyer on", true, false, true, false},
        {"MIDI and screen straight, keyer on", true, true, false, true},
    };
    const auto firstClip = [&](const std::function<void(bool)>& key) {
        km->TextWindow->setText("");
        host.mixer().clearLog();
        key(true);
        host.step();
        host.advance(0.03);
        key(false);
        host.advance(1.0);
        const auto p = plays();
        return p.empty() ? std::string() : p[0].clip;
    };
    const auto keyed = [&](Key k) {
        return [this, k](bool down) {
            if (down) host.keyDown(k);
            else host.keyUp(k);
        };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.keys.keyer = c.keyer;
        state.keys.screenStraight = c.screenStraight;
        state.keys.adapterStraight = c.adapterStraight;
        state.keys.midiStraight = c.midiStraight;
        start();
        const engine::Vec2 dot = host.screenPointOf(*host.scene()->find("DotHalf"));
        const std::string adapter = firstClip(keyed(Key::CtrlLeft));
        const std::string midi = firstClip([&](bool down) {
            host.midiMessage({0x90, 1, std::uint8_t(down ? 90 : 0)});
        });
        const std::string arrow = firstClip(keyed(Key::Right));
        const std::string touch = firstClip([&](bool down) {
            if (down) host.touchDown(1, dot);
            else host.touchUp(1, dot);
        });
        // What a paddle's dit sounds like here: the arrow's, unless the arrows are the straight key.
        const std::string paddle = c.screenStraight ? "" : arrow;
        const struct {
            const char* source;
            const std::string& clip;
            bool straight;
        } sources[] = {{"adapter", adapter, c.adapterStraight},
                       {"MIDI", midi, c.midiStraight},
                       {"arrow", arrow, c.screenStraight},
                       {"touch", touch, c.screenStraight}};
        for (const auto& s : sources) {
            SCOPED_TRACE(s.source);
            EXPECT_FALSE(s.clip.empty());
            EXPECT_EQ(s.clip == "straight", s.straight) << s.clip;
            if (!s.straight && !paddle.empty()) {
                EXPECT_EQ(s.clip, paddle);
            }
        }
    }
}

}  // namespace

namespace {

// Hand-built messages of a MIDI adapter, through the headless backend's injected source.
TEST_F(HandKeying, MidiNotesKeyAsTheArrowKeysOnAnyChannel) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> down, up;
        Key arrow;
    };
    const Case cases[] = {
        {"note 1 on channel 1, note-off", {0x90, 1, 100}, {0x80, 1, 0}, Key::Right},
        {"note 2 on channel 10, velocity-0 note-on", {0x99, 2, 64}, {0x99, 2, 0}, Key::Left},
        {"note 1 on channel 16", {0x9F, 1, 1}, {0x8F, 1, 64}, Key::Right},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto keyOnce = [&](auto down, auto up) {
            km->TextWindow->setText("");
            host.mixer().clearLog();
            down();
            host.advance(0.02);
            up();
            host.advance(1.0);
            const std::vector<Entry> p = plays();
            return std::make_pair(p.empty() ? std::string() : p[0].clip + " " + std::to_string(p.size()),
                                  km->symbolText->text());
        };
        const auto arrow = keyOnce([&] { host.keyDown(c.arrow); }, [&] { host.keyUp(c.arrow); });
        EXPECT_FALSE(arrow.first.empty());
        EXPECT_EQ(keyOnce([&] { host.midiMessage(c.down); }, [&] { host.midiMessage(c.up); }), arrow);
    }
    // Other notes and other messages key nothing.
    host.mixer().clearLog();
    host.midiMessage({0x90, 60, 100});
    host.midiMessage({0xB0, 1, 100});
    host.advance(0.5);
    EXPECT_TRUE(plays().empty());
}

TEST_F(HandKeying, MidiStraightKeyNotes) {
    struct Case {
        const char* name;
        bool midiStraight;
        std::uint8_t note;
    };
    // Note 0 is a straight key whatever the settings; the dit and dah notes are one when chosen.
    const Case cases[] = {
        {"note 0", false, 0}, {"note 1 chosen as straight", true, 1}, {"note 2 chosen as straight", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.keys.midiStraight = c.midiStraight;
        start();
        const double dot = km->shortSound->lengthSeconds() / km->pitchSlider->value();
        host.midiMessage({0x93, c.note, 90});
        host.step();
        host.advance(3 * dot);
        host.midiMessage({0x93, c.note, 0});
        host.advance(1.0);
        const auto log = host.mixer().log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].clip, "straight");
        EXPECT_EQ(log[1].kind, Entry::Kind::Stop);
        EXPECT_EQ(km->symbolText->text(), "T");
    }
}

}  // namespace
