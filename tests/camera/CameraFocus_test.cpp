// SPDX-License-Identifier: GPL-3.0-or-later
// The camera focus components: the zoom onto a pressed or dragged slider and its return.
#include <gtest/gtest.h>

#include "camera/OnSliderPress.h"
#include "camera/OnSliderValueChange.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

using namespace quorix;

namespace {

using engine::Vec2;
using engine::Vec3;

// A slider at world (100, 50), seen by a camera that starts off it.
constexpr Vec3 kCameraStart{98, 49, -10};
constexpr float kCameraSize = 13;

struct FocusScene {
    engine::Slider* slider = nullptr;
};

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
        slider.onValueChanged.connect([&focus](float) { focus.FocusCamera(); });
    }
}

struct Focus : ::testing::Test {
    engine::HeadlessHost host;
    FocusScene scene;

    void load(bool onPress) {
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

TEST_F(Focus, APressZoomsOntoTheSliderWithTheSmallOffsetsUntilTheFingerLifts) {
    load(true);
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

TEST_F(Focus, ADragKeepsTheCameraExactlyOnTheSliderAndACodeChangeLeavesItAlone) {
    load(false);
    scene.slider->setValue(7);  // no button held
    expectCamera(kCameraStart, kCameraSize);

    const Vec2 at = host.screenPointOf(scene.slider->object());
    host.pointerDown({at.x - 40, at.y});
    host.step();
    expectCamera({100, 50, kCameraStart.z}, 6);
    for (float dx : {-20.0f, 10.0f, 30.0f}) {
        host.pointerMove({at.x + dx, at.y});
        host.step();
        expectCamera({100, 50, kCameraStart.z}, 6);
    }
    host.pointerUp({at.x + 30, at.y});
    host.step();
    expectCamera(kCameraStart, kCameraSize);
}

}  // namespace
