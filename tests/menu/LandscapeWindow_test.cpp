// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures for a person to look at (with QUORIX_SCREENSHOT_DIR set): the real window on SDL's
// offscreen driver, portrait and landscape, on the menu and the key screen, with the keyboard's
// focus ring after a few Tabs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppScenes.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlHost.h"
#include "menu/HouseAds.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

TEST(LandscapeWindow, ScreensInPortraitAndLandscapeWithTheFocusRing) {
    const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "QUORIX_SCREENSHOT_DIR is not set";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const struct {
        const char* scene;
        int width, height, tabs;
    } shots[] = {{"MenuScene", 1000, 560, 0}, {"key", 1000, 560, 0}, {"key", 1000, 560, 4}, {"key", 450, 975, 2}};
    for (const auto& s : shots) {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        const std::string prefsPath = std::string(dir) + "/window-prefs.ini";
        std::filesystem::remove(prefsPath);
        {
            engine::Preferences prefs(prefsPath);
            prefs.setInt("setAnimate", 0);
            prefs.setInt("windowX", 0);
            prefs.setInt("windowY", 0);
            prefs.setInt("windowWidth", s.width);
            prefs.setInt("windowHeight", s.height);
        }
        engine::SdlOptions o;
        o.preferencesPath = prefsPath;
        o.quitAfter = 0.6;
        o.makeAdvertising = [] { return std::make_unique<quorix::HouseAds>(); };
        int frames = 0;
        o.afterFrame = [&](double) {
            if (++frames != 200) return;
            for (int i = 0; i < s.tabs; ++i)
                for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                    SDL_Event e{};
                    e.type = type;
                    e.key.keysym.sym = SDLK_TAB;
                    SDL_PushEvent(&e);
                }
        };
        quorix::AppState state;  // outlives the host
        engine::SdlHost host(o);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        quorix::registerAppScenes(host.runtime(), state);
        EXPECT_EQ(host.run(s.scene), 0);
        const std::string name = std::string(dir) + "/window-" + s.scene + "-" + std::to_string(s.width) + "x" +
                                 std::to_string(s.height) + "-tab" + std::to_string(s.tabs) + ".png";
        EXPECT_TRUE(host.saveScreenshot(name, error)) << error;
    }
    VarsINI::resetToDefaults();
}

}  // namespace
