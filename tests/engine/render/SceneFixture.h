// SPDX-License-Identifier: GPL-3.0-or-later
// A scene to draw, on a runtime built from the engine alone (simulated clock, no audio device).
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/SimClock.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct SceneFixture : ::testing::Test {
    SimClock clock;
    Mixer mixer;
    HeadlessPlatform platform;
    Preferences preferences{"/nonexistent/quorix-render-test/preferences.ini"};
    NullAdvertising advertising;
    ToneBank tones;
    Runtime runtime{RuntimeServices{clock, mixer, platform, preferences, advertising, tones},
                    std::make_unique<UiSystem>()};
    FixedTextMetrics metrics;
    Scene* scene = nullptr;

    void SetUp() override {
        runtime.registerScene("test", [](Scene&) {});
        ASSERT_TRUE(runtime.loadSceneNow("test"));
        scene = runtime.scene();
    }

    SceneObject& object(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject(name, parent);
        o.localPosition = {pos.x, pos.y, 0};
        o.size = size;
        return o;
    }

    DrawList draw(Viewport v) { return buildDrawList(*scene, v, metrics); }
};

}  // namespace engine
