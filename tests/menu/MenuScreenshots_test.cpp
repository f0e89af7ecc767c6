// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the menu for a person to look at: both pages in English, Russian, Chinese,
// Japanese and Bulgarian, and the demonstration at each of its tips. Saved only when
// QUORIX_SCREENSHOT_DIR names a folder.
#include <cstdio>

#include "menu/MenuFixture.h"
#include "camera/OnSliderPress.h"
#include "scenes/KeyScene.h"
#include "scenes/MainScene.h"

using namespace quorix;

namespace menutest {
namespace {

struct Language {
    const char* name;
    int number;
};
constexpr Language kLanguages[] = {{"en", 10}, {"ru", 30}, {"zh", 40}, {"ja", 22}, {"bg", 4}};

struct MenuScreenshots : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        if (!std::getenv("QUORIX_SCREENSHOT_DIR")) GTEST_SKIP() << "QUORIX_SCREENSHOT_DIR is not set";
    }
};

TEST_F(MenuScreenshots, BothPagesInFiveLanguages) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        makeHost(lang.number);
        host->preferences().setInt("setAnimate", 0);
        startMenu();
        host->step();
        shoot(*host, std::string("menu_") + lang.name);
        press(*host, "OptionsButton");
        host->step();
        shoot(*host, std::string("options_") + lang.name);
        press(*host, "BandKeyButton");
        host->step();
        shoot(*host, std::string("bandkey_") + lang.name);
        host.reset();
    }
}

TEST_F(MenuScreenshots, TheLastLessonShowsAllFiftyFiveSymbols) {
    VarsINI::setanimate = 0;
    VarsINI::idLesson = 56;
    makeHost(10);
    host->preferences().setInt("setAnimate", 0);
    startMenu();
    host->step();
    shoot(*host, "menu_en_lesson55");
}

TEST_F(MenuScreenshots, TheDemonstrationAtEachTip) {
    makeHost(10);
    MenuScr& scr = startMenu();
    (void)scr;
    // Each step's start, seconds after the start-up: the moments a tip appears.
    const double tipAt[] = {2, 12, 20, 29, 37, 46, 54, 63, 71, 79, 87};
    double now = 0;
    int n = 0;
    for (double t : tipAt) {
        host->advance(t + 0.5 - now);
        now = t + 0.5;
        char name[32];
        std::snprintf(name, sizeof name, "demo_%02d", ++n);
        shoot(*host, name);
    }
}

TEST_F(MenuScreenshots, InterstitialAndAboutScreen) {
    makeHost(10);
    host->registerScene("MainScene", quorix::buildMainScene);
    VarsINI::setanimate = 0;
    host->preferences().setInt("setAnimate", 0);
    VarsINI::showInterstitial = true;
    startMenu();
    host->step();
    shoot(*host, "interstitial_en");
    host->runtime().loadScene("MainScene");
    host->step(2);
    shoot(*host, "about_en");
    press(*host, "StartCheck");
    host->step(3);
    shoot(*host, "about_check_running_en");
}

// What the key screen's range sliders would look like with OnSliderPress on them (the key screen
// does not carry it yet): the camera zoomed while a finger is down on the range end.
TEST_F(MenuScreenshots, TheKeyScreensRangeSliderZoomedUnderAFinger) {
    makeHost(10);
    VarsINI::setanimate = 0;
    host->registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
    ASSERT_TRUE(host->loadScene("key"));
    for (const char* name : {"bandSliderStart", "bandSlider"}) {
        engine::SceneObject& o = object(*host, name);
        o.addComponent<OnSliderPress>().mySlider = &o;
    }
    host->step();
    const engine::SceneObject& end = object(*host, "bandSlider");
    const engine::Rect r = end.localRect();
    const Vec2 at = host->worldToScreen(end.localToWorld().apply({0, r.y + r.h * 0.7f}));
    host->pointerDown(at);
    host->step();
    shoot(*host, "key_range_zoomed");
    host->pointerUp(at);
    host->step();
    shoot(*host, "key_range_released");
}

}  // namespace
}  // namespace menutest
