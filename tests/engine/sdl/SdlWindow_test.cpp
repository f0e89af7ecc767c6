// SPDX-License-Identifier: GPL-3.0-or-later
// The live window on SDL's offscreen driver: it opens at the size and place remembered from the
// last run and keeps the windowed ones across F11, and beside a portrait screen in a landscape
// window it shows the screen's own background.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr Color kBackground{10, 120, 40, 255};

class SdlWindowTest : public sdltest::SdlHostFixture {
protected:
    // Runs an empty scene in the screen's own colour, doing `onFirstFrame` once; returns the
    // picture presented last.
    sdltest::Picture run(const std::function<void()>& onFirstFrame = {}) {
        SdlOptions o = options();
        bool done = false;
        o.afterFrame = [&](double) {
            if (done || !onFirstFrame) return;
            done = true;
            onFirstFrame();
        };
        auto host = openHost(std::move(o));
        if (!host) return {};
        host->runtime().registerScene("plain", [](Scene& s) { s.camera().background = kBackground; });
        EXPECT_EQ(host->run("plain"), 0);
        const std::string path = folder_.path() + "/shot.png";
        std::string error;
        EXPECT_TRUE(host->saveScreenshot(path, error)) << error;
        return read(path);
    }
    static sdltest::Picture read(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        sdltest::Picture p;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
        image.format = PNG_FORMAT_RGBA;
        p.width = static_cast<int>(image.width);
        p.height = static_cast<int>(image.height);
        p.rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr);
        return p;
    }
    void remember(int w, int h) {
        Preferences prefs(options().preferencesPath);
        for (auto [k, v] : {std::pair{"windowX", 20}, {"windowY", 10}, {"windowWidth", w}, {"windowHeight", h}})
            prefs.setInt(k, v);
    }
    int remembered(const char* key) const { return Preferences(options().preferencesPath).getInt(key, -1); }
    // The host's window (the only one).
    static SDL_Window* window() {
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
};

TEST_F(SdlWindowTest, OpensAtTheRememberedSizeAndKeepsTheNewOne) {
    remember(500, 800);
    const sdltest::Picture first = run([] { SDL_SetWindowSize(window(), 420, 900); });
    EXPECT_EQ(first.width, 420);
    EXPECT_EQ(first.height, 900);
    EXPECT_EQ(remembered("windowWidth"), 420);
    EXPECT_EQ(remembered("windowHeight"), 900);
    const sdltest::Picture second = run();
    EXPECT_EQ(second.width, 420);
    EXPECT_EQ(second.height, 900);
}

TEST_F(SdlWindowTest, FullScreenOnF11KeepsTheWindowedSizeForNextTime) {
    remember(400, 700);
    const sdltest::Picture shot = run([] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    });
    EXPECT_NE(shot.width, 400) << "the picture fills the display";
    EXPECT_EQ(remembered("windowWidth"), 400);
    EXPECT_EQ(remembered("windowHeight"), 700);
}

TEST_F(SdlWindowTest, ALandscapeWindowShowsTheScreensBackgroundBesideIt) {
    remember(900, 500);
    const sdltest::Picture shot = run();
    ASSERT_EQ(shot.width, 900);
    ASSERT_EQ(shot.height, 500);
    // The portrait screen is 230 pixels wide in the middle; left, middle and right look alike.
    for (int x : {5, 200, 450, 700, 894}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(shot.at(x, 250), kBackground);
    }
}

}  // namespace
