// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's share of a core while the copy test sends under noise, fading and a second
// station together: the trainer on its real SDL host (offscreen video and the disk audio driver
// unless the environment names others), lesson 10, in this process; CPU time of every thread
// over a window after a warm-up, with the machine's load. The same run without conditions is
// printed beside it.
// Usage: bench_bandsending [--seconds S]
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchStats.h"
#include "MachineLoad.h"
#include "OwnHome.h"
#include "app/AppScenes.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlHost.h"
#include "menu/HouseAds.h"
#include "practice/PracticeVars.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

// Share of one core over `seconds` after a two-second warm-up; negative if the host did not open.
double measure(bool band, double seconds) {
    VarsINI::resetToDefaults();
    quorix::AppState state;  // outlives the host
    VarsINI::setanimate = 0;
    VarsINI::idLesson = 11;  // lesson 10
    state.practice.copyTest = true;
    state.practice.runMinutes = PracticeVars::kMaxMinutes;  // sending all through the window
    state.practice.band.noise = state.practice.band.qsb = state.practice.band.qrm = band;
    state.practice.band.snrDb = 3;

    engine::SdlOptions sdl;
    sdl.appId = "org.quorix.Quorix";
    sdl.quitAfter = seconds + 2.5;
    sdl.makeAdvertising = [] { return std::make_unique<quorix::HouseAds>(); };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    double cpuFrom = -1, cpuTo = -1, wallFrom = 0, wallTo = 0;
    sdl.afterFrame = [&](double) {
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (cpuFrom < 0 && wall >= 2) {
            cpuFrom = cpuSeconds();
            wallFrom = wall;
        } else if (cpuFrom >= 0 && cpuTo < 0 && wall >= 2 + seconds) {
            cpuTo = cpuSeconds();
            wallTo = wall;
        }
    };
    engine::SdlHost host(sdl);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "bench_bandsending: %s\n", error.c_str());
        return -1;
    }
    quorix::registerAppScenes(host.runtime(), state);
    host.run(scenes::kKey);
    if (cpuTo < 0) return -1;
    return 100.0 * (cpuTo - cpuFrom) / (wallTo - wallFrom);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    char pattern[] = "/tmp/quorix-bandsending-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path home = pattern;
    useOwnHome(home);
    for (bool band : {false, true}) {
        const double share = measure(band, seconds);
        std::printf("copy test sending, lesson 10, %-32s CPU %5.2f%% of a core  (%s)\n",
                    band ? "noise + QSB + QRM (SNR 3 dB):" : "no conditions:", share, loadAverage().c_str());
    }
    std::filesystem::remove_all(home);
    return 0;
}
