// SPDX-License-Identifier: GPL-3.0-or-later
// Running only the frames in which something is due (as an export and the live loop while only
// scheduled tones sound do) must send exactly what running every tick sends: the same samples, and
// the same lamp, code display and received text changing at the same instants, on the real key
// screen. A due instant the key screen forgets to report shows here as a shifted tone or a late
// change on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

// A key going down or up at an instant after the screen starts.
struct KeyEvent {
    double at;
    engine::Key key;
    bool down;
};

struct Case {
    const char* name;
    int lesson;  // 0: free practice
    int speed;
    bool light;
    const char* text;  // sent instead of random symbols when not empty
    bool generator;
    std::vector<KeyEvent> keys;
    double seconds;
};

// What the screen shows of the sending.
struct Look {
    bool lamp;
    float paddle;
    std::string code, symbol, received;
    bool operator==(const Look&) const = default;
};

// A look the screen took on in the frame at `at`.
struct Shown {
    double at;
    Look look;
    bool operator==(const Shown&) const = default;
};

struct Sent {
    std::vector<float> samples;
    std::string received;
    std::vector<Shown> changes;
    long long frames = 0;
};

Look lookOf(const KeyMover& km) {
    return {km.flasher && km.flasher->activeInHierarchy(), km.object().localEulerAngles.z, km.morzeText->text(),
            km.symbolText->text(), km.TextWindow->text()};
}

Sent send(const Case& c, bool skipping) {
    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::idLesson = c.lesson ? c.lesson + 1 : 0;
    if (*c.text) {
        VarsINI::file = c.text;
        VarsINI::isFileLoaded = true;
    }
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;
    host.registerScene("key", [&state](engine::Scene& s) { quorix::buildKeyScene(s, state); });
    host.registerScene("MenuScene", [](engine::Scene&) {});
    host.registerScene("filemanager", [](engine::Scene&) {});
    EXPECT_TRUE(host.loadScene("key"));
    auto* km = host.scene()->findComponent<KeyMover>();
    km->seedRandom(99);
    // The screen starts with the lamp off, as the light button leaves it.
    VarsINI::isOn = c.light;
    km->tempSlider->setValue(static_cast<float>(c.speed));
    if (c.generator) km->genSlider->setValue(1);
    host.runtime().setFramesWhileSounding(!skipping);
    const double start = host.now(), end = start + c.seconds;
    std::size_t next = 0;
    Sent r;
    while (host.now() < end) {
        const double due = next < c.keys.size() ? start + c.keys[next].at : end;
        if (skipping) host.stepToNextDue(due);
        else host.step();
        Look look = lookOf(*km);
        if (r.changes.empty() || !(look == r.changes.back().look)) r.changes.push_back({host.now(), std::move(look)});
        for (; next < c.keys.size() && host.now() >= start + c.keys[next].at; ++next) {
            if (c.keys[next].down) host.keyDown(c.keys[next].key);
            else host.keyUp(c.keys[next].key);
        }
    }
    r.samples = host.samples();
    r.received = km->TextWindow->text();
    r.frames = host.runtime().time().frameCount();
    VarsINI::resetToDefaults();
    return r;
}

using engine::Key;
const Case kCases[] = {
    {"lesson 10 at the default speed", 10, 5, false, "", true, {}, 20},
    {"lesson 40 fast, lamp on", 40, 9, true, "", true, {}, 15},
    {"free practice slow", 0, 1, false, "", true, {}, 20},
    {"a text with words and a skipped bracket", 0, 6, true, "CQ DE [QRX] 73", true, {}, 30},
    {"keyed by hand, lamp on: dots, a dash, a pause, a dash",
     0,
     6,
     true,
     "",
     false,
     {{0.5, Key::Right, true},
      {0.8123, Key::Right, false},
      {0.9, Key::Left, true},
      {1.2, Key::Left, false},
      {2.5, Key::Left, true},
      {2.61, Key::Left, false}},
     5},
};

TEST(FrameSkipping, SendsAndShowsWhatEveryTickDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Sent all = send(c, false);
        const Sent due = send(c, true);
        ASSERT_FALSE(all.received.empty()) << "nothing was sent";
        SCOPED_TRACE(all.received);
        EXPECT_EQ(due.received, all.received);
        ASSERT_EQ(due.samples.size(), all.samples.size());
        std::size_t firstDiff = all.samples.size();
        for (std::size_t i = 0; i < all.samples.size() && firstDiff == all.samples.size(); ++i)
            if (due.samples[i] != all.samples[i]) firstDiff = i;
        EXPECT_EQ(firstDiff, all.samples.size()) << "samples differ from " << firstDiff / 48000.0 << " s";
        ASSERT_GT(all.changes.size(), 10u);
        for (std::size_t i = 0; i < std::min(all.changes.size(), due.changes.size()); ++i) {
            const Shown& a = all.changes[i];
            const Shown& d = due.changes[i];
            ASSERT_TRUE(a == d) << "change " << i << ": every tick shows lamp " << a.look.lamp << ", paddle "
                                << a.look.paddle << ", code '" << a.look.code << "' at " << a.at
                                << " s; skipping shows lamp " << d.look.lamp << ", paddle " << d.look.paddle
                                << ", code '" << d.look.code << "' at " << d.at << " s";
        }
        EXPECT_EQ(due.changes.size(), all.changes.size());
        EXPECT_LT(due.frames * 4, all.frames) << "hardly any frames were skipped";
    }
}

}  // namespace
