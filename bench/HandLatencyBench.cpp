// SPDX-License-Identifier: GPL-3.0-or-later
// Key event to the first sample scheduled, for the iambic keyer and the straight key, as the
// program measures it itself (the figure on the options page): the trainer on its real SDL host
// in this process (offscreen video and the disk audio driver unless the environment names others),
// the key screen in free mode, and presses pushed into SDL's queue from a thread of their own at
// uneven instants. SDL stamps events in whole milliseconds, so each figure is good to about 1 ms.
// With --after-rest S each press comes S seconds after the last, past the idle period after which
// the audio device closes: the figure then includes opening it again.
// Usage: bench_handlatency [--presses N] [--after-rest S]
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MachineLoad.h"
#include "OwnHome.h"
#include "app/AppScenes.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlHost.h"
#include "keyscreen/KeySettings.h"
#include "menu/HouseAds.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

void push(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);  // stamped with SDL's ticks
}

void measure(const char* label, bool keyer, SDL_Keycode sym, SDL_Scancode code, int presses, double afterRest) {
    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::idLesson = 0;
    engine::SdlOptions sdl;
    sdl.appId = "org.quorix.Quorix";
    sdl.quitAfter = (afterRest > 0 ? afterRest : 2.0) + presses * (afterRest > 0 ? afterRest + 0.1 : 0.4) + 1.0;
    sdl.makeAdvertising = [] { return std::make_unique<quorix::HouseAds>(); };
    std::vector<double> figures;
    quorix::AppState state;  // outlives the host
    // Each start by hand writes its figure; taken and cleared after every frame.
    sdl.afterFrame = [&](double) {
        if (state.keys.lastLatency >= 0) figures.push_back(state.keys.lastLatency);
        state.keys.lastLatency = -1;
    };
    engine::SdlHost host(sdl);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "bench_handlatency: %s\n", error.c_str());
        return;
    }
    // The key screen reads the settings from the preferences when it is built.
    state.keys.keyer = keyer;
    state.keys.adapterStraight = !keyer;
    state.keys.save(host.runtime().preferences());
    quorix::registerAppScenes(host.runtime(), state);
    std::atomic<bool> stop{false};
    std::thread hand([&] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> gap(250, 350);
        std::this_thread::sleep_for(std::chrono::duration<double>(afterRest > 0 ? afterRest : 2.0));
        for (int i = 0; i < presses && !stop; ++i) {
            push(SDL_KEYDOWN, sym, code);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            push(SDL_KEYUP, sym, code);
            if (afterRest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(afterRest));
            else std::this_thread::sleep_for(std::chrono::milliseconds(gap(rng)));
        }
    });
    host.run(scenes::kKey);
    stop = true;
    hand.join();
    if (figures.empty()) {
        std::printf("%-14s no press was measured\n", label);
        return;
    }
    const engine::SdlHost::Stats stats = host.stats();
    if (afterRest > 0)
        std::printf("%-14s the device closed %lld times and opened again %lld times, the slowest in %.2f ms\n", label,
                    stats.audioCloses, stats.audioReopens, 1000 * stats.longestReopenSeconds);
    std::sort(figures.begin(), figures.end());
    double sum = 0;
    for (double f : figures) sum += f;
    std::printf(
        "%-14s %zu presses: key event to first sample scheduled median %.2f ms, mean %.2f ms, worst %.2f ms  (%s)\n",
        label, figures.size(), 1000 * figures[figures.size() / 2], 1000 * sum / double(figures.size()),
        1000 * figures.back(), loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    int presses = 40;
    double afterRest = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0) presses = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--after-rest") == 0) afterRest = std::atof(argv[i + 1]);
    }
    if (afterRest > 0) std::printf("Each press %.0f s after the last (the audio device closed at rest):\n", afterRest);
    char pattern[] = "/tmp/quorix-handlatency-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path home = pattern;
    useOwnHome(home);
    measure("iambic keyer", true, SDLK_RIGHT, SDL_SCANCODE_RIGHT, presses, afterRest);
    measure("straight key", false, SDLK_LCTRL, SDL_SCANCODE_LCTRL, presses, afterRest);
    std::filesystem::remove_all(home);
    return 0;
}
