// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts keep a few faces per file and move them to the sizes asked for: what they measure and
// draw at every size must be what a face opened at that size gives.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "engine/sdl/SdlFonts.h"

using namespace engine;

namespace {

// Measured and drawn through faces that take new sizes in turn, every size gives what a face
// opened at that size gives.
TEST(SdlFontsSizes, FacesMovedToOtherSizesMeasureAndDrawAsFreshOnes) {
    SdlFonts many;
    std::string error;
    if (!many.load(error)) GTEST_SKIP() << error;
    const std::string text = "CQ DE QRX 73 Привет 你好";
    const int sizes[] = {40, 9, 55, 17, 17, 33, 12, 61, 26, 9, 48, 20, 14, 37, 22, 70, 11, 29, 44, 16, 18, 19, 21, 40};
    for (int px : sizes) {
        SCOPED_TRACE(px);
        SdlFonts fresh;
        ASSERT_TRUE(fresh.load(error));
        const float size = static_cast<float>(px) + 0.25f;
        EXPECT_EQ(many.width(text + std::to_string(px), size), fresh.width(text + std::to_string(px), size));
        EXPECT_EQ(many.lineHeight(size), fresh.lineHeight(size));
        EXPECT_EQ(many.ascent(size), fresh.ascent(size));
        SdlFonts::Line a = many.renderLine(text, size), b = fresh.renderLine(text, size);
        ASSERT_NE(a.surface, nullptr);
        ASSERT_NE(b.surface, nullptr);
        EXPECT_EQ(a.baseline, b.baseline);
        ASSERT_EQ(a.surface->w, b.surface->w);
        ASSERT_EQ(a.surface->h, b.surface->h);
        bool same = true;
        for (int y = 0; y < a.surface->h && same; ++y)
            same = std::memcmp(static_cast<const std::uint8_t*>(a.surface->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * a.surface->pitch,
                               static_cast<const std::uint8_t*>(b.surface->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * b.surface->pitch,
                               static_cast<std::size_t>(a.surface->w) * 4) == 0;
        EXPECT_TRUE(same);
        SDL_FreeSurface(a.surface);
        SDL_FreeSurface(b.surface);
    }
}

}  // namespace
