// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's window: where it opens, which renderer draws into it, its icon, and the
// letterbox layout as it is resized or switched to full screen.
//
// Renderer choice: the offscreen video driver, or an OpenGL whose renderer string names Mesa's
// software rasterisers (llvmpipe, softpipe, swrast), gets SDL's software renderer with
// framebuffer acceleration off; the GL renderer string is read from a hidden 16x16 window's
// temporary context before the real window exists. Elsewhere the accelerated renderer is used.
// That probe loads the whole GL stack (with llvmpipe, LLVM and a pool of threads), so it is only
// made where a GPU could answer it: a machine without a GPU's device node, or an X server that
// offers no direct rendering (DRI2, DRI3 or NVIDIA's GLX: Xvfb, most VNC servers), can only
// have software GL, and gets the software renderer without asking.
// QUORIX_RENDERER=software|accelerated forces one. Vsync stays off unless QUORIX_VSYNC=1: a
// present that waits for the display would hold up the 1 kHz logic frames and the exact tone gaps,
// and the loop already paces presents at renderHz and skips unchanged pictures.
//
// The window opens where it was left (WindowGeometry), at the same physical size on a HiDPI
// screen; F11 switches desktop full screen, and the size and place kept are the windowed ones.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <png.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlHostImpl.h"

namespace engine {

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && SDL_strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The GL_RENDERER string of a temporary hidden context; empty when there is no OpenGL.
std::string probeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* s = getString ? getString(kGlRenderer) : nullptr)
            name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Whether the machine has a device a hardware OpenGL driver would open: a DRM render or card
// node, or NVIDIA's own.
bool gpuDevicePresent() {
    struct Place {
        const char* folder;
        const char* prefix;
    };
    std::error_code ec;
    for (const Place& p : {Place{"/dev/dri", "renderD"}, Place{"/dev/dri", "card"}, Place{"/dev", "nvidia"}})
        for (const auto& entry : std::filesystem::directory_iterator(p.folder, ec))
            if (entry.path().filename().string().rfind(p.prefix, 0) == 0) return true;
    return false;
}

// Whether the X server of $DISPLAY lets a client render directly on a GPU. Asked through the
// libX11 that SDL's X11 driver has already loaded, on a connection of its own; true when that
// cannot be told (the probe then decides).
bool xServerRendersDirectly() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return true;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    const auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    const auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
    bool direct = true;
    if (open && close && query) {
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, err = 0;
            direct = false;
            for (const char* ext : {"DRI3", "DRI2", "NV-GLX"})
                direct = direct || query(display, ext, &opcode, &event, &err) != 0;
            close(display);
        }
    }
    dlclose(x11);
    return direct;
}

bool softwareRendererWanted(const std::string& videoDriver, std::string& why) {
    if (const char* forced = std::getenv("QUORIX_RENDERER")) {
        if (equalsIgnoreCase(forced, "software")) {
            why = "QUORIX_RENDERER=software";
            return true;
        }
        if (equalsIgnoreCase(forced, "accelerated")) {
            why = "QUORIX_RENDERER=accelerated";
            return false;
        }
    }
    if (videoDriver == "offscreen" || videoDriver == "dummy") {
        why = "video driver " + videoDriver;
        return true;
    }
    if (!gpuDevicePresent()) {
        why = "no GPU device: OpenGL could only be software";
        return true;
    }
    if (videoDriver == "x11" && !xServerRendersDirectly()) {
        why = "the X server offers no direct rendering: OpenGL could only be software";
        return true;
    }
    const std::string gl = probeGlRenderer();
    if (gl.empty()) {
        why = "no OpenGL";
        return true;
    }
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"}) {
        if (gl.find(soft) != std::string::npos) {
            why = "OpenGL is the software rasteriser " + gl;
            return true;
        }
    }
    why = "OpenGL renderer " + gl;
    return false;
}

// Decodes a PNG held in memory into a surface of RGBA pixels; null when the bytes are not one.
SDL_Surface* surfaceFromPng(std::span<const unsigned char> bytes, std::vector<unsigned char>& pixels) {
    if (bytes.empty()) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(image.width),
                                              static_cast<int>(image.height), 32,
                                              static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32);
}

WindowRect toWindowRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool videoDriverRequested(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint) return false;
    std::string list = hint;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (equalsIgnoreCase(list.substr(from, comma - from), driver)) return true;
        from = comma + 1;
    }
    return false;
}

WindowRect SdlHost::Impl::firstWindowRect(const std::string& driver) const {
    std::vector<WindowRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back(toWindowRect(b));
    }
    WindowRect saved;
    if (options.rememberWindow && WindowGeometry::load(*preferences, saved) && WindowGeometry::fits(saved, displays))
        return saved;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    // Wayland counts window sizes in points already; X11 counts pixels, so a HiDPI screen needs
    // a larger window for the same size on the desk.
    float hdpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) != 0) hdpi = 0;
    WindowRect r =
        WindowGeometry::defaultRect(WindowGeometry::dpiScale(hdpi, driver == "wayland"), toWindowRect(usable));
    if (usable.w <= 0 || usable.h <= 0) r.x = r.y = SDL_WINDOWPOS_CENTERED;
    return r;
}

bool SdlHost::Impl::openWindow(std::string& error) {
    const std::string driver = SDL_GetCurrentVideoDriver();
    const WindowRect first = firstWindowRect(driver);
    std::string why;
    const bool software = softwareRendererWanted(driver, why);
    window = SDL_CreateWindow(options.title.c_str(), first.x, first.y, first.width, first.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("Could not open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, WindowGeometry::kMinWidth, WindowGeometry::kMinHeight);
    std::vector<unsigned char> iconPixels;
    if (SDL_Surface* icon = surfaceFromPng(options.iconPng, iconPixels)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    noteWindowedGeometry();
    if (!software) {
        const bool vsync = std::getenv("QUORIX_VSYNC") && std::strcmp(std::getenv("QUORIX_VSYNC"), "1") == 0;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer) why += "; the accelerated renderer failed (" + std::string(SDL_GetError()) + ")";
    }
    if (!renderer) {
        // Through GL the window's framebuffer costs most of a core where GL is itself software.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("Could not create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    logLine("Video: driver " + driver + ", renderer " + (info.name ? info.name : "?") + " (" + why + ")");
    drawer = std::make_unique<SdlRenderer>(renderer, fonts);
    // Text input stays off until a field takes focus, so no stray text arrives before.
    SDL_StopTextInput();
    return true;
}

void SdlHost::Impl::updateLayout() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    box = Letterbox::fit(ww, wh, dw, dh);
    input.setLetterbox(box);
    layoutChanged = true;
    needsPresent = true;
}

void SdlHost::Impl::noteWindowedGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    windowedKnown = true;
}

void SdlHost::Impl::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    if (!full) noteWindowedGeometry();
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logLine(std::string("Full screen: ") + SDL_GetError());
    updateLayout();
}

}  // namespace engine
