// SPDX-License-Identifier: GPL-3.0-or-later
// The phone backend: the engine in a browser page, compiled with emscripten. The page's glue
// (web/app.js) calls in: ticks from timers, renders from requestAnimationFrame, input events as
// they come; the host runs the logic frames that are due at their scheduled instants (the shared
// FrameSchedule), draws through CanvasRenderer, measures text with the canvas and sounds through
// the AudioWorklet copy of the Mixer (WebAudio).
//
// Supports: touch (the first finger is the pointer, others are fingers of their own), mouse, keyboard, the phone's
// keyboard and IME through a hidden input element, the screen wake lock, pause on visibilitychange, the data folder in
// IndexedDB. Lacks: threads (none are needed), a clipboard read without a paste event. Depends on emscripten 3.1.6 and
// a browser with WebAssembly, AudioWorklet and IndexedDB.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputEvent.h"

namespace engine {

class Advertising;
class Clock;
class Runtime;

struct WebOptions {
    int logicHz = 1000;
    // Optional advertising implementation, given the clock that the host's blocking waits advance.
    std::function<std::unique_ptr<Advertising>(Clock&)> makeAdvertising;
};

class WebHost {
public:
    // Reads the page's start values (size, language, sample rate) from the glue.
    explicit WebHost(WebOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The host the page's calls reach (the one made last).
    static WebHost* current();

    Runtime& runtime();
    Clock& clock();
    // Loads the first scene; false when it is unknown.
    bool start(const std::string& firstScene);

    // From the page. tick() runs the frames that are due and returns the milliseconds until the
    // next one (-1: none planned, wait for input; -2: the page is hidden and has stopped, see
    // pause()).
    double tick();
    // Draws the latest state when the picture changed; true when it drew.
    bool render();
    // True when a render now would draw (the page asks for an animation frame only then).
    bool pictureChanged();
    void resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    // Input carries the event's timeStamp (pageMs, on performance.now(); 0 or less: now) and
    // reaches the first frame at or after that instant.
    // A pointer event at CSS pixels of the canvas: 0 down, 1 move, 2 up.
    void pointer(int kind, double cssX, double cssY, double pageMs);
    // A touch's finger (the browser's pointerId) at CSS pixels: 0 down, 1 move, 2 up; the first
    // finger down is the pointer, further fingers are fingers of their own.
    void touch(int kind, double finger, double cssX, double cssY, double pageMs);
    void wheel(double deltaY, double pageMs);
    // A key by its KeyboardEvent.key name; true when the engine uses it (the page then stops the
    // browser's own action).
    bool key(bool down, const std::string& name, unsigned mods, bool repeat, double pageMs);
    void text(int kind, const std::string& utf8);  // 0 committed, 1 composition, 2 paste
    // The page hidden (true) or shown: hidden, frames run on until nothing is scheduled to sound
    // (the end of the character sounding, never inside one), then tick() answers -2 and the app
    // hears that it paused; shown, that it resumed.
    void pause(bool paused);
    // Screen-off listening: hidden, with the learner's choice to sound on (engine/platform/
    // HiddenSound.h), the page keeps the engine at real time, as its screen would show it, and
    // asks for the sound ahead: it keeps a copy of the module's memory, runs tickAhead (frames up
    // to `seconds` ahead, whose commands go to the worklet, which holds them until due; true when
    // something sounds after now), then puts the copy back. The engine, run again over those
    // instants on its simulated clock, schedules the same commands, which the page does not post
    // twice. listening() says whether the page should do so now. stopIfSilent() stops a hidden
    // page at a gap with nothing left to sound (tick() then answers -2).
    bool listening() const;
    bool tickAhead(double seconds);
    bool stopIfSilent();
    // The lock screen's play and pause (hidden only): pause stops at the next gap between
    // characters, as a pausing page does; play sounds on.
    void media(bool play);
    // Shown again, the engine has caught up with what was sent ahead (or input cut it): its clock
    // reads the page's time again.
    void aheadDrained();
    // The next render draws the whole picture, not just what changed.
    void redrawWhole();

    struct Stats {
        long long logicFrames = 0;
        long long renders = 0;
        long long draws = 0;
        double drawnShare = 0;  // the draws' covered shares of the area, summed
        double firstDrawSeconds = -1;
    };
    Stats stats() const;
    // The clock's time without its blocking waits (seconds since the host was made).
    double realTime() const;
    // The texts of the picture on the canvas, each followed by a line break.
    std::string shownTexts() const;
    // The centre of a shown object of the current scene, in CSS pixels of the canvas.
    bool objectPoint(const std::string& name, double& cssX, double& cssY) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
