// SPDX-License-Identifier: GPL-3.0-or-later
// DrawList rasterisation on an SDL_Renderer.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {

// Float rectangles become whole pixels by truncating each edge, so adjacent clips share edges.
SDL_Rect toPixels(const Rect& r) {
    // With x 10.6 and width 5.6 the edges 10.6 and 16.2 become 10 and 16, so the width is 6.
    // Truncating the width by itself would give 5 and leave a gap before a neighbour that starts
    // at 16.2.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = static_cast<int>(r.x + r.w), y1 = static_cast<int>(r.y + r.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Disjoint rectangles give a zero size, not a negative one: 0 to 10 against 20 to 30 yields x0 20,
// x1 10 and width 0.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info{};
    // A GPU draws triangles cheaply and reads pixels back slowly: only software keeps regions.
    keepsRegions_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures belong to the SDL_Renderer, so this object must be destroyed before the renderer is.
SdlRenderer::~SdlRenderer() {
    for (CachedLine& l : lines_) SDL_DestroyTexture(l.texture);
    for (KeptRegion& k : regions_) SDL_DestroyTexture(k.texture);
}

void SdlRenderer::draw(const DrawList& list, int x, int y) {
    nextPicture();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
    SDL_RenderClear(renderer_);

    const SDL_Rect area{x, y, list.width, list.height};
    if (list.width <= 0 || list.height <= 0) return;
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    drawCommands(list, {0, 0, list.width, list.height});
    SDL_RenderSetViewport(renderer_, nullptr);
}

// Commands run in list order under a stack of clips whose bottom is the base rectangle. Each
// pushed clip is cut by the one below it, so nesting can narrow the drawing area but not widen it.
void SdlRenderer::drawCommands(const DrawList& list, const PixelRect& base) {
    const SDL_Rect full{base.x, base.y, base.w, base.h};
    // SDL turns clipping off for an empty rectangle, so an empty intersection skips drawing instead.
    std::vector<SDL_Rect> clips{full};
    const auto applyClip = [&] {
        if (clips.back().w > 0 && clips.back().h > 0) SDL_RenderSetClipRect(renderer_, &clips.back());
    };
    const auto clippedAway = [&] { return clips.back().w <= 0 || clips.back().h <= 0; };
    // Inside a part of the area, what cannot touch it is not handed to SDL at all.
    const bool part = base.x > 0 || base.y > 0 || base.w < list.width || base.h < list.height;
    const auto outside = [&](const DrawCommand& command) {
        PixelRect r;
        // A command without known bounds is handed on rather than dropped. Edges are half open: a
        // shape ending at x 10 does not touch a clip starting at 10.
        if (!part || !bounds(command, r)) return false;
        const SDL_Rect& c = clips.back();
        return r.x >= c.x + c.w || c.x >= r.x + r.w || r.y >= c.y + c.h || c.y >= r.y + r.h;
    };
    applyClip();

    for (const DrawCommand& command : list.commands) {
        if (const auto* tris = std::get_if<DrawTriangles>(&command)) {
            if (!clippedAway() && !outside(command)) drawTriangles(*tris);
        } else if (const auto* text = std::get_if<DrawText>(&command)) {
            if (!clippedAway() && !outside(command)) drawText(*text);
        } else if (const auto* push = std::get_if<PushClip>(&command)) {
            clips.push_back(intersect(clips.back(), toPixels(push->rect)));
            applyClip();
        } else if (std::holds_alternative<PopClip>(command)) {
            // The base clip stays on the stack, so a surplus PopClip cannot open up drawing
            // outside it or leave back() without an element.
            if (clips.size() > 1) clips.pop_back();
            applyClip();
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Measuring text goes through line(), so it may render the text and put it in the cache. Clip
// commands and text that yields no line return false.
bool SdlRenderer::bounds(const DrawCommand& command, PixelRect& out) {
    if (const auto* tris = std::get_if<DrawTriangles>(&command)) return triangleBounds(*tris, out);
    if (const auto* text = std::get_if<DrawText>(&command)) {
        const CachedLine* l = line(*text);
        if (!l) return false;
        // Must agree with the destination in drawText, or a changed region would miss pixels of
        // the text. An origin y of 40.7 with baseline 12 gives top 28 in both.
        out = {static_cast<int>(text->origin.x), static_cast<int>(text->origin.y) - l->baseline, l->width, l->height};
        return true;
    }
    return false;
}

std::vector<PixelRect> SdlRenderer::changedRegions(const DrawList& before, const DrawList& after) {
    return engine::changedRegions(before, after, [this](const DrawCommand& c, PixelRect& r) { return bounds(c, r); });
}

void SdlRenderer::drawRegions(const DrawList& list, const std::vector<PixelRect>& regions) {
    nextPicture();
    SDL_RenderSetViewport(renderer_, nullptr);
    for (const PixelRect& r : regions) {
        if (r.w <= 0 || r.h <= 0) continue;
        std::vector<DrawCommand> commands;
        const bool large = keepsRegions_ && static_cast<long long>(r.w) * r.h >= kMinKeptPixels;
        if (large) {
            commands = commandsIn(list, r);
            if (copyKept(list, r, commands)) continue;
        }
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        drawCommands(list, r);
        if (large) keep(list, r, std::move(commands));
    }
}

// Builds what identifies a region's picture: drawings that overlap it, plus all clip commands in
// order, since a clip affects what follows. Lists that differ only in drawings elsewhere give
// equal results, so the kept picture can be reused.
std::vector<DrawCommand> SdlRenderer::commandsIn(const DrawList& list, const PixelRect& r) {
    std::vector<DrawCommand> in;
    for (const DrawCommand& c : list.commands) {
        PixelRect b;
        const bool drawing = std::holds_alternative<DrawTriangles>(c) || std::holds_alternative<DrawText>(c);
        if (!drawing || (bounds(c, b) && overlaps(b, r))) in.push_back(c);
    }
    return in;
}

bool SdlRenderer::copyKept(const DrawList& list, const PixelRect& r, const std::vector<DrawCommand>& commands) {
    for (auto it = regions_.begin(); it != regions_.end(); ++it) {
        // The commands hold absolute coordinates, so a match needs the same place and clear colour
        // as well as equal commands.
        if (!(it->rect == r) || !(it->clear == list.clear) || it->commands != commands) continue;
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &rect);
        SDL_RenderCopy(renderer_, it->texture, nullptr, &rect);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Moving the hit to the front keeps the list ordered by last use, which keep() relies on
        // when it drops from the back.
        regions_.splice(regions_.begin(), regions_, it);
        return true;
    }
    return false;
}

void SdlRenderer::keep(const DrawList& list, const PixelRect& r, std::vector<DrawCommand> commands) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.w) * r.h);
    constexpr Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_RenderFlush(renderer_);
    // A failure here or below only means that nothing is kept; the region is already drawn. The
    // row length is four bytes a pixel, so a region 200 wide has rows of 800 bytes.
    if (SDL_RenderReadPixels(renderer_, &rect, format, pixels.data(), r.w * 4) != 0) return;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
    if (!texture) return;
    // Copied as they are, alpha included, as the region's own pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), r.w * 4);
    regions_.push_front({r, list.clear, std::move(commands), texture});
    while (regions_.size() > kMaxKeptRegions) {
        SDL_DestroyTexture(regions_.back().texture);
        regions_.pop_back();
    }
}

void SdlRenderer::drawTriangles(const DrawTriangles& tris) {
    // The engine's vertices are handed to SDL in place: positions and colours at their offsets.
    static_assert(sizeof(Color) == sizeof(SDL_Color) && offsetof(Vertex, pos) == 0);
    // Rounds down to whole triangles: 8 vertices draw 6, and 2 draw none.
    const std::size_t n = tris.vertices.size() / 3 * 3;
    if (n == 0) return;
    const Vertex* v = tris.vertices.data();
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->pos.x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          nullptr, 0, static_cast<int>(n), nullptr, 0, 0);
}

void SdlRenderer::drawText(const DrawText& text) {
    if (text.color.a == 0) return;
    const CachedLine* l = line(text);
    if (!l) return;
    // Colour is not part of the cache key, so one texture serves a line in different colours. Both
    // values are set before each copy because the texture still holds those of its last use.
    SDL_SetTextureColorMod(l->texture, text.color.r, text.color.g, text.color.b);
    SDL_SetTextureAlphaMod(l->texture, text.color.a);
    const SDL_Rect dst{static_cast<int>(text.origin.x), static_cast<int>(text.origin.y) - l->baseline, l->width,
                       l->height};
    SDL_RenderCopy(renderer_, l->texture, nullptr, &dst);
}

const SdlRenderer::CachedLine* SdlRenderer::line(const DrawText& text) {
    const int px = SdlFonts::pixelSize(text.pxSize);
    if (px == 0 || text.utf8.empty()) return nullptr;
    std::string key = std::to_string(px);
    key += '\x01';
    key += text.utf8;
    if (auto it = index_.find(key); it != index_.end()) {
        lines_.splice(lines_.begin(), lines_, it->second);
        lines_.front().used = picture_;
        return &lines_.front();
    }
    const SdlFonts::Line rendered = fonts_.renderLine(text.utf8, text.pxSize);
    if (!rendered.surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rendered.surface);
    CachedLine entry{std::move(key), texture, rendered.surface->w, rendered.surface->h, rendered.baseline, picture_};
    SDL_FreeSurface(rendered.surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cachedPixels_ += static_cast<long long>(entry.width) * entry.height;
    lines_.push_front(std::move(entry));
    index_.emplace(lines_.front().key, lines_.begin());
    evict();
    return &lines_.front();
}

void SdlRenderer::evict() {
    // The newest line always stays, even when it alone is over the pixel budget.
    while (lines_.size() > 1 && (lines_.size() > kMaxLines || cachedPixels_ > kMaxPixels)) dropOldest();
}

void SdlRenderer::dropOldest() {
    CachedLine& old = lines_.back();
    cachedPixels_ -= static_cast<long long>(old.width) * old.height;
    SDL_DestroyTexture(old.texture);
    index_.erase(old.key);
    lines_.pop_back();
}

void SdlRenderer::nextPicture() {
    ++picture_;
    // A line used moves to the front, so the lines the last two pictures left unused are the
    // last ones.
    const auto stale = [this](const CachedLine& l) { return l.used + 2 <= picture_; };
    std::size_t lines = 0;
    long long pixels = 0;
    for (auto it = lines_.rbegin(); it != lines_.rend() && stale(*it); ++it) {
        ++lines;
        pixels += static_cast<long long>(it->width) * it->height;
    }
    while (!lines_.empty() && stale(lines_.back()) && (lines > kSpareLines || pixels > kSparePixels)) {
        --lines;
        pixels -= static_cast<long long>(lines_.back().width) * lines_.back().height;
        dropOldest();
    }
}

}  // namespace engine
