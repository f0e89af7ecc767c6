// SPDX-License-Identifier: GPL-3.0-or-later
// Partial redraws: a picture brought from one draw list to the next by redrawing only the changed
// regions equals the next list drawn whole, pixel for pixel, and the regions stay small where
// little changed; a large region drawn again by the same commands, copied from what was kept of
// it, does too, and what was kept is never copied where other commands draw.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 320;
constexpr Color kBack{20, 30, 40, 255};

DrawTriangles quad(Rect r, Color c) {
    const Vertex a{{r.x, r.y}, c}, b{{r.x + r.w, r.y}, c}, d{{r.x, r.y + r.h}, c}, e{{r.x + r.w, r.y + r.h}, c};
    return {{a, b, d, b, e, d}};
}

// A small screen: a panel, a slider's track and handle, a clipped list of lines, a lamp, a label.
struct Screen {
    float handleY = 100;
    Color lamp{90, 90, 0, 255};
    std::string label = "CQ CQ DE QRX";
    float labelX = 10;
    std::vector<std::string> lines{"ABC", "DEF", "GHI", "JKL"};
    float scroll = 0;
    bool halfTransparent = false;

    DrawList list() const {
        DrawList l;
        l.width = kW;
        l.height = kH;
        l.clear = kBack;
        l.commands.push_back(quad({5, 5, 230, 310}, {60, 60, 70, 255}));
        l.commands.push_back(quad({20, 40, 8, 200}, {120, 120, 130, 255}));
        l.commands.push_back(
            quad({12, handleY, 24, 16}, {200, 200, 210, halfTransparent ? std::uint8_t(128) : std::uint8_t(255)}));
        l.commands.push_back(PushClip{{80, 40, 140, 120}});
        float y = 60 - scroll;
        for (const std::string& s : lines) {
            l.commands.push_back(DrawText{s, {90, y}, 18, {230, 230, 230, 255}});
            y += 24;
        }
        l.commands.push_back(PopClip{});
        l.commands.push_back(quad({180.5f, 200.25f, 30.5f, 30.5f}, lamp));
        l.commands.push_back(DrawText{label, {labelX, 290}, 20, {255, 255, 255, 255}});
        return l;
    }
};

struct Case {
    const char* name;
    std::function<void(Screen&)> change;
    // The largest share of the area the redraw may take (1: the whole picture is fine).
    double mostArea;
};

const Case kCases[] = {
    {"nothing changes", [](Screen&) {}, 0.0},
    {"the slider's handle moves", [](Screen& s) { s.handleY = 180; }, 0.2},
    {"the handle turns translucent over the track", [](Screen& s) { s.halfTransparent = true; }, 0.05},
    {"the lamp lights",
     [](Screen& s) {
         s.lamp = {255, 255, 0, 255};
     },
     0.05},
    {"the label grows", [](Screen& s) { s.label += " PSE K"; }, 0.15},
    {"the label moves", [](Screen& s) { s.labelX = 14.5f; }, 0.15},
    {"a line is added to the clipped list", [](Screen& s) { s.lines.push_back("MNO"); }, 0.3},
    {"a line changes inside the clip", [](Screen& s) { s.lines[1] = "XYZ"; }, 0.05},
    {"the handle and the lamp on either side of the clipped list",
     [](Screen& s) {
         s.handleY = 180;
         s.lamp = {255, 255, 0, 255};
     },
     0.1},
    {"the list scrolls", [](Screen& s) { s.scroll = 13; }, 1.0},
    {"everything at once",
     [](Screen& s) {
         s.handleY = 60;
         s.lamp = {0, 255, 0, 255};
         s.label = "73";
         s.lines.erase(s.lines.begin());
     },
     1.0},
};

class PartialRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!fonts_.load(error)) GTEST_SKIP() << error;
        for (Target* t : {&partial_, &whole_}) {
            t->surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(t->surface, nullptr);
            t->renderer = SDL_CreateSoftwareRenderer(t->surface);
            ASSERT_NE(t->renderer, nullptr);
            t->drawer = std::make_unique<SdlRenderer>(t->renderer, fonts_);
        }
    }
    void TearDown() override {
        for (Target* t : {&partial_, &whole_}) {
            t->drawer.reset();
            if (t->renderer) SDL_DestroyRenderer(t->renderer);
            if (t->surface) SDL_FreeSurface(t->surface);
        }
    }

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<SdlRenderer> drawer;
        std::vector<std::uint8_t> pixels() const {
            SDL_RenderFlush(renderer);
            std::vector<std::uint8_t> out(static_cast<std::size_t>(kW) * kH * 4);
            for (int y = 0; y < kH; ++y)
                std::memcpy(
                    out.data() + static_cast<std::size_t>(y) * kW * 4,
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    static_cast<std::size_t>(kW) * 4);
            return out;
        }
    };

    SdlFonts fonts_;
    Target partial_, whole_;
};

TEST_F(PartialRedrawTest, ChangedRegionsRedrawnEqualTheWholePicture) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        const DrawList before = screen.list();
        partial_.drawer->drawRegions(before, {{0, 0, kW, kH}});
        c.change(screen);
        const DrawList after = screen.list();
        const std::vector<PixelRect> regions = partial_.drawer->changedRegions(before, after);
        long long area = 0;
        for (const PixelRect& r : regions) area += static_cast<long long>(r.w) * r.h;
        EXPECT_LE(double(area), c.mostArea * kW * kH);
        partial_.drawer->drawRegions(after, regions);
        whole_.drawer->draw(after);
        const auto got = partial_.pixels(), want = whole_.pixels();
        std::size_t firstDiff = got.size();
        for (std::size_t i = 0; i < got.size() && firstDiff == got.size(); ++i)
            if (got[i] != want[i]) firstDiff = i;
        EXPECT_EQ(firstDiff, got.size()) << "first different pixel at x " << (firstDiff / 4) % kW << ", y "
                                         << (firstDiff / 4) / kW;
    }
}

// A chain of small changes, each redrawn partially on the picture the last one left.
TEST_F(PartialRedrawTest, ASequenceOfPartialRedrawsEqualsTheWholePicture) {
    Screen screen;
    DrawList shown = screen.list();
    partial_.drawer->drawRegions(shown, {{0, 0, kW, kH}});
    for (int step = 0; step < 40; ++step) {
        screen.handleY = 40 + float((step * 37) % 200);
        if (step % 3 == 0) screen.lamp = step % 2 ? Color{255, 255, 0, 255} : Color{90, 90, 0, 255};
        if (step % 5 == 0) screen.label = std::to_string(step * 1234567);
        if (step % 7 == 0) screen.lines[static_cast<std::size_t>(step) % 4] = std::string(1, char('A' + step % 26));
        const DrawList next = screen.list();
        partial_.drawer->drawRegions(next, partial_.drawer->changedRegions(shown, next));
        shown = next;
    }
    whole_.drawer->draw(shown);
    EXPECT_TRUE(partial_.pixels() == whole_.pixels());
}

// A large shape that tilts between three angles, as the paddle does, with a lamp inside its
// region that lights now and then: kept regions come back only where every command is the same.
TEST_F(PartialRedrawTest, RegionsDrawnAgainByTheSameCommandsEqualTheWholePicture) {
    const auto list = [](int tilt, bool lit) {
        DrawList l;
        l.width = kW;
        l.height = kH;
        l.clear = kBack;
        l.commands.push_back(quad({5, 5, 230, 310}, {60, 60, 70, 255}));
        const float a = static_cast<float>(tilt) * 0.0174533f, c = std::cos(a), s = std::sin(a);
        const auto at = [&](float x, float y) { return Vec2{120 + x * c - y * s, 200 + x * s + y * c}; };
        const Color body{150, 158, 176, 255};
        DrawTriangles shape;
        for (const Vec2 p : {at(-100, -60), at(100, -60), at(-100, 60), at(100, -60), at(100, 60), at(-100, 60)})
            shape.vertices.push_back({p, body});
        l.commands.push_back(shape);
        l.commands.push_back(quad({110, 190, 20, 20}, lit ? Color{255, 255, 0, 255} : Color{90, 90, 0, 255}));
        l.commands.push_back(DrawText{"DOT", {95, 250}, 18, {230, 230, 230, 255}});
        return l;
    };
    DrawList shown = list(0, false);
    partial_.drawer->drawRegions(shown, {{0, 0, kW, kH}});
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        const DrawList next = list(step % 3 - 1, step % 7 == 3);
        partial_.drawer->drawRegions(next, partial_.drawer->changedRegions(shown, next));
        shown = next;
        whole_.drawer->draw(shown);
        ASSERT_TRUE(partial_.pixels() == whole_.pixels());
    }
}

}  // namespace
