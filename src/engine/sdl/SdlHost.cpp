// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host: opens the window, renderer, fonts and audio, and runs the Runtime's frames on a
// fixed schedule with rendering at the display rate. The window itself is SdlWindow.cpp's.
#include "engine/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/core/Log.h"
#include "engine/input/MidiKeys.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/AlsaMidi.h"
#include "engine/sdl/EventWait.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlClock.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlHostImpl.h"
#include "engine/sdl/WindowGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// However busy the tones keep the loop, the picture is redrawn at least this often.
constexpr double kLongestRenderDelay = 0.25;
// A device opened again gets this long for its first callback, which places the device clock
// before anything is scheduled on it; one slower than that is used with the clock's provisional
// line (a sound server stuck this long would not sound in time either way).
constexpr double kFirstCallbackWait = 0.25;
// How long a render waits for the frame that follows one that acted (one logic tick and a little).
constexpr double kFollowUpWait = 0.0025;

}  // namespace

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
    audioRest =
        DeviceRest(audio->isOpen(), options.audioIdleSeconds > 0 ? options.audioIdleSeconds : DeviceRest::kNever);
    // Whatever asks to sound (a key, the generator, a preview, a routine) goes through the mixer:
    // a device closed at rest opens there, before the start is placed on its clock.
    mixer.setBeforeSound([this] { wakeAudio(false); });

    auto ui = std::make_unique<UiSystem>();
    widgets = ui.get();
    runtime = std::make_unique<Runtime>(RuntimeServices{clock, mixer, *platform, *preferences, *advertising, *tones},
                                        std::move(ui));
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
    midiEvent = SDL_RegisterEvents(1);
    if (midiEvent != static_cast<Uint32>(-1)) {
        const Uint32 type = midiEvent;
        midi.start([this] { return clock.now(); },
                   [type] {
                       SDL_Event wake{};
                       wake.type = type;
                       SDL_PushEvent(&wake);
                   });
    }
    clock.setWhileBlocked([this] {
        pumpEvents();
        if (needsPresent && havePresented) present(lastPresented);
        return !quitting();
    });
    updateLayout();
    runtime->setViewport(box.viewport());
    widgets->setPixelsPerPoint(box.pixelsPerPointY);
    layoutChanged = false;
    return true;
}
void SdlHost::Impl::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

int SdlHost::Impl::wantedAudioSamples() const {
    return mixer.handKeying() && options.handAudioSamples > 0 ? options.handAudioSamples : options.audioSamples;
}

void SdlHost::Impl::wakeAudio(bool onInput) {
    const int samples = wantedAudioSamples();
    // Input on a screen keyed by hand with the device open at another buffer: when nothing has
    // sounded for a moment, it opens again at once with the hand key's (as after rest), before
    // the frame that takes the input, so a press's first element is placed on the new device.
    constexpr double kSoundedWithin = 0.1;
    bool switching = false;
    if (onInput && audio->isOpen() && audio->bufferFrames() != samples &&
        mixer.nextEventAfter(clock.now() - kSoundedWithin) == FrameSchedule::kNever && !mixer.bandOn()) {
        audio->closeDevice();
        audioRest.closed();
        switching = true;
    }
    if (!audioRest.wake()) return;
    const double start = clock.now();
    std::string why;
    if (!audio->open(samples, why)) {
        // As when there is no device at start-up: silent from here on, said once, never retried.
        audioRest.openFailed();
        warning = "no audio device: running silent (" + why + ")";
        logLine(warning);
        return;
    }
    audioRest.opened();
    const double opened = clock.now();
    const bool placed = audio->waitForClock(kFirstCallbackWait);
    // Nothing sounded for a while, so no start has a spacing to keep to one before: the new line
    // need not keep the headroom it was placed with.
    if (switching && placed) mixer.deviceClock().settle(clock.now());
    const double took = clock.now() - start;
    ++stats.audioReopens;
    stats.longestReopenSeconds = std::max(stats.longestReopenSeconds, took);
    char line[200];
    std::snprintf(line, sizeof line,
                  "Audio: opened again (%d frames per buffer) in %.1f ms, the first callback %.1f ms after the open%s",
                  audio->bufferFrames(), took * 1000, (took - (opened - start)) * 1000,
                  placed ? "" : " (none yet: the device clock is provisional)");
    logLine(line);
}

// Closes the device once the loop has been at rest for the idle period (see DeviceRest).
void SdlHost::Impl::restAudio(double due, double pendingEnd) {
    // The band's noise plays on without a schedule; asked last, as it takes the mixer's lock.
    const bool quiet = due != FrameSchedule::kBusy && pendingEnd == FrameSchedule::kNever && !mixer.bandOn();
    const double now = clock.now();
    audioRest.observe(now, quiet, due);
    if (audio->isOpen() && audioRest.closeDue(now)) {
        audio->closeDevice();
        audioRest.closed();
        ++stats.audioCloses;
    }
}

void SdlHost::Impl::handle(const SDL_Event& e) {
    // Any input ends rest, and a device closed at rest opens before the event reaches a frame.
    // The audio subsystem's own news of devices is not input.
    if (e.type != SDL_AUDIODEVICEADDED && e.type != SDL_AUDIODEVICEREMOVED && e.type != SDL_QUIT) wakeAudio(true);
    if (midiEvent != 0 && e.type == midiEvent) {
        for (const AlsaMidi::Message& m : midi.drain()) {
            InputEvent ev;
            if (MidiKeys::take(m.bytes, 3, m.time, ev)) runtime->queueInput(std::move(ev));
        }
        return;
    }
    switch (e.type) {
        case SDL_QUIT: quit = true; return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateLayout();
                    noteWindowedGeometry();
                    return;
                case SDL_WINDOWEVENT_MOVED: noteWindowedGeometry(); return;
                case SDL_WINDOWEVENT_EXPOSED: needsPresent = true; return;
                case SDL_WINDOWEVENT_MINIMIZED: platform->notifyPaused(true); return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: platform->notifyPaused(false); return;
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND: platform->notifyPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: platform->notifyPaused(false); return;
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
        default: break;
    }
    translated.clear();
    input.translate(e, translated);
    // SDL stamps its events in whole milliseconds: that is when the key really moved.
    const double age = static_cast<double>(SDL_GetTicks() - e.common.timestamp) / 1000.0;
    for (InputEvent& ev : translated) {
        if (age >= 0 && age < 1) ev.time = std::max(0.0, runtime->clock().now() - age);
        runtime->queueInput(std::move(ev));
    }
}

void SdlHost::Impl::present(const DrawList& list) {
    // The picture lives in a render target of its own, which keeps its pixels between presents
    // (the back buffer does not), so that only what changed since the last present is redrawn.
    if (canvas && (canvasWidth != list.width || canvasHeight != list.height)) {
        SDL_DestroyTexture(canvas);
        canvas = nullptr;
    }
    if (!canvas && list.width > 0 && list.height > 0) {
        canvas =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
        canvasWidth = list.width;
        canvasHeight = list.height;
        canvasDrawn = false;
    }
    if (!canvas || SDL_SetRenderTarget(renderer, canvas) != 0) {
        // No render targets here: the whole picture every time.
        drawer->draw(list, box.x, box.y);
    } else {
        const std::vector<PixelRect> regions = canvasDrawn ? drawer->changedRegions(lastPresented, list)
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
    ++stats.renders;
    const bool changed = drawState.read(*scene, runtime->viewport(), fonts);
    if (havePresented && !needsPresent && !changed) {
        ++stats.unchangedRenders;
        return;
    }
    DrawList list = buildDrawList(*scene, runtime->viewport(), fonts);
    // The picture is this list's from here on, presented or equal to the one presented.
    drawState.keep();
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
    constexpr double kShortWait = kEventWaitTail;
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
        SDL_Event e;
        if (t == FrameSchedule::kNever) {
            // Nothing due at all: only input can change anything.
            if (SDL_WaitEvent(&e)) {
                handle(e);
                return false;
            }
            clock.sleepUntil(clock.now() + kOffscreenSlice);  // SDL failed to wait: no busy loop
            continue;
        }
        if (SDL_WaitEventTimeout(&e, eventWaitMs(ahead))) {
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
    // A tone the mixer has scheduled plays on without frames: the loop sleeps to the next
    // instant anything is due (the tone's end among them) or input, and sends the same samples.
    // A held key or pointer still runs a frame on every tick.
    runtime->setFramesWhileSounding(false);
    const double renderPeriod = options.renderHz > 0 ? 1.0 / options.renderHz : 1.0 / 60;
    const double runStart = clock.now();
    const double quitAt = options.quitAfter > 0 ? runStart + options.quitAfter : FrameSchedule::kNever;
    double nextRender = runStart;
    double renderCost = 0.002;
    // A frame has run since the last render: the picture may have changed.
    bool renderDue = false;
    // The render waits for the frame at a tone's end: no point waking for it before.
    bool renderHeld = false;
    // When the render was first held for a frame about to follow (kNever: it is not).
    double heldSince = FrameSchedule::kNever;

    while (true) {
        pumpEvents();
        if (quitting()) break;
        if (layoutChanged) {
            runtime->setViewport(box.viewport());
            widgets->setPixelsPerPoint(box.pixelsPerPointY);
            layoutChanged = false;
            renderDue = true;
        }
        const double due = options.everyTick ? FrameSchedule::kBusy : std::min(runtime->nextDue(), quitAt);
        const double pendingEnd = mixer.nextEventAfter(schedule.lastFrame());
        const double planned = schedule.plan(due, pendingEnd);
        restAudio(due, pendingEnd);
        double wakeAt = (renderDue || needsPresent) && !renderHeld ? std::min(planned, nextRender) : planned;
        wakeAt = std::min(wakeAt, audioRest.closeAt());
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
        // A frame that acted is followed by one more a tick later (Runtime::nextDue): the picture
        // waits for it, so that one render shows both instead of a second render finding nothing
        // changed. Only briefly, so that frames on every tick (a key held) still show at once.
        const double nextPlanned = schedule.plan(runtime->nextDue(), toneEnd);
        if (renderWanted && !renderHeld && nextPlanned - now < kFollowUpWait && now - heldSince < kFollowUpWait)
            renderHeld = true;
        if (!renderHeld) heldSince = FrameSchedule::kNever;
        else if (heldSince == FrameSchedule::kNever) heldSince = now;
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
