// SPDX-License-Identifier: GPL-3.0-or-later
// Where the portrait picture sits in the window, and how pointer positions map into it.
#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

using engine::Letterbox;
using engine::Rect;
using engine::Vec2;

namespace {

TEST(Letterbox, KeepsNineByNineteenAndAHalfCentredInTheDrawable) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {"exact portrait", 450, 975, 450, 975, 0, 0, 450, 975},
        {"landscape window: centred, full height", 1000, 975, 1000, 975, 275, 0, 450, 975},
        {"landscape HiDPI window", 1600, 900, 3200, 1800, 1185, 0, 830, 1800},
        {"tall window: centred, full width", 450, 1200, 450, 1200, 0, 112, 450, 975},
        {"HiDPI: viewport in drawable pixels", 450, 975, 900, 1950, 0, 0, 900, 1950},
        {"odd sizes truncate", 301, 500, 301, 500, 35, 0, 230, 500},
        {"a collapsed window still has a pixel", 0, 0, 0, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox b = Letterbox::fit(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.width, c.w);
        EXPECT_EQ(b.height, c.h);
        EXPECT_EQ(b.viewport().width, c.w);
    }
}

TEST(Letterbox, MapsWindowPointsAndTouchesIntoViewportPixels) {
    // A wide HiDPI window: 2 drawable pixels per point, 275 points (550 pixels) beside the picture.
    const Letterbox b = Letterbox::fit(1000, 975, 2000, 1950);
    ASSERT_EQ(b.x, 550);
    EXPECT_EQ(b.fromWindow({275, 0}), (Vec2{0, 0}));
    EXPECT_EQ(b.fromWindow({285, 20}), (Vec2{20, 40}));
    EXPECT_EQ(b.fromWindow({100, 10}).x, -350.0f);  // left of the picture
    EXPECT_EQ(b.fromNormalized({0.5f, 0.5f}), (Vec2{450, 975}));
    const Rect field{20, 40, 200, 60};
    EXPECT_EQ(b.toWindow(field), (Rect{285, 20, 100, 30}));
}

}  // namespace
