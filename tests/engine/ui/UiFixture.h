// SPDX-License-Identifier: GPL-3.0-or-later
// A headless scene for widget tests: the camera shows one world unit per pixel (540 x 1170
// viewport, origin at its centre), and helpers send pointer and key input in world units.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct UiFixture : ::testing::Test {
    HeadlessHost host;
    Scene* scene = nullptr;

    void SetUp() override {
        host.registerScene("ui", [](Scene& s) { s.camera().orthographicSize = 585; });
        ASSERT_TRUE(host.loadScene("ui"));
        scene = host.scene();
    }

    SceneObject& object(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject(name, parent);
        o.localPosition = {pos.x, pos.y, 0};
        o.size = size;
        return o;
    }

    Vec2 px(Vec2 world) const { return host.worldToScreen(world); }
    void press(Vec2 w) {
        host.pointerDown(px(w));
        host.step();
    }
    void move(Vec2 w) {
        host.pointerMove(px(w));
        host.step();
    }
    void release(Vec2 w) {
        host.pointerUp(px(w));
        host.step();
    }
    // Press and release in the same frame.
    void click(Vec2 w) {
        host.click(px(w));
        host.step();
    }
    void key(Key k, unsigned mods = ModNone) {
        host.keyDown(k, mods);
        host.keyUp(k);
        host.step();
    }
    void type(const std::string& s) {
        host.typeText(s);
        host.step();
    }
    void send(InputEvent::Type type, const std::string& text = {}, Vec2 delta = {}) {
        InputEvent e;
        e.type = type;
        e.text = text;
        e.delta = delta;
        host.runtime().queueInput(e);
        host.step();
    }
};

}  // namespace engine
