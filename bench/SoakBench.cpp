// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: the key screen sending with its generator on, first for an hour of simulated time on the
// headless host, then for ten minutes of real time on the SDL backend (offscreen video, dummy
// audio), with the resident memory sampled throughout. Prints the samples and the growth after
// warm-up, and the resident memory at each practice break (five minutes of sending) with its change
// since the break before; the target is flat. Arguments: simulated seconds, real seconds (defaults
// 3600 600) and, third, a lesson (1..55; default: free mode over all 55 symbols).
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlHost.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory when each practice break is acknowledged, and its change since the last.
struct Breaks {
    int count = 0;
    double last = -1;
    void add(double t) {
        const double mib = residentMiB();
        ++count;
        // The allocator's own account: what is in use, and what it holds free (in its arenas).
        const struct mallinfo2 heap = mallinfo2();
        const double used = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
        const double spare = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
        if (last < 0) std::printf("  break %d at t = %7.0f s  rss = %7.1f MiB", count, t, mib);
        else
            std::printf("  break %d at t = %7.0f s  rss = %7.1f MiB  (%+.2f MiB since the break before)", count, t, mib,
                        mib - last);
        std::printf("  heap in use %.1f MiB, free in it %.1f MiB\n", used, spare);
        std::fflush(stdout);
        last = mib;
    }
};

struct Samples {
    std::vector<std::pair<double, double>> points;  // (seconds, MiB)
    void add(double t, double mib) {
        points.emplace_back(t, mib);
        std::printf("  t = %7.0f s  rss = %7.1f MiB\n", t, mib);
        std::fflush(stdout);
    }
    // From the first sample after a tenth of the run to the last.
    void report(const char* what, double total) const {
        if (points.size() < 2) return;
        std::size_t from = 0;
        while (from + 1 < points.size() && points[from].first < total / 10) ++from;
        const double growth = points.back().second - points[from].second;
        std::printf("%s: %.1f MiB after warm-up (t = %.0f s) -> %.1f MiB at the end: growth %+.2f MiB\n", what,
                    points[from].second, points[from].first, points.back().second, growth);
    }
};

int gLesson = 0;  // 0: free mode

void prepareKeyScreen() {
    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::idLesson = gLesson > 0 ? gLesson + 1 : 0;
}

void generatorOn(KeyMover& km) {
    if (gLesson == 0) {
        km.bandSliderStart->setValue(1);
        km.bandSlider->setValue(55);
    }
    km.genSlider->setValue(1);
}

void simulated(double seconds) {
    std::printf("Simulated: %.0f s of the key screen sending on the headless host\n", seconds);
    prepareKeyScreen();
    engine::HeadlessOptions o;
    o.keepAudio = false;
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host(std::move(o));
    quorix::registerAppScenes(host.runtime(), state);
    host.loadScene("key");
    KeyMover* km = host.scene()->findComponent<KeyMover>();
    generatorOn(*km);
    Samples s;
    Breaks breaks;
    const double t0 = host.now();
    double nextSample = 0, breakSince = -1;
    while (host.now() - t0 < seconds) {
        host.step();
        const double t = host.now() - t0;
        // The practice limit asks for a break: wait, then acknowledge with a key, as a user would.
        if (km->WaitText && km->WaitText->enabled()) {
            if (breakSince < 0) breakSince = t;
            if (t - breakSince > 3) {
                host.keyDown(engine::Key::Right);
                host.advance(0.05);
                host.keyUp(engine::Key::Right);
                breakSince = -1;
                breaks.add(t);
            }
        }
        if (t >= nextSample) {
            s.add(t, residentMiB());
            nextSample += seconds / 24;
        }
    }
    s.add(seconds, residentMiB());
    s.report("simulated", seconds);
}

void pushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    e.key.keysym.sym = SDLK_RIGHT;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A key press pushed from SDL's timer thread: at a break nothing is due and no frame runs until
// input arrives, so the answer cannot wait for a frame.
Uint32 pressLater(Uint32, void*) {
    pushKey(SDL_KEYDOWN);
    return 0;
}
Uint32 releaseLater(Uint32, void*) {
    pushKey(SDL_KEYUP);
    return 0;
}

void realTime(double seconds) {
    std::printf("Real time: %.0f s of the key screen sending on the SDL backend\n", seconds);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    prepareKeyScreen();
    engine::SdlOptions o;
    o.quitAfter = seconds;
    engine::Runtime* runtime = nullptr;
    Samples s;
    Breaks breaks;
    double start = -1, nextSample = 0;
    bool started = false, answering = false;
    o.afterFrame = [&](double t) {
        if (!runtime || !runtime->scene()) return;
        auto* km = runtime->scene()->findComponent<KeyMover>();
        if (!km) return;
        if (!started) {
            generatorOn(*km);
            started = true;
            start = t;
        }
        const double at = t - start;
        // The practice limit asks for a break: three seconds later a key answers it, as a user would.
        const bool onBreak = km->WaitText && km->WaitText->enabled();
        if (onBreak && !answering) {
            answering = true;
            breaks.add(at);
            SDL_AddTimer(3000, pressLater, nullptr);
            SDL_AddTimer(3050, releaseLater, nullptr);
        } else if (!onBreak) {
            answering = false;
        }
        if (at >= nextSample) {
            s.add(at, residentMiB());
            nextSample += seconds / 20;
        }
    };
    quorix::AppState state;  // outlives the host
    engine::SdlHost host(o);
    std::string error;
    if (!host.open(error)) {
        std::printf("  cannot open the SDL backend: %s\n", error.c_str());
        return;
    }
    runtime = &host.runtime();
    quorix::registerAppScenes(host.runtime(), state);
    host.run("key");
    s.add(seconds, residentMiB());
    s.report("real time", seconds);
    const engine::SdlHost::Stats st = host.stats();
    std::printf("real time: %lld renders, %lld of them found nothing changed and built no draw list; %lld presents\n",
                st.renders, st.unchangedRenders, st.presents);
}

}  // namespace

int main(int argc, char** argv) {
    const double simSeconds = argc > 1 ? std::atof(argv[1]) : 3600;
    const double realSeconds = argc > 2 ? std::atof(argv[2]) : 600;
    gLesson = argc > 3 ? std::atoi(argv[3]) : 0;
    if (simSeconds > 0) simulated(simSeconds);
    if (realSeconds > 0) realTime(realSeconds);
    return 0;
}
