// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's cache of text lines holds about what is shown: a text that grows by a character
// at every picture (the received text of a long run) leaves its older lines behind, and those
// must go, or every break of a run keeps its lines for good; what is shown stays cached, and a
// line dropped and wanted again is drawn as before.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kW = 400, kH = 200;

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    Target(SdlFonts& fonts) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) drawer = std::make_unique<SdlRenderer>(renderer, fonts);
    }
    ~Target() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    std::vector<std::uint8_t> pixels() const {
        SDL_RenderFlush(renderer);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            std::memcpy(
                out.data() + static_cast<std::size_t>(y) * kW * 4,
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(kW) * 4);
        return out;
    }
};

// A label that stays, and a received text of n characters in lines of 20.
DrawList screen(int n) {
    DrawList list;
    list.width = kW;
    list.height = kH;
    list.clear = {10, 12, 16, 255};
    list.commands.emplace_back(DrawText{"Lesson 40", {10, 30}, 24, {255, 255, 255, 255}});
    std::string received;
    for (int i = 0; i < n; ++i) received += static_cast<char>('A' + (i * 7) % 26);
    for (int line = 0; line * 20 < n; ++line)
        list.commands.emplace_back(DrawText{received.substr(static_cast<std::size_t>(line) * 20, 20),
                                            {10, 70.0f + 24.0f * static_cast<float>(line % 5)},
                                            20,
                                            {200, 220, 255, 255}});
    return list;
}

TEST(SdlRendererLines, AGrowingTextLeavesNoTrailOfOldLines) {
    SdlFonts fonts;
    std::string error;
    if (!fonts.load(error)) GTEST_SKIP() << error;
    Target t(fonts);
    ASSERT_NE(t.drawer, nullptr);
    // Presented as the host presents: the regions that changed, onto the picture before.
    DrawList shown = screen(0);
    t.drawer->draw(shown);
    std::size_t most = 0;
    for (int n = 1; n <= 400; ++n) {
        DrawList next = screen(n);
        t.drawer->drawRegions(next, t.drawer->changedRegions(shown, next));
        shown = std::move(next);
        most = std::max(most, t.drawer->cachedLines());
    }
    // 21 lines shown at the end; 400 lines were drawn once each on the way.
    EXPECT_LE(most, 21u + 2 + 48) << "old lines of the growing text are kept";
    // What is shown is still drawn right: the same pixels as a fresh renderer's.
    Target fresh(fonts);
    fresh.drawer->draw(shown);
    t.drawer->draw(shown);
    EXPECT_TRUE(t.pixels() == fresh.pixels());
}

}  // namespace
