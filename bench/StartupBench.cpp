// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the trainer's real SDL host: the time from opening the host (SDL, fonts, the
// renderer's choice, the window, the audio device) to the first presented frame of the menu, and
// the peak resident memory, for the renderer the host chooses by itself and with
// QUORIX_RENDERER=software, in the same run. Each start is a child process of its own (forked
// before anything of SDL is loaded), so nothing carries over; the median of the runs is printed.
// Run it in a real window (DISPLAY set, e.g. under Xvfb): there the choice involves OpenGL.
// Usage: bench_startup [--runs N]
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MachineLoad.h"
#include "OwnHome.h"
#include "app/AppScenes.h"
#include "engine/sdl/SdlHost.h"
#include "menu/HouseAds.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

namespace {

struct Start {
    double firstFrameMs = -1;
    double peakMb = -1;
};

// In the child: opens the host, runs the menu until shortly after its first frame, and writes
// the figures to fd.
void startOnce(int fd) {
    quorix::VarsINI::resetToDefaults();
    quorix::VarsINI::setanimate = 0;
    engine::SdlOptions sdl;
    sdl.appId = "org.quorix.Quorix";
    sdl.quitAfter = 0.3;
    sdl.makeAdvertising = [] { return std::make_unique<quorix::HouseAds>(); };
    Start s;
    {
        quorix::AppState state;  // outlives the host
        engine::SdlHost host(sdl);
        std::string error;
        if (host.open(error)) {
            quorix::registerAppScenes(host.runtime(), state);
            host.run(quorix::scenes::kMenu);
            s.firstFrameMs = 1000 * host.stats().firstFrameSeconds;
        } else {
            std::fprintf(stderr, "bench_startup: %s\n", error.c_str());
        }
    }
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    s.peakMb = double(use.ru_maxrss) / 1024.0;
    if (write(fd, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) _exit(1);
}

Start run(const char* renderer, const std::filesystem::path& home) {
    int fds[2];
    Start s;
    if (pipe(fds) != 0) return s;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (renderer) setenv("QUORIX_RENDERER", renderer, 1);
        useOwnHome(home);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        startOnce(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (read(fds[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) s = Start{};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    char pattern[] = "/tmp/quorix-startup-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path home = pattern;
    std::printf("Start to the menu's first frame and peak memory, video %s, %d runs each (median):\n",
                getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : (getenv("DISPLAY") ? "x11" : "offscreen"),
                runs);
    struct Mode {
        const char* label;
        const char* renderer;
        double ms = 0, mb = 0;
    };
    Mode modes[] = {{"the host's own choice", nullptr}, {"QUORIX_RENDERER=software", "software"}};
    std::fflush(stdout);  // not again from each child
    // Interleaved, so that a change in the machine's load falls on both alike.
    std::vector<double> ms[2], mb[2];
    for (int i = 0; i < runs; ++i)
        for (int m = 0; m < 2; ++m) {
            const Start s = run(modes[m].renderer, home);
            if (s.firstFrameMs < 0) continue;
            ms[m].push_back(s.firstFrameMs);
            mb[m].push_back(s.peakMb);
        }
    for (int m = 0; m < 2; ++m) {
        modes[m].ms = median(ms[m]);
        modes[m].mb = median(mb[m]);
        std::printf("%-26s first frame %6.1f ms, peak RSS %6.1f MB  (%s)\n", modes[m].label, modes[m].ms, modes[m].mb,
                    loadAverage().c_str());
    }
    if (modes[1].ms > 0 && modes[1].mb > 0)
        std::printf("%-26s %.2fx the software renderer's time, %.2fx its memory (target: within 1.2x)\n",
                    modes[0].label, modes[0].ms / modes[1].ms, modes[0].mb / modes[1].mb);
    std::filesystem::remove_all(home);
    return 0;
}
