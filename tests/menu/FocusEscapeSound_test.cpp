// The small stand-alone components: the camera focus on a pressed or dragged slider and its
// return, Escape to "MainScene" with free mode turned into lesson 1, and the tone-gating test's
// shortening rhythm.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "menu/EscScript.h"
#include "menu/OnSliderPress.h"
#include "menu/OnSliderValueChange.h"
#include "menu/TestSound.h"
#include "state/VarsINI.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A slider at world (100, 50), seen by a camera that starts off it.
constexpr Vec3 kCameraStart{98, 49, -10};
// Differs from the zoomed size of 6, so a size that was not changed or not restored shows up in
// the checks.
constexpr float kCameraSize = 13;

// Filled in while the scene is built. The slider belongs to the scene, so the pointer is good only
// as long as that scene is loaded.
struct FocusScene {
    engine::Slider* slider = nullptr;
};

// Builds the same slider for both components. With onPress the component reacts to the pointer by
// itself; without it, the focus is driven by the slider's change event.
void buildFocusScene(engine::Scene& s, FocusScene& out, bool onPress) {
    s.camera().position = kCameraStart;
    s.camera().orthographicSize = kCameraSize;
    engine::SceneObject& o = s.createObject("slider");
    o.localPosition = {100, 50, 0};
    o.size = {4, 0.8f};
    engine::Slider& slider = o.addComponent<engine::Slider>();
    slider.setMaxValue(10);
    out.slider = &slider;
    if (onPress) {
        o.addComponent<OnSliderPress>().mySlider = &o;
    } else {
        auto& focus = o.addComponent<OnSliderValueChange>();
        focus.mySlider = &o;
        // The component's FocusCamera is connected here by the scene's builder. Capturing it by
        // reference works because it sits on the same object as the slider that holds the
        // connection.
        slider.onValueChanged.connect([&focus](float) { focus.FocusCamera(); });
    }
}

struct Focus : ::testing::Test {
    engine::HeadlessHost host;
    FocusScene scene;

    void load(bool onPress) {
        // The builder runs later, inside loadScene, and writes into the fixture's scene member
        // through this.
        host.registerScene("focus", [this, onPress](engine::Scene& s) { buildFocusScene(s, scene, onPress); });
        ASSERT_TRUE(host.loadScene("focus"));
        host.step();
    }
    const engine::Camera& camera() { return host.scene()->camera(); }
    void expectCamera(Vec3 at, float size) {
        EXPECT_FLOAT_EQ(camera().position.x, at.x);
        EXPECT_FLOAT_EQ(camera().position.y, at.y);
        EXPECT_FLOAT_EQ(camera().position.z, at.z);
        EXPECT_FLOAT_EQ(camera().orthographicSize, size);
    }
};

// The camera goes to the slider's (100, 50) plus (0.3, 0.05) and keeps its own depth of -10.
// Twenty more frames with the finger down must not add the offset again.
TEST_F(Focus, APressZoomsOntoTheSliderWithTheSmallOffsetsUntilTheFingerLifts) {
    load(true);
    // Taken before the press, because the zoom changes where the slider lies on the screen.
    const Vec2 at = host.screenPointOf(scene.slider->object());
    host.pointerDown(at);
    host.step();
    expectCamera({100.3f, 50.05f, kCameraStart.z}, 6);
    host.step(20);
    expectCamera({100.3f, 50.05f, kCameraStart.z}, 6);
    host.pointerUp(at);
    host.step();
    expectCamera(kCameraStart, kCameraSize);
}

// Here the camera lands on (100, 50) without the small offsets that the press component adds.
TEST_F(Focus, ADragKeepsTheCameraExactlyOnTheSliderAndACodeChangeLeavesItAlone) {
    load(false);
    scene.slider->setValue(7);  // no button held
    expectCamera(kCameraStart, kCameraSize);

    const Vec2 at = host.screenPointOf(scene.slider->object());
    // Pressing 40 to the left of the centre moves the value away from the 7 set above.
    host.pointerDown({at.x - 40, at.y});
    host.step();
    expectCamera({100, 50, kCameraStart.z}, 6);
    // The positions are still measured from the point found before the zoom. Each move drags the
    // value along, and the camera must stay put through all three.
    for (float dx : {-20.0f, 10.0f, 30.0f}) {
        host.pointerMove({at.x + dx, at.y});
        host.step();
        expectCamera({100, 50, kCameraStart.z}, 6);
    }
    host.pointerUp({at.x + 30, at.y});
    host.step();
    expectCamera(kCameraStart, kCameraSize);
}

TEST(EscScriptTest, EscapeLeadsToMainSceneAndFreeModeBecomesLessonOne) {
    struct Case {
        std::int32_t idLesson, expected;
    };
    // Lesson 1 has idLesson 2, since the ids run one above the lesson number. Free mode, 0,
    // therefore becomes 2, while 17 and 2 are kept.
    for (const Case c : {Case{0, 2}, Case{17, 17}, Case{2, 2}}) {
        SCOPED_TRACE("idLesson " + std::to_string(c.idLesson));
        VarsINI::resetToDefaults();
        VarsINI::idLesson = c.idLesson;
        engine::HeadlessHost host;
        host.registerScene("screen", [](engine::Scene& s) { s.createObject("esc").addComponent<EscScript>(); });
        host.registerScene("MainScene", [](engine::Scene&) {});
        ASSERT_TRUE(host.loadScene("screen"));
        host.step(10);
        EXPECT_EQ(host.scene()->name(), "screen") << "nothing happens without Escape";
        EXPECT_EQ(VarsINI::idLesson, c.idLesson);
        host.keyDown(engine::Key::Escape);
        host.step();
        EXPECT_EQ(host.scene()->name(), "MainScene");
        EXPECT_EQ(VarsINI::idLesson, c.expected);
    }
    // The lesson is static state, so it is put back for the tests that follow in this process.
    VarsINI::resetToDefaults();
}

TEST(TestSoundTest, TheGatingPeriodShortensByTenAfterEachOnPeriodDownToTwenty) {
    engine::HeadlessHost host;
    engine::AudioSource* source = nullptr;
    TestSound* gate = nullptr;
    host.registerScene("check", [&](engine::Scene& s) {
        engine::SceneObject& o = s.createObject("check");
        source = &o.addComponent<engine::AudioSource>();
        source->setClip(s.runtime().tones().get("t1596"));
        gate = &o.addComponent<TestSound>();
        gate->audioS = source;
    });
    ASSERT_TRUE(host.loadScene("check"));
    source->play();
    ASSERT_FALSE(source->mute());

    struct Frame {
        int blocksMs;
        bool mutedDuring;
    };
    // Each length comes twice, first muted and then audible, and drops by 10 only after the
    // audible one: 800, 800, 790, 790 and so on.
    const Frame expected[] = {{800, true}, {800, false}, {790, true}, {790, false}, {780, true}, {780, false}};
    for (const Frame& f : expected) {
        const double before = host.now();
        // A single frame blocks for a whole period, so the host's clock moves by that period
        // within one step.
        host.step();
        EXPECT_NEAR((host.now() - before) * 1000, f.blocksMs, 1e-6);
        EXPECT_EQ(source->mute(), f.mutedDuring);
    }
    // 78 shortenings from 800 ms reach 20 ms; from there on every period is 20 ms.
    host.step(2 * 78);
    // The six frames above and these 156 make 81 audible periods, three more than the 78 needed to
    // come down from 800. The period must therefore have stopped at its lower limit.
    EXPECT_EQ(gate->period(), TestSound::kLastPause);
    for (int i = 0; i < 6; ++i) {
        const double before = host.now();
        host.step();
        EXPECT_NEAR((host.now() - before) * 1000, 20, 1e-6);
    }
}

}  // namespace
