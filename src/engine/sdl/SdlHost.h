// SPDX-License-Identifier: GPL-3.0-or-later
// The real backend: an SDL2 window, renderer, fonts, audio device and platform services driving
// one Runtime in real time on the FrameSchedule: logic frames at a fixed rate (about 1 kHz) while
// a key or pointer is held or a component changes something on every frame; otherwise (at rest,
// or while only tones the mixer has scheduled sound) the loop waits for input or the next due
// instant, a tone's end among them; rendering at the display rate from the latest state, only
// after a frame and only when the picture changed.
//
// Supports: Linux desktops (X11/Wayland), the offscreen video driver (for tests) and SDL's disk and
// dummy audio drivers. Lacks: nothing that the screens use. Depends on SDL2 2.26, SDL2_ttf 2.20,
// libpng and the fonts DejaVu Sans and Droid Sans Fallback.
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Advertising;
class Runtime;

struct SdlOptions {
    std::string title = "Quorix";
    // The desktop's name for the program (window class and Wayland app id): matches the desktop
    // entry, so the window gets its icon and name in the task bar. Empty: SDL's default.
    std::string appId;
    // Whether the window opens where it was left and keeps its size and place for next time.
    bool rememberWindow = true;
    // The window's icon as PNG bytes (none when empty).
    std::span<const unsigned char> iconPng;
    int logicHz = 1000;
    double renderHz = 60;
    // Ends the run after this many seconds (<= 0: runs until the window is closed).
    double quitAfter = 0;
    // Audio buffer in sample frames; 480 at 48 kHz keeps SDL's disk and dummy drivers near real time.
    int audioSamples = 480;
    // The buffer while the screen is keyed by hand (Mixer::handKeying): 3 ms, a whole number of
    // milliseconds as the disk and dummy drivers sleep, so the first element of a straight key or
    // the keyer sounds about as soon as a callback can start it. An open device takes it at the
    // first input that finds nothing sounding; on other screens the device goes back to
    // audioSamples the same way. <= 0: audioSamples throughout.
    int handAudioSamples = 144;
    // Seconds at rest after which the audio device closes (its thread stops waking); it opens
    // again at the first input or request to sound. <= 0: never closes.
    double audioIdleSeconds = 10.0;
    // Where the preferences file lives (the window's size and place are kept there too); empty:
    // the platform's config folder.
    std::string preferencesPath;
    // Overrides the system language number for this run (-1: from the environment).
    int languageOverride = -1;
    // Optional advertising implementation (NullAdvertising when null).
    std::function<std::unique_ptr<Advertising>()> makeAdvertising;
    // Runs a frame on every tick even when nothing is due (instead of sleeping), for scripts that
    // act from afterFrame at chosen instants.
    bool everyTick = false;
    // Called on the main thread after every logic frame with its time: end-to-end tests and
    // benchmarks script input (SDL_PushEvent) and take measurements here.
    std::function<void(double frameTime)> afterFrame;
};

class SdlHost {
public:
    explicit SdlHost(SdlOptions options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window, fonts and audio. On failure returns false with a one-line message for the
    // user (no display, no font); a missing audio device is not a failure: the trainer runs on
    // silent and warning() says so.
    bool open(std::string& error);
    const std::string& warning() const;

    // Valid after open(): register scenes here before run().
    Runtime& runtime();
    // Loads the first scene and runs until quit; returns the process exit code.
    int run(const std::string& firstScene);

    // Figures for benchmarks: frames, renders, time to the first presented frame (seconds).
    struct Stats {
        long long logicFrames = 0;
        long long renders = 0;
        // Renders that found nothing changed in the scene and built no draw list.
        long long unchangedRenders = 0;
        long long presents = 0;
        double firstFrameSeconds = -1;
        // Closes of the audio device at rest, opens again after them, and the longest such open
        // until the first callback placed the device clock (seconds).
        long long audioCloses = 0;
        long long audioReopens = 0;
        double longestReopenSeconds = 0;
    };
    Stats stats() const;
    // Writes the picture last presented (window pixels, letterbox included) as a PNG.
    bool saveScreenshot(const std::string& pngPath, std::string& error);
    // Where a viewport pixel lies in the window's coordinates (for synthesised mouse events).
    struct Point {
        float x = 0, y = 0;
    };
    Point viewportToWindow(float x, float y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
