// SPDX-License-Identifier: GPL-3.0-or-later
// The tour runner: what each step does to the pointer and the tip, the waits it returns, repeated
// steps, and the end after the last step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tour/Tour.h"

using namespace quorix;

namespace {

using engine::Vec2;

// The scene held by host owns both objects, so these raw pointers are good only while host lives;
// gtest builds a fresh fixture for each test.
struct TourSteps : ::testing::Test {
    engine::HeadlessHost host;
    engine::SceneObject* pointer = nullptr;
    engine::Text* tip = nullptr;

    void SetUp() override {
        // The builder captures this and fills in pointer and tip when the scene is loaded, so both
        // stay null until loadScene has run.
        host.registerScene("tour", [this](engine::Scene& s) {
            pointer = &s.createObject("pointer");
            tip = &s.createObject("tip").addComponent<engine::Text>();
        });
        ASSERT_TRUE(host.loadScene("tour"));
        // A non-empty start text lets a test tell an untouched tip ("before") from a cleared one
        // ("").
        tip->setText("before");
    }
};

TEST_F(TourSteps, EachCallRunsOneStepAndReturnsItsWaitUntilTheLastStepEndsTheTour) {
    std::string first = "first tip";
    int acts = 0, ends = 0;
    // Turns add up (90, then -45, leaves 45), .to sets the position outright, and .by adds to it
    // on each repeat: y goes 20, 25, 30, 35.
    tour::Tour t(pointer, tip,
                 {
                     {.turn = 90, .to = {{10, 20}}, .tip = tour::show(first), .wait = 1},
                     {.by = {0, 5}, .wait = 0.5, .times = 3},
                     {.turn = -45, .tip = tour::clear(), .act = [&] { ++acts; }, .wait = 2},
                     {.to = {{-1, -2}}, .act = [&] { ++ends; }, .wait = 7},
                 });
    // Tips are read when their step runs.
    first = "changed before the tour ran";

    struct Expected {
        std::optional<double> wait;
        float turn;
        Vec2 at;
        const char* tip;
        int acts, ends;
    };
    // Four steps take six calls, since the second runs three times (1 + 3 + 1 + 1); a seventh call
    // checks that ends stays at 1.
    const Expected calls[] = {
        {1, 90, {10, 20}, "changed before the tour ran", 0, 0},
        {0.5, 90, {10, 25}, "changed before the tour ran", 0, 0},
        {0.5, 90, {10, 30}, "changed before the tour ran", 0, 0},
        {0.5, 90, {10, 35}, "changed before the tour ran", 0, 0},
        {2, 45, {10, 35}, "", 1, 0},
        // The last step's wait is not used: the tour has ended.
        {std::nullopt, 45, {-1, -2}, "", 1, 1},
        // Nothing runs after the end.
        {std::nullopt, 45, {-1, -2}, "", 1, 1},
    };
    int n = 0;
    for (const Expected& e : calls) {
        SCOPED_TRACE("call " + std::to_string(n++));
        // step() comes first because the checks below read the state it leaves.
        EXPECT_EQ(t.step(), e.wait);
        EXPECT_FLOAT_EQ(pointer->localEulerAngles.z, e.turn);
        EXPECT_EQ(pointer->localPosition.xy(), e.at);
        EXPECT_EQ(tip->text(), e.tip);
        EXPECT_EQ(acts, e.acts);
        EXPECT_EQ(ends, e.ends);
    }
}

TEST_F(TourSteps, WithoutAPointerOrATipTheStepsStillActAndWait) {
    int acts = 0;
    const std::string text = "tip";
    tour::Tour t(nullptr, nullptr,
                 {
                     {.turn = 90, .to = {{1, 1}}, .tip = tour::show(text), .act = [&] { ++acts; }, .wait = 3},
                     {.act = [&] { ++acts; }},
                 });
    EXPECT_EQ(t.step(), 3.0);
    // The second step is the last, so its call gives no wait, yet its act still runs and brings
    // acts to 2.
    EXPECT_EQ(t.step(), std::nullopt);
    EXPECT_EQ(acts, 2);
    // The scene's tip was not handed to this tour, so it keeps the text from SetUp.
    EXPECT_EQ(tip->text(), "before");
}

}  // namespace
