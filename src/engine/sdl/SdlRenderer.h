// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterises a DrawList on any SDL_Renderer (a window's or a software one on a surface):
// triangles with alpha blending, text through SdlFonts, nested clips intersected. Rendered lines of
// text are kept as textures in a bounded LRU cache keyed by text and pixel size and tinted per
// draw, so a static scene (or a fading colour) re-renders no text. A text that changes leaves its
// old lines behind for good (the received text: a new line at every character), so beyond a few,
// the lines the last pictures did not use go at once and the cache holds about what is shown.
//
// Partial redraws: changedRegions() finds where two lists' pictures can differ (the engine's region
// diff, with this renderer's text sizes), and drawRegions()
// redraws only there, onto a target that still holds the older picture (SDL's back buffer is
// undefined after a present, so the host keeps a persistent render target). On a software
// renderer the pixels of a few large redrawn regions are kept with the commands that drew them:
// a region that is drawn again by the same commands (the paddle tilting back and forth) is
// copied, not rasterised.
#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawRegions.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlFonts;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list with its top-left at (x, y) of the output; the rest of the output (beside a
    // portrait screen in a landscape window) is filled with the list's clear colour, the screen's
    // own background. Does not present.
    void draw(const DrawList& list, int x = 0, int y = 0);

    std::size_t cachedLines() const { return lines_.size(); }

    // The pixel rectangles of the list's area outside which `after` draws what `before` drew
    // (empty: the same picture); the whole area when the lists differ in size, colour or clips.
    std::vector<PixelRect> changedRegions(const DrawList& before, const DrawList& after);
    // Redraws the rectangles of the list's area at the output's origin: each is cleared to the
    // list's clear colour and drawn with every command clipped to it, so its pixels come out as
    // draw() leaves them. Pixels outside stay as they were.
    void drawRegions(const DrawList& list, const std::vector<PixelRect>& regions);

private:
    struct CachedLine {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0, baseline = 0;
        long long used = 0;  // the picture that last drew or measured it
    };
    // Null when the text draws nothing.
    const CachedLine* line(const DrawText& text);
    void drawText(const DrawText& text);
    // What a command can touch, in pixels of the list's area; nothing for a clip command.
    bool bounds(const DrawCommand& command, PixelRect& out);
    // The commands drawn inside base (the area's pixels), nested clips intersected with it.
    void drawCommands(const DrawList& list, const PixelRect& base);
    void drawTriangles(const DrawTriangles& tris);
    void evict();
    // A new picture: drops lines the last two did not use, beyond the spare ones.
    void nextPicture();
    void dropOldest();

    // A region's pixels as the commands that reach it left them.
    struct KeptRegion {
        PixelRect rect;
        Color clear;
        std::vector<DrawCommand> commands;
        SDL_Texture* texture = nullptr;
    };
    // The list's commands that can change pixels inside r (those reaching it, and every clip).
    std::vector<DrawCommand> commandsIn(const DrawList& list, const PixelRect& r);
    bool copyKept(const DrawList& list, const PixelRect& r, const std::vector<DrawCommand>& commands);
    void keep(const DrawList& list, const PixelRect& r, std::vector<DrawCommand> commands);

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::list<CachedLine> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<CachedLine>::iterator> index_;
    long long cachedPixels_ = 0;
    bool keepsRegions_ = false;      // a software renderer
    std::list<KeptRegion> regions_;  // most recently used first
    static constexpr std::size_t kMaxKeptRegions = 6;
    static constexpr long long kMinKeptPixels = 20000;
    long long picture_ = 0;
    static constexpr std::size_t kMaxLines = 512;
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;
    // Lines not in the last pictures kept for a screen's way back (a paddle tilting back, a
    // switch back to where one was): some hundred kilobytes.
    static constexpr std::size_t kSpareLines = 48;
    static constexpr long long kSparePixels = 128LL * 1024;
};

}  // namespace engine
