// SPDX-License-Identifier: GPL-3.0-or-later
// Frame order, scene loading, component lifecycle, step routines and blocking waits, driven
// through the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Records its lifecycle calls into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void awake() override { journal_.push_back(name_ + ".awake"); }
    void start() override { journal_.push_back(name_ + ".start"); }
    void update() override {
        journal_.push_back(name_ + ".update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

struct RuntimeTest : ::testing::Test {
    HeadlessHost host;
    std::vector<std::string> journal;
    Recorder* first = nullptr;
    Recorder* second = nullptr;

    void SetUp() override {
        host.registerScene("one", [this](Scene& s) {
            first = &s.createObject("a").addComponent<Recorder>(journal, "one.A");
            second = &s.createObject("b").addComponent<Recorder>(journal, "one.B");
        });
        host.registerScene("two", [this](Scene& s) {
            s.createObject("c").addComponent<Recorder>(journal, "two.C");
            s.createObject("d").addComponent<Recorder>(journal, "two.D");
        });
    }
};

TEST_F(RuntimeTest, StartUpsRunInCreationOrderBeforeTheFirstUpdate) {
    ASSERT_TRUE(host.loadScene("one"));
    host.step();
    const std::vector<std::string> expected{"one.A.awake", "one.B.awake",  "one.A.start",
                                            "one.B.start", "one.A.update", "one.B.update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(RuntimeTest, LoadTakesEffectAtTheEndOfTheFrameAndTheOldSceneGetsNoFurtherCalls) {
    ASSERT_TRUE(host.loadScene("one"));
    host.step();
    journal.clear();
    first->onUpdate = [this] { host.runtime().loadScene("two"); };
    host.step();
    // B still updates in the frame that asked; then two is built and started.
    const std::vector<std::string> expected{"one.A.update", "one.B.update", "two.C.awake",
                                            "two.D.awake",  "two.C.start",  "two.D.start"};
    EXPECT_EQ(journal, expected);
    journal.clear();
    host.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"two.C.update", "two.D.update"}));
    EXPECT_EQ(host.scene()->name(), "two");
}

TEST_F(RuntimeTest, UnknownSceneChangesNothing) {
    ASSERT_TRUE(host.loadScene("one"));
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    host.runtime().loadScene("filemanager");
    host.step();
    setLogSink({});
    EXPECT_EQ(host.scene()->name(), "one");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("filemanager"), std::string::npos);
    EXPECT_FALSE(host.loadScene("nowhere"));
    EXPECT_EQ(host.scene()->name(), "one");
}

TEST_F(RuntimeTest, HiddenObjectsAndDisabledComponentsGetNoUpdatesAndStartWhenShown) {
    ASSERT_TRUE(host.loadScene("one"));
    journal.clear();
    first->object().setActive(false);
    second->setEnabled(false);
    host.step();
    EXPECT_TRUE(journal.empty());
    first->object().setActive(true);
    host.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"one.A.update"}));
}

TEST_F(RuntimeTest, ComponentOnHiddenObjectStartsWhenFirstShown) {
    host.registerScene("late", [this](Scene& s) {
        auto& o = s.createObject("hidden");
        o.setActive(false);
        o.addComponent<Recorder>(journal, "late.H");
    });
    ASSERT_TRUE(host.loadScene("late"));
    host.step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.H.awake"}));
    host.scene()->find("hidden")->setActive(true);
    host.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.H.awake", "late.H.start", "late.H.update"}));
}

TEST_F(RuntimeTest, ClocksHoldStillDuringAFrameAcrossABlockingWait) {
    ASSERT_TRUE(host.loadScene("one"));
    host.advance(0.0105);
    double before = -1, after = -1, audioAfter = -1, realBefore = -1, realAfter = -1;
    first->onUpdate = [&] {
        Runtime& rt = host.runtime();
        before = rt.time().fixedTime();
        realBefore = rt.time().realtime();
        rt.blockMainThread(250);
        after = rt.time().fixedTime();
        realAfter = rt.time().realtime();
        audioAfter = rt.audioTime();
        first->onUpdate = nullptr;
    };
    host.step();
    EXPECT_DOUBLE_EQ(before, after);
    EXPECT_NEAR(realAfter - realBefore, 0.25, 1e-9);
    EXPECT_NEAR(audioAfter - host.runtime().time().time(), 0.25, 1e-9);
    // The next frame sees the time that passed.
    host.step();
    EXPECT_GE(host.runtime().time().time(), after + 0.25 - 1e-9);
}

TEST_F(RuntimeTest, FixedStepClockIsTruncatedToWholeSteps) {
    host.runtime().time().setFixedStep(0.001);
    ASSERT_TRUE(host.loadScene("one"));
    host.runtime().frame(1.23456);
    EXPECT_NEAR(host.runtime().time().fixedTime(), 1.234, 1e-12);
    EXPECT_DOUBLE_EQ(host.runtime().time().time(), 1.23456);
}

TEST_F(RuntimeTest, RoutineStepZeroRunsAtOnceAndLaterStepsAfterTheirWaits) {
    ASSERT_TRUE(host.loadScene("one"));
    std::vector<double> stepTimes;
    const std::vector<double> waits{0.5, 0.0, 1.25};
    first->startRoutine(makeRoutine([&](int n) -> std::optional<double> {
        stepTimes.push_back(host.runtime().time().realtime());
        if (n < static_cast<int>(waits.size())) return waits[static_cast<std::size_t>(n)];
        return std::nullopt;
    }));
    ASSERT_EQ(stepTimes.size(), 1u);  // step 0 at once, before any frame
    host.advance(3.0);
    ASSERT_EQ(stepTimes.size(), 4u);
    // Each later step runs in the first frame at or after its wait; a zero wait lasts one frame.
    EXPECT_NEAR(stepTimes[1] - stepTimes[0], 0.5, 0.0011);
    EXPECT_GE(stepTimes[1] - stepTimes[0], 0.5 - 1e-9);
    EXPECT_NEAR(stepTimes[2] - stepTimes[1], 0.001, 1e-6);
    EXPECT_NEAR(stepTimes[3] - stepTimes[2], 1.25, 0.0011);
}

TEST_F(RuntimeTest, StoppingAComponentsRoutinesEndsThemForGood) {
    ASSERT_TRUE(host.loadScene("one"));
    int steps = 0, otherSteps = 0;
    first->startRoutine(makeRoutine([&](int) -> std::optional<double> {
        ++steps;
        return 0.1;
    }));
    second->startRoutine(makeRoutine([&](int) -> std::optional<double> {
        ++otherSteps;
        return 0.1;
    }));
    host.advance(0.25);
    const int seen = steps;
    first->stopAllRoutines();
    host.advance(1.0);
    EXPECT_EQ(steps, seen);
    EXPECT_GT(otherSteps, seen);  // only the owner's routines end
    // A routine that stops its own component's routines from inside a step ends too.
    int selfSteps = 0;
    first->startRoutine(makeRoutine([&](int n) -> std::optional<double> {
        ++selfSteps;
        if (n == 1) first->stopAllRoutines();
        return 0.1;
    }));
    host.advance(1.0);
    EXPECT_EQ(selfSteps, 2);
}

TEST_F(RuntimeTest, RoutinesEndWithTheirScene) {
    ASSERT_TRUE(host.loadScene("one"));
    int steps = 0;
    first->startRoutine(makeRoutine([&](int) -> std::optional<double> {
        ++steps;
        return 0.01;
    }));
    host.runtime().loadScene("two");
    host.step();
    const int seen = steps;
    host.advance(0.5);
    EXPECT_EQ(steps, seen);
}

TEST(InputTest, HeldStateIsSampledPerFrameAndATapInsideOneBatchCountsOnce) {
    HeadlessHost host;
    host.registerScene("s", [](Scene&) {});
    ASSERT_TRUE(host.loadScene("s"));
    Input& in = host.runtime().input();
    host.keyDown(Key::Right);
    host.step();
    EXPECT_TRUE(in.held(Key::Right));
    host.step();
    EXPECT_TRUE(in.held(Key::Right));  // still held in later frames
    host.keyUp(Key::Right);
    host.step();
    EXPECT_FALSE(in.held(Key::Right));
    host.pointerDown({10, 20});
    host.pointerUp({10, 20});
    host.step();
    EXPECT_TRUE(in.held(Key::MousePrimary));
    EXPECT_EQ(in.pointer(), (Vec2{10, 20}));
    host.step();
    EXPECT_FALSE(in.held(Key::MousePrimary));
}

TEST(CameraTest, ScreenAndWorldMapBothWaysThroughPositionAndSize) {
    Camera cam;
    cam.orthographicSize = 13;
    const Viewport vp{600, 1300};  // 50 px per world unit
    EXPECT_EQ(cam.worldToScreen({0, 0}, vp), (Vec2{300, 650}));
    EXPECT_EQ(cam.worldToScreen({1, 1}, vp), (Vec2{350, 600}));
    cam.position = {2, -3, -10};
    cam.orthographicSize = 6.5f;  // zoomed in twice
    const Vec2 w{2.5f, -2.0f};
    const Vec2 s = cam.worldToScreen(w, vp);
    EXPECT_NEAR(s.x, 300 + 0.5f * 100, 1e-3);
    EXPECT_NEAR(s.y, 650 - 1.0f * 100, 1e-3);
    const Vec2 back = cam.screenToWorld(s, vp);
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
}

TEST(SceneObjectTest, WorldTransformFollowsParentsRotationAndScale) {
    HeadlessHost host;
    SceneObject* child = nullptr;
    host.registerScene("s", [&](Scene& s) {
        auto& root = s.createObject("canvas");
        root.localScale = {0.01f, 0.01f};
        auto& holder = s.createObject("holder", &root);
        holder.localPosition = {0, -1100, 0};
        holder.localEulerAngles.z = 90;
        child = &s.createObject("paddle", &holder);
        child->localPosition = {100, 0, 0};
        child->size = {200, 50};
    });
    ASSERT_TRUE(host.loadScene("s"));
    const Vec3 p = child->worldPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4);
    EXPECT_NEAR(p.y, -10.0f, 1e-4);
    // Rotated by the holder: the 200-wide rectangle now stands upright.
    EXPECT_TRUE(child->hitTest({0.2f, -10.9f}));
    EXPECT_FALSE(child->hitTest({0.5f, -10.0f}));
    EXPECT_EQ(host.scene()->find("paddle"), child);
}

}  // namespace
