// SPDX-License-Identifier: GPL-3.0-or-later
// The about screen's small components: Escape to "MainScene" with free mode turned into lesson 1,
// and the tone-gating test's shortening rhythm; the screen names the program's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "about/EscScript.h"
#include "about/TestSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "scenes/MainScene.h"
#include "state/VarsINI.h"
#include "texts/Language.h"

using namespace quorix;

namespace {

TEST(EscScriptTest, EscapeLeadsToMainSceneAndFreeModeBecomesLessonOne) {
    struct Case {
        std::int32_t idLesson, expected;
    };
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
    const Frame expected[] = {{800, true}, {800, false}, {790, true}, {790, false}, {780, true}, {780, false}};
    for (const Frame& f : expected) {
        const double before = host.now();
        host.step();
        EXPECT_NEAR((host.now() - before) * 1000, f.blocksMs, 1e-6);
        EXPECT_EQ(source->mute(), f.mutedDuring);
    }
    // 78 shortenings from 800 ms reach 20 ms; from there on every period is 20 ms.
    host.step(2 * 78);
    EXPECT_EQ(gate->period(), TestSound::kLastPause);
    for (int i = 0; i < 6; ++i) {
        const double before = host.now();
        host.step();
        EXPECT_NEAR((host.now() - before) * 1000, 20, 1e-6);
    }
}

TEST(AboutScreen, NamesTheVersionInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(std::string(language.name));
        VarsINI::resetToDefaults();
        engine::HeadlessOptions o;
        o.language = language.platformNumber;
        engine::HeadlessHost host(std::move(o));
        host.registerScene("MainScene", buildMainScene);
        ASSERT_TRUE(host.loadScene("MainScene"));
        host.step();
        engine::SceneObject* version = host.scene()->find("Version");
        ASSERT_NE(version, nullptr);
        const std::string text = version->getComponent<engine::Text>()->text();
        EXPECT_TRUE(version->activeInHierarchy());
        EXPECT_EQ(text.find("{version}"), std::string::npos) << text;
        // A version number such as 0.1.0 at the end of the line.
        const std::size_t space = text.rfind(' ');
        ASSERT_NE(space, std::string::npos) << text;
        const std::string number = text.substr(space + 1);
        EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << text;
        EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << text;
    }
}

}  // namespace
