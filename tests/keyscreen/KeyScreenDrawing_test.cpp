// SPDX-License-Identifier: GPL-3.0-or-later
// The real key screen as the live loop runs it (frames only where something is due): after every
// frame, a draw list that would differ from the one last built must read as changed (the lamp,
// the paddle, the code display, the received text, the tour's pointer and captions, sliders
// moved by keys), and frames that changed nothing drawn must read as unchanged, so that their
// renders build no list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawState.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"
#include "state/AppState.h"
#include "state/VarsINI.h"

using namespace quorix;

namespace {

struct KeyPress {
    double at;
    engine::Key key;
    bool down;
};

struct Case {
    const char* name;
    int lesson;  // 0: free practice
    bool tour;
    bool light;
    bool generator;
    std::vector<KeyPress> keys;
    double seconds;
};

const Case kCases[] = {
    {"lesson 10 sending, tour on", 10, true, false, true, {}, 25},
    {"lesson 40 sending, lamp on", 40, false, true, true, {}, 15},
    {"keyed by hand, lamp on, keys on the focus ring",
     0,
     false,
     true,
     false,
     {{0.5, engine::Key::Right, true},
      {0.9, engine::Key::Right, false},
      {1.2, engine::Key::Left, true},
      {1.6, engine::Key::Left, false},
      {2.0, engine::Key::Tab, true},
      {2.05, engine::Key::Tab, false},
      {2.5, engine::Key::Tab, true},
      {2.55, engine::Key::Tab, false},
      {3.0, engine::Key::Up, true},
      {3.05, engine::Key::Up, false}},
     6},
};

TEST(KeyScreenDrawing, EveryFrameThatChangesThePictureReadsAsChanged) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = c.tour ? 1 : 0;
        VarsINI::idLesson = c.lesson ? c.lesson + 1 : 0;
        quorix::AppState app;  // outlives the host
        engine::HeadlessHost host;
        host.registerScene("key", [&app](engine::Scene& s) { quorix::buildKeyScene(s, app); });
        host.registerScene("MenuScene", [](engine::Scene&) {});
        host.registerScene("filemanager", [](engine::Scene&) {});
        ASSERT_TRUE(host.loadScene("key"));
        auto* km = host.scene()->findComponent<KeyMover>();
        km->seedRandom(7);
        VarsINI::isOn = c.light;
        if (c.generator) km->genSlider->setValue(1);
        host.runtime().setFramesWhileSounding(false);

        engine::FixedTextMetrics identity;  // what the reads are keyed by; the host measures
        engine::DrawState state;
        state.read(*host.scene(), host.runtime().viewport(), identity);
        engine::DrawList kept = host.drawList();
        state.keep();
        const double start = host.now(), end = start + c.seconds;
        std::size_t next = 0;
        int frames = 0, unchanged = 0, differing = 0;
        while (host.now() < end) {
            host.stepToNextDue(next < c.keys.size() ? start + c.keys[next].at : end);
            for (; next < c.keys.size() && host.now() >= start + c.keys[next].at; ++next) {
                if (c.keys[next].down) host.keyDown(c.keys[next].key);
                else host.keyUp(c.keys[next].key);
            }
            const bool changed = state.read(*host.scene(), host.runtime().viewport(), identity);
            engine::DrawList list = host.drawList();
            ++frames;
            if (list != kept) {
                ++differing;
                ASSERT_TRUE(changed) << "at " << host.now() - start << " s the picture changed unseen";
            }
            if (changed) {
                state.keep();
                kept = std::move(list);
            } else {
                ++unchanged;
            }
        }
        EXPECT_GT(differing, 10) << "the screen hardly changed: the case shows nothing";
        EXPECT_GT(unchanged, frames / 5) << "frames that changed nothing drawn were read as changed";
        VarsINI::resetToDefaults();
    }
}

}  // namespace
