// SPDX-License-Identifier: GPL-3.0-or-later
// Software rasterisation of DrawLists into an RGBA surface with the desktop's renderer and fonts.
#include "engine/offscreen/OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

struct OffscreenRenderer::Impl {
    SdlFonts fonts;
    bool loaded = false;
    bool ok = false;
    std::string error;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList kept;  // what the surface shows after redraw(); width 0: nothing

    ~Impl() { release(); }

    // Fonts load on first use: a host that never measures or draws text pays nothing for them.
    Impl& withFonts() {
        if (!loaded) {
            loaded = true;
            ok = fonts.load(error);
        }
        return *this;
    }

    void release() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    // A target of the list's size; the text cache survives as long as the size does.
    bool target(int width, int height) {
        if (surface && surface->w == width && surface->h == height) return true;
        release();
        kept = {};
        // RGBA32 keeps the bytes in R, G, B, A order whatever the machine's endianness.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            release();
            return false;
        }
        drawer = std::make_unique<SdlRenderer>(renderer, withFonts().fonts);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer() : impl_(std::make_unique<Impl>()) {}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const { return impl_->withFonts().ok; }
const std::string& OffscreenRenderer::error() const { return impl_->withFonts().error; }
TextMetrics& OffscreenRenderer::metrics() { return impl_->withFonts().fonts; }

std::vector<std::uint8_t> OffscreenRenderer::render(const DrawList& list) {
    if (list.width <= 0 || list.height <= 0 || !impl_->target(list.width, list.height)) return {};
    impl_->drawer->draw(list);
    impl_->kept = list;
    SDL_RenderFlush(impl_->renderer);
    SDL_Surface* s = impl_->surface;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    return rgba;
}

long long OffscreenRenderer::redraw(const DrawList& list) {
    Impl& im = *impl_;
    if (list.width <= 0 || list.height <= 0 || !im.target(list.width, list.height)) return 0;
    const std::vector<PixelRect> regions = im.kept.width > 0 ? im.drawer->changedRegions(im.kept, list)
                                                             : std::vector<PixelRect>{{0, 0, list.width, list.height}};
    im.drawer->drawRegions(list, regions);
    SDL_RenderFlush(im.renderer);
    im.kept = list;
    long long pixels = 0;
    for (const PixelRect& r : regions) pixels += static_cast<long long>(r.w) * r.h;
    return pixels;
}

bool OffscreenRenderer::savePng(const DrawList& list, const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> rgba = render(list);
    if (rgba.empty()) {
        error = "Could not render a " + std::to_string(list.width) + "x" + std::to_string(list.height) +
                " picture: " + SDL_GetError();
        return false;
    }
    return writePng(path, list.width, list.height, rgba, error);
}

}  // namespace engine
