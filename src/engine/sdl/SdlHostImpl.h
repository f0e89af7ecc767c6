// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's state, shared by the files that carry it: SdlHost.cpp (start-up, events and the
// run loop) and SdlWindow.cpp (the window, its renderer and its layout).
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/DeviceRest.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawState.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/AlsaMidi.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlClock.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/WindowGeometry.h"

namespace engine {

class UiSystem;

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool videoDriverRequested(const char* driver);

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
    UiSystem* widgets = nullptr;  // the runtime's, told the display's point size with each layout
    // The last size and place while neither full screen, maximised nor minimised.
    WindowRect windowed;
    bool windowedKnown = false;
    bool fullByHand = false;  // covering the display without a window manager (F11)
    bool layoutChanged = true;
    bool needsPresent = true;
    bool quit = false;
    bool havePresented = false;
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0, canvasHeight = 0;
    bool canvasDrawn = false;  // holds lastPresented's picture
    bool offscreen = false;
    DrawList lastPresented;
    // What lastPresented was built from: a render that finds the same builds nothing.
    DrawState drawState;
    std::vector<InputEvent> translated;

    Mixer mixer{48000};
    std::unique_ptr<ToneBank> tones;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Advertising> advertising;
    std::unique_ptr<SdlAudioDevice> audio;
    DeviceRest audioRest{false};
    std::unique_ptr<Runtime> runtime;
    // MIDI paddle adapters: the reader thread wakes the loop with this event type.
    AlsaMidi midi;
    Uint32 midiEvent = 0;

    explicit Impl(SdlOptions o) : options(std::move(o)) {}

    ~Impl() {
        // The scene's audio sources give their voices back to the mixer, so the runtime goes first;
        // the audio thread stops before anything it reads is gone.
        midi.stop();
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
    // Ends rest (a closed device opens, at the buffer wanted now); on input (before the frame that
    // takes it) also switches an open device to the buffer wanted, when nothing sounds.
    void wakeAudio(bool onInput);
    // The buffer the device should have now (SdlOptions::audioSamples or handAudioSamples).
    int wantedAudioSamples() const;
    void restAudio(double due, double pendingEnd);
    bool quitting() const { return quit || (platform && platform->quitRequested()); }
};

}  // namespace engine
