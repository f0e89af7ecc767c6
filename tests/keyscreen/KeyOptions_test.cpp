// SPDX-License-Identifier: GPL-3.0-or-later
// The own-key options: binding the adapter's keys by pressing them, the keying switches kept in
// the preferences, and the latency line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/input/MidiKeys.h"
#include "engine/input/MidiStatus.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "keyscreen/KeySettings.h"
#include "scenes/KeyOptions.h"
#include "scenes/SceneKit.h"
#include "support/MidiChoices.h"
#include "support/Pictures.h"
#include "texts/Language.h"

using namespace quorix;

namespace {

using engine::Key;

// The page's key area as the options page gives it.
void buildPage(engine::Scene& s, KeySettings& keys) {
    engine::SceneObject& canvas = quorix::kit::makeCanvas(s);
    quorix::buildKeyOptions(quorix::kit::makeObject(canvas, "Area", {0, -665}, {1140, 670}), keys);
}

// What a fresh start reads from the preferences.
KeySettings loaded(const engine::Preferences& prefs) {
    KeySettings k;
    k.load(prefs);
    return k;
}

struct KeyOptions : ::testing::Test {
    KeySettings settings;  // outlives the host
    engine::HeadlessHost host;

    void SetUp() override {
        testsupport::resetMidiChoices();
        host.registerScene("opts", [this](engine::Scene& s) { buildPage(s, settings); });
        ASSERT_TRUE(host.loadScene("opts"));
        host.step();
    }
    void TearDown() override { testsupport::resetMidiChoices(); }
    engine::SceneObject& object(const char* name) {
        engine::SceneObject* o = host.scene()->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string label(const char* button) { return object(button).getComponentInChildren<engine::Text>()->text(); }
    void click(const char* name) {
        host.click(host.screenPointOf(object(name)));
        host.step(3);
    }
    void bind(const char* button, std::vector<Key> keys) {
        click(button);
        for (Key k : keys) host.keyDown(k);
        host.step();
        for (Key k : keys) host.keyUp(k);
        host.step();
    }
};

TEST_F(KeyOptions, KeysAreBoundByPressingThemAndKept) {
    EXPECT_EQ(label("DitKeyButton"), "Dit: Left Ctrl");
    EXPECT_EQ(label("DahKeyButton"), "Dah: Right Ctrl");
    struct Case {
        const char* button;
        std::vector<Key> pressed;  // as the backend delivers one key: layout key, then physical
        Key dit, dah;
        const char* ditLabel;
    };
    const Case cases[] = {
        {"DitKeyButton", {Key::Period}, Key::Period, Key::CtrlRight, "Dit: ."},
        {"DahKeyButton", {Key::Z, Key::CodeZ}, Key::Period, Key::CodeZ, "Dit: ."},
        // The other side's key: the two change places.
        {"DitKeyButton", {Key::CodeZ}, Key::CodeZ, Key::Period, "Dit: Z"},
        // Escape keeps what was bound; the pointer cannot be bound.
        {"DahKeyButton", {Key::Escape}, Key::CodeZ, Key::Period, "Dit: Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ditLabel);
        bind(c.button, c.pressed);
        EXPECT_EQ(settings.ditKey, c.dit);
        EXPECT_EQ(settings.dahKey, c.dah);
        EXPECT_EQ(label("DitKeyButton"), c.ditLabel);
        EXPECT_EQ(host.preferences().getInt("keyDit"), static_cast<int>(c.dit));
        EXPECT_EQ(host.preferences().getInt("keyDah"), static_cast<int>(c.dah));
    }
}

// The keyer and each source's straight key are choices of their own, kept in the preferences; a
// file from before the choice per source keeps its one straight key switch for every source.
TEST_F(KeyOptions, KeyerAndEachSourcesStraightKeyAreSavedApart) {
    click("KeyerToggle");
    click("StraightToggle");
    EXPECT_TRUE(settings.keyer && settings.adapterStraight && !settings.midiStraight);
    EXPECT_TRUE(object("KeyerToggle").getComponent<engine::Toggle>()->isOn());
    click("MidiStraightToggle");
    click("ModeBToggle");
    KeySettings k = loaded(host.preferences());
    EXPECT_TRUE(k.keyer && k.adapterStraight && k.midiStraight && k.modeB);
    click("StraightToggle");
    k = loaded(host.preferences());
    EXPECT_TRUE(!k.adapterStraight && k.midiStraight);

    click("ScreenStraightToggle");
    k = loaded(host.preferences());
    EXPECT_TRUE(k.screenStraight && !k.adapterStraight && k.midiStraight);

    for (const int straight : {0, 1}) {
        SCOPED_TRACE(straight);
        engine::Preferences old(host.dataFolder() + "/old" + std::to_string(straight) + ".ini");
        old.setInt("keyKeyer", 0);
        old.setInt("keyStraight", straight);
        old.setInt("keyMidiStraight", 0);
        k = loaded(old);
        EXPECT_EQ(k.screenStraight, straight == 1);
        EXPECT_EQ(k.adapterStraight, straight == 1);
        EXPECT_EQ(k.midiStraight, straight == 1);
    }
}

TEST_F(KeyOptions, LatencyLineSaysWhatWasMeasured) {
    auto* line = object("KeyLatency").getComponent<engine::Text>();
    EXPECT_EQ(line->text(), "Latency: not measured yet — key a little first");
    settings.lastLatency = 0.0014;
    host.keyDown(Key::Up);
    host.step();
    EXPECT_EQ(line->text(), "Key to sound: 1 ms + 0 ms in the device (key times in whole ms)");

    // Where key times are finer (the browser's), the remark on whole milliseconds goes, in every
    // set, and only it.
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        host.platform().language = language.platformNumber;
        std::string said[2];
        for (const bool whole : {true, false}) {
            host.platform().wholeMsKeyTimes = whole;
            settings.lastLatency = whole ? 0.0021 : 0.0022;
            host.step();
            said[whole ? 0 : 1] = line->text();
        }
        const std::string& fine = said[1];
        EXPECT_EQ(said[0].compare(0, fine.size(), fine), 0) << said[0] << " / " << fine;
        EXPECT_GT(said[0].size(), fine.size() + 5);
        EXPECT_EQ(fine.find('('), std::string::npos) << fine;
        EXPECT_EQ(fine.find("\xEF\xBC\x88"), std::string::npos) << fine;
        EXPECT_TRUE(fine.find('2') != std::string::npos && fine.find('{') == std::string::npos) << fine;
    }
    host.platform().language = 10;
    host.platform().wholeMsKeyTimes = true;
}

}  // namespace

namespace {

TEST_F(KeyOptions, MidiRefusedOrMissingIsSaidWithATryAgain) {
    using S = engine::MidiStatus::State;
    click("MidiToggle");
    EXPECT_TRUE(engine::MidiStatus::wanted);
    EXPECT_EQ(host.preferences().getInt("keyMidi"), 1);
    auto* line = object("MidiStatusLine").getComponent<engine::Text>();
    struct Case {
        S state;
        const char* said;
        bool retry;
    };
    // Keep a row with a retry last: the click on MidiRetry after the loop needs the button still
    // showing.
    const Case cases[] = {
        {S::Listening, "MIDI: listening for adapters", false},
        {S::Refused, "MIDI not allowed; the keyboard and touch still key", true},
        {S::Missing, "MIDI not available here; the keyboard and touch still key", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // The state is written directly, so the test needs no MIDI device or permission.
        engine::MidiStatus::state = c.state;
        host.keyDown(Key::Up);
        host.step();
        // Released within the round, so that the next round's keyDown is a fresh press and not a
        // key already held.
        host.keyUp(Key::Up);
        host.step();
        EXPECT_EQ(line->text(), c.said);
        // find() also returns hidden objects, so the button can be checked while it is switched
        // off.
        EXPECT_EQ(object("MidiRetry").activeSelf(), c.retry);
    }
    // The counter is static and may already have counted other retries, so the difference is
    // compared and not the total.
    const int before = engine::MidiStatus::retries;
    click("MidiRetry");
    EXPECT_EQ(engine::MidiStatus::retries, before + 1);
    EXPECT_EQ(line->text(), "MIDI: asking for access…");
    engine::MidiStatus::state = S::Off;
}

}  // namespace

namespace {

// For a person to look at: the controls in English and in a long-worded language.
TEST_F(KeyOptions, Screenshots) {
    const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "QUORIX_SCREENSHOT_DIR is not set";
    KeySettings shotKeys;
    engine::HeadlessHost shots{testsupport::withPictures()};
    shots.registerScene("opts", [&shotKeys](engine::Scene& s) { buildPage(s, shotKeys); });
    shots.preferences().setInt("keyMidi", 1);
    engine::MidiStatus::state = engine::MidiStatus::State::Missing;
    shotKeys.lastLatency = 0.0012;
    for (int language : {10, 15}) {
        shots.platform().language = language;
        ASSERT_TRUE(shots.loadScene("opts"));
        shots.step(2);
        std::string error;
        EXPECT_TRUE(shots.screenshot(std::string(dir) + "/key_options_" + std::to_string(language) + ".png", error))
            << error;
    }
    engine::MidiStatus::state = engine::MidiStatus::State::Off;
}

}  // namespace

namespace {

TEST_F(KeyOptions, MidiNotesAreTaughtByPressing) {
    EXPECT_EQ(label("DitNoteButton"), "Dit \u266A1");
    click("DitNoteButton");
    EXPECT_EQ(label("DitNoteButton"), "Press a key…");
    // A note-on for note 60 on the sixth channel (low digit 5). The later messages use the first
    // channel, so a taught note does not depend on the channel.
    host.midiMessage({0x95, 60, 100});
    host.step(2);
    EXPECT_EQ(engine::MidiStatus::ditNote, 60);
    EXPECT_EQ(label("DitNoteButton"), "Dit \u266A60");
    EXPECT_EQ(host.preferences().getInt("keyNoteDit"), 60);
    // The dah contact taught the dit's note: the two change places.
    click("DahNoteButton");
    // Velocity 1 is the softest press there is: in MIDI a note-on with velocity 0 counts as a
    // release.
    host.midiMessage({0x90, 60, 1});
    host.step(2);
    EXPECT_EQ(engine::MidiStatus::dahNote, 60);
    // The dit gets the dah's former note: before this the pair was 60 and 2, now it is 2 and 60.
    EXPECT_EQ(engine::MidiStatus::ditNote, 2);
    engine::InputEvent e;
    // Feeds the decoder directly to show that it follows the new notes too. The temporary vector
    // lives until the call has returned, so the pointer to its data stays valid throughout.
    ASSERT_TRUE(engine::MidiKeys::take(std::vector<std::uint8_t>{0x90, 60, 9}.data(), 3, 0, e));
    EXPECT_EQ(e.key, Key::MidiDah);
}

}  // namespace
