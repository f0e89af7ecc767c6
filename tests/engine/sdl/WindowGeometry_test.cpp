// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first size and place: HiDPI scaling, the default inside the desktop, and when a
// remembered rectangle is still used.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/WindowGeometry.h"

using engine::Preferences;
using engine::WindowGeometry;
using engine::WindowRect;

namespace {

TEST(WindowGeometry, ScalesForTheSamePhysicalSize) {
    struct Case {
        const char* name;
        float dpi;
        bool systemScales;
        float scale;
    };
    const Case cases[] = {
        {"a 96-dpi screen", 96, false, 1},
        {"twice that", 192, false, 2},
        {"144 dpi: one and a half", 144, false, 1.5f},
        {"in quarter steps", 130, false, 1.25f},
        {"below 96 stays 1", 72, false, 1},
        {"absurd figures stop at 4", 2000, false, 4},
        {"unknown", 0, false, 1},
        {"the system counts in points already", 192, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowGeometry::dpiScale(c.dpi, c.systemScales), c.scale);
    }
}

TEST(WindowGeometry, TheDefaultFitsTheDesktopAndIsCentred) {
    struct Case {
        const char* name;
        float scale;
        WindowRect usable, want;
    };
    const Case cases[] = {
        {"room enough", 1, {0, 0, 1920, 1160}, {735, 92, 450, 975}},
        {"a low desktop shrinks it, keeping the shape", 1, {0, 30, 1366, 738}, {530, 67, 306, 664}},
        {"HiDPI doubles it, then the desktop limits it", 2, {0, 0, 3840, 2160}, {1471, 108, 897, 1944}},
        {"on a second display", 1, {1920, 0, 1920, 1160}, {2655, 92, 450, 975}},
        {"no desktop known", 1, {0, 0, 0, 0}, {0, 0, 450, 975}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowGeometry::defaultRect(c.scale, c.usable), c.want);
    }
}

TEST(WindowGeometry, ARememberedRectangleIsUsedOnlyWhereItCanBeReached) {
    const std::vector<WindowRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowRect saved;
        bool fits;
    };
    const Case cases[] = {
        {"on the first display", {100, 50, 450, 975}, true},
        {"on the second display", {2000, 10, 1000, 700}, true},
        {"across both", {1700, 100, 500, 600}, true},
        {"mostly off the right edge", {3100, 100, 450, 900}, false},
        {"title bar above every display", {100, -500, 450, 975}, false},
        {"the second display was unplugged", {2000, 10, 1000, 700}, false},
        {"smaller than the window may be", {100, 100, 50, 80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool unplugged = std::string(c.name).find("unplugged") != std::string::npos;
        const std::vector<WindowRect> now = unplugged ? std::vector<WindowRect>{displays[0]} : displays;
        EXPECT_EQ(WindowGeometry::fits(c.saved, now), c.fits);
    }
}

TEST(WindowGeometry, IsKeptInThePreferencesAndWrittenOnlyWhenItChanged) {
    sdltest::ScratchFolder folder("geometry");
    const std::string path = folder.path() + "/preferences.ini";
    WindowRect out;
    {
        Preferences prefs(path);
        EXPECT_FALSE(WindowGeometry::load(prefs, out)) << "nothing remembered yet";
        prefs.setInt("windowWidth", 500);
        EXPECT_FALSE(WindowGeometry::load(prefs, out)) << "a partial record is no record";
        WindowGeometry::save(prefs, {10, -20, 640, 1000});
    }
    Preferences again(path);
    ASSERT_TRUE(WindowGeometry::load(again, out));
    EXPECT_EQ(out, (WindowRect{10, -20, 640, 1000}));
    const auto written = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    WindowGeometry::save(again, out);
    EXPECT_EQ(std::filesystem::last_write_time(path), written - std::chrono::hours(1))
        << "an unchanged window writes nothing";
}

}  // namespace
