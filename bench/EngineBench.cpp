// SPDX-License-Identifier: GPL-3.0-or-later
// Engine figures on the real SDL path (offscreen video, disk audio with a 480-sample buffer):
//   tone start accuracy of 200 delayed starts, measured in the written audio;
//   CPU use with logic frames at about 1 kHz, at rest and with a tone every 100 ms;
//   time to the first presented frame and peak resident memory.
// Usage: bench_engine [--starts N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "Gallery.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlHost.h"
#include "support/ToneDetector.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

long peakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorix-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

SdlOptions baseOptions(const std::string& dir) {
    SdlOptions o;
    o.preferencesPath = dir + "/preferences.ini";
    o.audioSamples = 480;
    return o;
}

// The device runs this long before the first request, as it does in the trainer while the user
// is still on the menu, so that its real rate is known.
constexpr double kWarmUp = 3.0;

// Requests n tones with random delays and measures where they start in the disk driver's file.
void toneStartAccuracy(const std::string& dir, int n) {
    const std::string raw = dir + "/starts.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    SdlOptions o = baseOptions(dir);
    std::vector<double> requestedStart;  // engine time each tone should sound
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> delay(0.0, 0.060);
    const double spacing = 0.090;  // a t33d tone plus room, so tones never overlap
    double next = kWarmUp;
    AudioSource* source = nullptr;
    Runtime* rt = nullptr;
    o.afterFrame = [&](double t) {
        if (static_cast<int>(requestedStart.size()) >= n || t < next) return;
        const double d = delay(rng);
        source->playDelayed(d);
        requestedStart.push_back(rt->audioTime() + d);
        next = t + spacing;
    };
    o.quitAfter = kWarmUp + n * spacing + 0.5;
    o.everyTick = true;  // the requests come from the frame hook
    auto host = std::make_unique<SdlHost>(o);
    std::string error;
    if (!host->open(error)) {
        std::printf("tone starts: cannot open: %s\n", error.c_str());
        return;
    }
    rt = &host->runtime();
    rt->registerScene("bench", [&](Scene& s) {
        source = &s.createObject("player").addComponent<AudioSource>();
        source->setClip(s.runtime().tones().get("t33d"));
    });
    host->run("bench");
    std::vector<std::int64_t> scheduled;
    for (const auto& e : rt->mixer().log())
        if (e.kind == Mixer::LogEntry::Kind::Play) scheduled.push_back(e.startSample);
    host.reset();  // closing flushes the file
    const auto samples = quorix::testing::readRawFloatFile(raw.c_str());
    const auto tones = quorix::testing::detectTones(samples, 48000);
    if (tones.size() != requestedStart.size() || tones.size() < 3) {
        std::printf("tone starts: found %zu tones for %zu requests\n", tones.size(), requestedStart.size());
        return;
    }
    // The file's own time base runs off real time (the disk driver sleeps whole milliseconds),
    // so fit onset = a + b * request and take the residuals: that is how far each start is from
    // where it was asked to be, once the device's real rate is known.
    const std::size_t m = tones.size();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const double x = requestedStart[i], y = tones[i].start;
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double b = (m * sxy - sx * sy) / (m * sxx - sx * sx);
    const double a = (sy - b * sx) / m;
    std::vector<double> err, schedErr;
    for (std::size_t i = 0; i < m; ++i) {
        err.push_back(std::abs(tones[i].start - (a + b * requestedStart[i])) * 1000);
        schedErr.push_back(std::abs((tones[i].start - tones[0].start) * 48000 - double(scheduled[i] - scheduled[0])) /
                           48.0);
    }
    if (std::getenv("QUORIX_BENCH_DUMP"))
        for (std::size_t i = 0; i < m; ++i)
            std::printf("  %7.3f s  residual %+.3f ms\n", requestedStart[i],
                        (tones[i].start - (a + b * requestedStart[i])) * 1000);
    std::printf("tone starts (%zu delayed starts after %.0f s of device warm-up, disk driver, 480-sample buffer):\n", m,
                kWarmUp);
    std::printf("  device rate: %.4f x nominal (the disk driver's own drift)\n", b);
    std::printf("  error against the request time: median %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(err, 0.5),
                percentile(err, 0.99), percentile(err, 1.0));
    std::printf("  onset against the scheduled device sample: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                percentile(schedErr, 0.5), percentile(schedErr, 0.99), percentile(schedErr, 1.0));
}

// CPU share of one core over a few seconds of the gallery, optionally beeping every 100 ms.
void cpuUse(const std::string& dir, bool playing) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    const std::string raw = dir + "/cpu.raw";
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    SdlOptions o = baseOptions(dir);
    const double seconds = 6;
    o.quitAfter = seconds + 1;
    double nextBeep = 0;
    AudioSource* beeper = nullptr;
    // The beeps come from the frame hook; at rest the loop sleeps, so no hook runs.
    o.everyTick = playing;
    o.afterFrame = [&](double t) {
        if (playing && t >= nextBeep && beeper) {
            beeper->playDelayed(0.01);
            nextBeep = t + 0.1;
        }
    };
    SdlHost host(o);
    std::string error;
    if (!host.open(error)) {
        std::printf("cpu: cannot open: %s\n", error.c_str());
        return;
    }
    quorix::sandbox::registerGallery(host.runtime());
    host.runtime().registerScene("cpu", [&](Scene& s) {
        quorix::sandbox::buildGallery(s);
        beeper = &s.createObject("beeper").addComponent<AudioSource>();
        beeper->setClip(s.runtime().tones().get("t33d"));
    });
    const double cpuAtStart = cpuSeconds();
    const auto wallAtStart = WallClock::now();
    host.run("cpu");
    const double cpuUsed = cpuSeconds() - cpuAtStart;
    const double wall = std::chrono::duration<double>(WallClock::now() - wallAtStart).count();
    const auto st = host.stats();
    std::printf("cpu, gallery %s: %.1f%% of one core (%lld logic frames, %lld presents in %.1f s)\n",
                playing ? "with a tone every 100 ms" : "at rest", 100.0 * cpuUsed / wall, st.logicFrames, st.presents,
                seconds + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = WallClock::now();
    int starts = 200;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--starts") == 0) starts = std::atoi(argv[i + 1]);
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string dir = scratch();

    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir + "/first.raw").c_str(), 1);
        SdlOptions o = baseOptions(dir);
        o.quitAfter = 0.2;
        SdlHost host(o);
        std::string error;
        if (host.open(error)) {
            quorix::sandbox::registerGallery(host.runtime());
            host.run(quorix::sandbox::kGalleryScene);
            const double first = host.stats().firstFrameSeconds;
            const double sinceStart = std::chrono::duration<double>(WallClock::now() - started).count() - 0.2;
            std::printf("first frame: %.1f ms after the window opened, about %.1f ms after the process started\n",
                        first * 1000, std::max(first, sinceStart) * 1000);
        }
    }
    toneStartAccuracy(dir, starts);
    cpuUse(dir, false);
    cpuUse(dir, true);
    std::printf("peak resident memory: %.1f MB\n", peakRssKiB() / 1024.0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
