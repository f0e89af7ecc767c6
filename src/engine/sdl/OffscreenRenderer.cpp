// Software rasterisation of DrawLists into an RGBA surface, and PNG writing with libpng.
#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/AtomicFile.h"

#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

struct OffscreenRenderer::Impl {
    SdlFonts fonts;
    bool ok = false;
    std::string error;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList kept;  // what the surface shows after redraw(); width 0: nothing

    ~Impl() { release(); }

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
        drawer = std::make_unique<SdlRenderer>(renderer, fonts);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer() : impl_(std::make_unique<Impl>()) {
    impl_->ok = impl_->fonts.load(impl_->error);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const { return impl_->ok; }
const std::string& OffscreenRenderer::error() const { return impl_->error; }
TextMetrics& OffscreenRenderer::metrics() { return impl_->fonts; }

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

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "Not a picture: " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                std::to_string(rgba.size()) + " bytes";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // libpng writes into our temporary, never the target: its own file writer deletes the file
    // at the path when anything fails, whatever that file was.
    AtomicFile file;
    if (const std::error_code e = file.open(path)) {
        error = "Could not write " + path + ": " + e.message();
        return false;
    }
    const int fd = ::dup(file.fd());
    std::FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!stream) {
        if (fd >= 0) ::close(fd);
        error = "Could not write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool encoded = png_image_write_to_stdio(&image, stream, 0, rgba.data(), width * 4, nullptr) != 0;
    const std::string why = encoded ? std::string() : image.message;
    png_image_free(&image);
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    const int flushErrno = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!encoded || !flushed || !closed) {
        file.fail(flushed && closed ? std::make_error_code(std::errc::io_error)
                                    : std::error_code(flushed ? errno : flushErrno, std::generic_category()));
        error = "Could not write " + path + ": " + (encoded ? file.error().message() : why);
        return false;
    }
    if (const std::error_code e = file.commit()) {
        error = "Could not write " + path + ": " + e.message();
        return false;
    }
    return true;
}

}  // namespace engine
