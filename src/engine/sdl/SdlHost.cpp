// The SDL host: opens the window, renderer, fonts and audio, and runs the Runtime's frames on a
// fixed schedule with rendering at the display rate.
//
// Renderer choice: the offscreen video driver, or an OpenGL whose renderer string names Mesa's
// software rasterisers (llvmpipe, softpipe, swrast), gets SDL's software renderer with
// framebuffer acceleration off; the GL renderer string is read from a hidden 16x16 window's
// temporary context before the real window exists. Elsewhere the accelerated renderer is used.
// QUORIX_RENDERER=software|accelerated forces one. Vsync stays off unless QUORIX_VSYNC=1: a
// present that waits for the display would hold up the 1 kHz logic frames and the exact tone gaps,
// and the loop already paces presents at renderHz and skips unchanged pictures.
//
// The window opens where it was left (WindowGeometry), at the same physical size on a HiDPI
// screen; F11 switches desktop full screen, and the size and place kept are the windowed ones.
#include "engine/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <png.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/core/Log.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlClock.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/WindowGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// However busy the tones keep the loop, the picture is redrawn at least this often.
constexpr double kLongestRenderDelay = 0.25;

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && SDL_strcasecmp(a.c_str(), b.c_str()) == 0;
}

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

struct SdlHost::Impl {
    SdlOptions options;
    std::string warning;
    Stats stats;
    double openedAt = 0;

    SdlClock clock;
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlFonts fonts;
    std::unique_ptr<SdlRenderer> drawer;
    SdlInput input;
    Letterbox box;
    // The last size and place while neither full screen, maximised nor minimised.
    WindowRect windowed;
    bool windowedKnown = false;
    bool layoutChanged = true;
    bool needsPresent = true;
    bool quit = false;
    bool havePresented = false;
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0, canvasHeight = 0;
    bool canvasDrawn = false;  // holds lastPresented's picture
    bool offscreen = false;
    DrawList lastPresented;
    std::vector<InputEvent> translated;

    Mixer mixer{48000};
    std::unique_ptr<ToneBank> tones;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Advertising> advertising;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Runtime> runtime;

    explicit Impl(SdlOptions o) : options(std::move(o)) {}

    ~Impl() {
        // The scene's audio sources give their voices back to the mixer, so the runtime goes first;
        // the audio thread stops before anything it reads is gone.
        runtime.reset();
        audio.reset();
        advertising.reset();
        preferences.reset();
        platform.reset();
        drawer.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) {
            setLogSink({});
            SDL_Quit();
        }
    }

    bool open(std::string& error);
    bool openWindow(std::string& error);
    WindowRect firstWindowRect(const std::string& driver) const;
    void noteWindowedGeometry();
    void toggleFullscreen();
    int run(const std::string& firstScene);

    void updateLayout();
    void pumpEvents();
    void handle(const SDL_Event& e);
    void present(const DrawList& list);
    void render();
    bool waitUntil(double t);
    bool quitting() const { return quit || (platform && platform->quitRequested()); }
};

bool SdlHost::Impl::open(std::string& error) {
    openedAt = clock.now();
    setLogSink([](const std::string& line) { SDL_Log("%s", line.c_str()); });
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    if (!options.appId.empty()) {
        // SDL reads these from the environment when it creates the window; a user's own wins.
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    // Audio is started on its own later: a machine without sound must still get a window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Could not start the display: ") + SDL_GetError() +
                " (set DISPLAY or WAYLAND_DISPLAY, or run with SDL_VIDEODRIVER=offscreen)";
        setLogSink({});
        return false;
    }
    sdlStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !videoDriverRequested(driver.c_str())) {
        error = "No display found: set DISPLAY or WAYLAND_DISPLAY, or run with SDL_VIDEODRIVER=offscreen";
        return false;
    }
    offscreen = driver == "offscreen" || driver == "dummy";
    if (!fonts.load(error)) return false;

    platform = std::make_unique<SdlPlatform>(options.languageOverride);
    if (!platform->folderError().empty()) {
        error = platform->folderError();
        return false;
    }
    // SDL turns the screen saver off when video starts; the system setting applies until asked.
    platform->setNeverSleep(false);
    preferences = std::make_unique<Preferences>(
        options.preferencesPath.empty() ? platform->configFolder() + "/preferences.ini" : options.preferencesPath);
    if (!openWindow(error)) return false;
    tones = std::make_unique<ToneBank>(mixer.sampleRate());
    if (options.makeAdvertising) advertising = options.makeAdvertising();
    if (!advertising) advertising = std::make_unique<NullAdvertising>();

    audio = std::make_unique<SdlAudioDevice>(mixer, clock);
    std::string why;
    if (audio->open(options.audioSamples, why)) {
        logLine("Audio: driver " + audio->driver() + ", " + std::to_string(audio->bufferFrames()) +
                " frames per buffer");
    } else {
        warning = "no audio device: running silent (" + why + ")";
        logLine(warning);
    }

    runtime = std::make_unique<Runtime>(
        RuntimeServices{clock, mixer, *platform, *preferences, *advertising, *tones}, std::make_unique<UiSystem>());
    runtime->setClipboardText = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    runtime->textInputActive = [this](bool active, Rect screenRect) {
        if (!active) {
            SDL_StopTextInput();
            return;
        }
        const Rect w = box.toWindow(screenRect);
        SDL_Rect r{static_cast<int>(w.x), static_cast<int>(w.y), static_cast<int>(w.w), static_cast<int>(w.h)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    };
    clock.setWhileBlocked([this] {
        pumpEvents();
        if (needsPresent && havePresented) present(lastPresented);
        return !quitting();
    });
    updateLayout();
    runtime->setViewport(box.viewport());
    layoutChanged = false;
    return true;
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
    WindowRect r = WindowGeometry::defaultRect(WindowGeometry::dpiScale(hdpi, driver == "wayland"), toWindowRect(usable));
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

void SdlHost::Impl::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlHost::Impl::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateLayout();
                    noteWindowedGeometry();
                    return;
                case SDL_WINDOWEVENT_MOVED:
                    noteWindowedGeometry();
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                    needsPresent = true;
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    platform->notifyPaused(true);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    platform->notifyPaused(false);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            platform->notifyPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            platform->notifyPaused(false);
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) toggleFullscreen();
                return;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The cached text textures and the picture's target may be gone with the device.
            drawer = std::make_unique<SdlRenderer>(renderer, fonts);
            if (canvas) SDL_DestroyTexture(canvas);
            canvas = nullptr;
            needsPresent = true;
            return;
        default:
            break;
    }
    translated.clear();
    input.translate(e, translated);
    for (InputEvent& ev : translated) runtime->queueInput(std::move(ev));
}

void SdlHost::Impl::present(const DrawList& list) {
    // The picture lives in a render target of its own, which keeps its pixels between presents
    // (the back buffer does not), so that only what changed since the last present is redrawn.
    if (canvas && (canvasWidth != list.width || canvasHeight != list.height)) {
        SDL_DestroyTexture(canvas);
        canvas = nullptr;
    }
    if (!canvas && list.width > 0 && list.height > 0) {
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
        canvasWidth = list.width;
        canvasHeight = list.height;
        canvasDrawn = false;
    }
    if (!canvas || SDL_SetRenderTarget(renderer, canvas) != 0) {
        // No render targets here: the whole picture every time.
        drawer->draw(list, box.x, box.y);
    } else {
        const std::vector<PixelRect> regions = canvasDrawn
                                                   ? drawer->changedRegions(lastPresented, list)
                                                   : std::vector<PixelRect>{{0, 0, list.width, list.height}};
        drawer->drawRegions(list, regions);
        canvasDrawn = true;
        SDL_SetRenderTarget(renderer, nullptr);
        // Beside the screen, its own background.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        const SDL_Rect at{box.x, box.y, list.width, list.height};
        SDL_RenderCopy(renderer, canvas, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    ++stats.presents;
    needsPresent = false;
    if (stats.firstFrameSeconds < 0) stats.firstFrameSeconds = clock.now() - openedAt;
}

void SdlHost::Impl::render() {
    const Scene* scene = runtime->scene();
    if (!scene) return;
    DrawList list = buildDrawList(*scene, runtime->viewport(), fonts);
    ++stats.renders;
    if (havePresented && !needsPresent && list == lastPresented) return;
    present(list);
    lastPresented = std::move(list);
    havePresented = true;
}

// Sleeps until the clock reads t; false when an event arrived first (it has been handled). Waits
// longer than a few milliseconds wait on the event queue, so input wakes the loop at once; the
// offscreen driver has no queue to wait on (SDL would poll it every millisecond), so there the
// host sleeps in slices and looks at the queue between them.
bool SdlHost::Impl::waitUntil(double t) {
    constexpr double kShortWait = 0.002;
    constexpr double kOffscreenSlice = 0.05;
    while (true) {
        const double ahead = t - clock.now();
        if (ahead <= 0) return true;
        if (ahead <= kShortWait) {
            clock.sleepUntil(t);
            return true;
        }
        if (offscreen) {
            clock.sleepUntil(clock.now() + std::min(ahead - kShortWait, kOffscreenSlice));
            if (SDL_PollEvent(nullptr)) return false;
            continue;
        }
        const double ms = (ahead - kShortWait) * 1000;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms > 1e6 ? 1000000 : static_cast<int>(ms))) {
            handle(e);
            return false;
        }
    }
}

int SdlHost::Impl::run(const std::string& firstScene) {
    if (!runtime) {
        logLine("The SDL host was not opened");
        return 1;
    }
    // The runtime has said which scene is unknown.
    if (!runtime->loadSceneNow(firstScene)) return 2;
    FrameSchedule schedule(1.0 / std::max(1, options.logicHz));
    runtime->setFramePeriod(schedule.period());
    const double renderPeriod = options.renderHz > 0 ? 1.0 / options.renderHz : 1.0 / 60;
    const double runStart = clock.now();
    const double quitAt = options.quitAfter > 0 ? runStart + options.quitAfter : FrameSchedule::kNever;
    double nextRender = runStart;
    double renderCost = 0.002;
    // A frame has run since the last render: the picture may have changed.
    bool renderDue = false;
    // The render waits for the frame at a tone's end: no point waking for it before.
    bool renderHeld = false;

    while (true) {
        pumpEvents();
        if (quitting()) break;
        if (layoutChanged) {
            runtime->setViewport(box.viewport());
            layoutChanged = false;
            renderDue = true;
        }
        const double due = options.everyTick ? FrameSchedule::kBusy : std::min(runtime->nextDue(), quitAt);
        const double pendingEnd = mixer.nextEventAfter(schedule.lastFrame());
        const double planned = schedule.plan(due, pendingEnd);
        const double wakeAt = (renderDue || needsPresent) && !renderHeld ? std::min(planned, nextRender) : planned;
        if (!waitUntil(wakeAt)) continue;  // input: plan again, with it queued

        double now = clock.now();
        if (now >= planned) {
            const double target = schedule.begin(planned, now, pendingEnd);
            runtime->frame(target);
            schedule.ran(target, runtime->audioTime());
            ++stats.logicFrames;
            renderDue = true;
            renderHeld = false;
            if (options.afterFrame) options.afterFrame(target);
            if (target >= quitAt) break;
            if (quitting()) break;
            now = clock.now();
        }

        // A render costs milliseconds on the software renderer; one that would still run when a
        // tone is due to end waits, so that the frame at that instant (which schedules the next
        // element) is never late. The display then lags a frame; the sound stays exact.
        const double toneEnd = mixer.nextEventAfter(schedule.lastFrame());
        const bool renderFits = toneEnd - now > renderCost * 1.5 + 0.001;
        const bool renderWanted = (renderDue || needsPresent) && now >= nextRender;
        renderHeld = renderWanted && !renderFits && now - nextRender <= kLongestRenderDelay;
        if (renderWanted && !renderHeld) {
            render();
            renderDue = false;
            const double took = clock.now() - now;
            // The estimate follows rises at once and falls slowly.
            renderCost = took > renderCost ? took : renderCost * 0.95 + took * 0.05;
            nextRender += renderPeriod;
            if (nextRender <= now) nextRender = now + renderPeriod;
        }
    }
    if (windowedKnown && options.rememberWindow) WindowGeometry::save(*preferences, windowed);
    return 0;
}

SdlHost::SdlHost(SdlOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

SdlHost::~SdlHost() = default;

bool SdlHost::open(std::string& error) { return impl_->open(error); }

const std::string& SdlHost::warning() const { return impl_->warning; }

Runtime& SdlHost::runtime() { return *impl_->runtime; }

int SdlHost::run(const std::string& firstScene) { return impl_->run(firstScene); }

SdlHost::Stats SdlHost::stats() const { return impl_->stats; }

bool SdlHost::saveScreenshot(const std::string& pngPath, std::string& error) {
    Impl& im = *impl_;
    if (!im.renderer) {
        error = "no renderer";
        return false;
    }
    // The last presented list is drawn again into the back buffer and read from there, since a
    // presented buffer's contents are undefined afterwards.
    im.drawer->draw(im.lastPresented, im.box.x, im.box.y);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(im.renderer, &w, &h);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    return writePng(pngPath, w, h, rgba, error);
}

SdlHost::Point SdlHost::viewportToWindow(float x, float y) const {
    const Impl& im = *impl_;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(im.window, &ww, &wh);
    SDL_GetRendererOutputSize(im.renderer, &dw, &dh);
    const float sx = dw > 0 ? float(ww) / float(dw) : 1.0f;
    const float sy = dh > 0 ? float(wh) / float(dh) : 1.0f;
    return {(x + float(im.box.x)) * sx, (y + float(im.box.y)) * sy};
}

}  // namespace engine
