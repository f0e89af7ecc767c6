// SPDX-License-Identifier: GPL-3.0-or-later
// The whole application through the headless backend, on the scenes the binary registers: the
// menu, lesson 3, the generator on the key screen, Escape back to the menu with an interstitial,
// the options page, the demonstration switched off, and after a restart on the same data folder
// no demonstration. Also the way to the about screen and its sound check, and back.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/input/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "keyscreen/KeyMover.h"
#include "menu/MenuFixture.h"
#include "about/TestSound.h"

// test_menu links the app library, not the CLI library that holds the scene list; the list is
// compiled in here so that the flow runs on exactly the scenes the binary registers.
#include "app/AppScenes.h"
#include "state/AppState.h"

using namespace quorix;

namespace menutest {
namespace {

using engine::Key;

struct AppFlow : ::testing::Test {
    std::string folder;
    std::unique_ptr<quorix::AppState> state;  // outlives the host
    std::unique_ptr<engine::HeadlessHost> host;
    RecordingAds* ads = nullptr;

    void SetUp() override {
        VarsINI::resetToDefaults();
        char pattern[] = "/tmp/quorix-flow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        host.reset();
        VarsINI::resetToDefaults();
        std::filesystem::remove_all(folder);
    }

    // A new process of the application on the shared data folder.
    void launch() {
        host.reset();
        VarsINI::resetToDefaults();
        state = std::make_unique<quorix::AppState>();
        auto recorder = std::make_unique<RecordingAds>();
        ads = recorder.get();
        host = std::make_unique<engine::HeadlessHost>(options(10, folder, std::move(recorder)));
        quorix::registerAppScenes(host->runtime(), *state);
        ASSERT_TRUE(host->loadScene(quorix::firstSceneName()));
        host->step();
    }
    std::string sceneName() const { return host->scene()->name(); }
    bool shown(const std::string& name) { return object(*host, name).activeSelf(); }
    int tonesPlayed() const {
        int n = 0;
        for (const auto& e : host->mixer().log()) n += e.kind == engine::Mixer::LogEntry::Kind::Play;
        return n;
    }
};

TEST_F(AppFlow, LessonGeneratorEscapeInterstitialOptionsSwitchOffRestart) {
    launch();
    ASSERT_EQ(sceneName(), "MenuScene");
    EXPECT_TRUE(shown("TipObj")) << "the demonstration runs on a fresh install";

    press(*host, "NextButton");
    press(*host, "NextButton");
    EXPECT_EQ(host->scene()->findComponent<MenuScr>()->btLessonText->text(), "Lesson 3 from 55");
    press(*host, "LessonButton");
    ASSERT_EQ(sceneName(), "key");
    EXPECT_EQ(VarsINI::idLesson, 4);

    KeyMover* km = host->scene()->findComponent<KeyMover>();
    ASSERT_NE(km, nullptr);
    km->seedRandom(3);  // the same characters on every run
    host->step(10);
    const int before = tonesPlayed();
    km->genSlider->setValue(1);
    host->advance(4);
    EXPECT_GT(tonesPlayed(), before) << "the generator sends";

    host->keyDown(Key::Escape);
    const double left = host->now();
    host->step();
    ASSERT_EQ(sceneName(), "MenuScene");
    EXPECT_GE(host->now() - left, 2.0);
    EXPECT_FALSE(VarsINI::showInterstitial);
    EXPECT_EQ(VarsINI::idLesson, 4) << "lesson mode keeps its lesson";
    EXPECT_EQ(host->scene()->findComponent<MenuScr>()->btLessonText->text(), "Lesson 3 from 55");
    host->step();
    EXPECT_TRUE(shown("Interstitial"));
    host->keyUp(Key::Escape);
    press(*host, "CloseAd");
    EXPECT_FALSE(shown("Interstitial"));

    press(*host, "OptionsButton");
    ASSERT_TRUE(shown("options"));
    press(*host, "AnimRowToggle");
    EXPECT_EQ(VarsINI::setanimate, 0);
    host->step();
    EXPECT_FALSE(shown("TipObj"));

    launch();
    ASSERT_EQ(sceneName(), "MenuScene");
    EXPECT_EQ(VarsINI::setanimate, 0) << "the switch outlives the process";
    EXPECT_FALSE(shown("TipObj"));
    EXPECT_EQ(ads->count("loadInterstitial"), 0) << "a new process owes no interstitial";
    host->advance(MenuScr::kExampleSeconds + 5);
    EXPECT_EQ(sceneName(), "MenuScene") << "no demonstration leads on to the key screen";
    press(*host, "OptionsButton");
    EXPECT_FALSE(widget<engine::Toggle>(*host, "AnimRowToggle").isOn());
}

TEST_F(AppFlow, TheAboutScreenRunsTheSoundCheckOnlyWhenAskedAndLeadsBack) {
    launch();
    press(*host, "OptionsButton");
    press(*host, "AboutButton");
    ASSERT_EQ(sceneName(), "MainScene");
    auto* gate = host->scene()->findComponent<TestSound>();
    ASSERT_NE(gate, nullptr);
    // Nothing sounds and nothing blocks until the user starts the check.
    double before = host->now();
    host->step(5);
    EXPECT_LT(host->now() - before, 0.1);
    EXPECT_FALSE(shown("SoundCheckRunning"));

    before = host->now();
    press(*host, "StartCheck");  // the check starts and blocks in the frame of the press
    host->step(2);
    EXPECT_NEAR(host->now() - before, 0.8 + 0.8 + 0.79, 0.005) << "the check's periods";
    EXPECT_GT(tonesPlayed(), 0);

    // Escape ends the check and shows the screen afresh; held on, it does not go on to the menu.
    host->keyDown(Key::Escape);
    host->step(2);
    ASSERT_EQ(sceneName(), "MainScene");
    EXPECT_FALSE(shown("SoundCheckRunning"));
    host->step(20);
    EXPECT_EQ(sceneName(), "MainScene");
    host->keyUp(Key::Escape);
    host->step();
    host->keyDown(Key::Escape);
    host->step();
    EXPECT_EQ(sceneName(), "MenuScene");
    host->keyUp(Key::Escape);

    press(*host, "OptionsButton");
    press(*host, "AboutButton");
    press(*host, "StartCheck");
    host->step(2);
    press(*host, "StopCheck");
    ASSERT_EQ(sceneName(), "MainScene");
    EXPECT_FALSE(shown("SoundCheckRunning"));
    press(*host, "MenuButton");
    EXPECT_EQ(sceneName(), "MenuScene");
}

}  // namespace
}  // namespace menutest
