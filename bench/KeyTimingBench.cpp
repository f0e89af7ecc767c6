// SPDX-License-Identifier: GPL-3.0-or-later
// Key screen timing, measured from the audio (each tone's half-amplitude edges):
//   1. export-wav of 10 minutes of lesson 40: wall time as a multiple of real time, peak memory;
//   2. export-wav at every speed level, tone factor 1 and 1.5: every dot and dash against
//      clip length / pitch, every gap inside a character against symbolPause;
//   3. the real-time path (SDL, offscreen video, disk audio with 480-sample buffers), lesson 10
//      with the generator on for 30 s: spread of the gaps inside characters, and whether the
//      characters in the audio spell what the receive window shows;
// Usage: bench_keytiming [--seconds S] [--live-seconds S] [--logic-hz N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/ExportWav.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlHost.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpeedLevels.h"
#include "morse/MorseTables.h"
#include "state/VarsINI.h"
#include "support/ToneDetector.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using quorix::testing::DetectedTone;

std::vector<float> readWav16(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> out;
    if (bytes.size() < 44) return out;
    out.reserve((bytes.size() - 44) / 2);
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                 (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        out.push_back(v / 32767.0f);
    }
    return out;
}

struct Stats {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double median() const { return pct(0.5); }
    double worst() const {
        double w = 0;
        for (double x : v) w = std::max(w, std::abs(x));
        return w;
    }
    double pct(double p) const {
        if (v.empty()) return 0;
        std::vector<double> s;
        for (double x : v) s.push_back(std::abs(x));
        std::sort(s.begin(), s.end());
        return s[static_cast<std::size_t>(std::min<double>(s.size() - 1, std::ceil(p * s.size()) - 1))];
    }
};

std::string scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorix-keybench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

// What the level and tone factor should produce, as the key screen computes it.
struct Expected {
    double dot, dash, gap;  // seconds
};

Expected expectedFor(int level, float tone) {
    const SpeedLevel* l = SpeedLevels::find(level);
    const engine::ToneBank bank;
    const double dot = bank.get(std::string(l->dotClip))->lengthSeconds() / tone;
    const double dash = bank.get(std::string(l->dashClip))->lengthSeconds() / tone;
    const auto pause = static_cast<std::int32_t>(static_cast<float>(l->symbolPause) / tone);
    return {dot, dash, pause / 1000.0};
}

void exportAccuracy(const std::string& dir, double seconds) {
    std::printf("2. export-wav, element lengths and gaps inside characters (ms):\n");
    std::printf("   level tone  elements  elem median  elem worst   gaps  gap median  gap worst\n");
    for (float tone : {1.0f, 1.5f}) {
        for (int level = 1; level <= 7; ++level) {
            quorix::ExportOptions o;
            o.out = dir + "/level.wav";
            o.lesson = 40;
            o.speed = level;
            o.tone = tone;
            o.seconds = seconds;
            VarsINI::resetToDefaults();
            std::string err;
            if (quorix::runExportWav(o, err) != 0) {
                std::printf("   export failed: %s\n", err.c_str());
                return;
            }
            const Expected want = expectedFor(level, tone);
            const auto samples = readWav16(o.out);
            auto tones = quorix::testing::detectTones(samples, 48000);
            // The recording's end may cut the last tone short.
            if (!tones.empty() && tones.back().end > samples.size() / 48000.0 - 0.02) tones.pop_back();
            const double edge = engine::kEdgeSeconds / tone;  // both half fades together
            Stats elem, gap;
            for (std::size_t i = 0; i < tones.size(); ++i) {
                const double len = tones[i].length() + edge;
                const double target = std::abs(len - want.dot) < std::abs(len - want.dash) ? want.dot : want.dash;
                elem.add((len - target) * 1000);
                if (i + 1 < tones.size()) {
                    const double g = tones[i + 1].start - tones[i].end - edge;
                    // A gap inside a character is the start delay; between characters the
                    // character pause comes on top, so anything well above it is not one.
                    if (g < want.gap + 0.5 * (want.gap + 0.02)) gap.add((g - want.gap) * 1000);
                }
            }
            std::printf("   %5d %4.1f  %8zu  %11.3f  %10.3f  %5zu  %10.3f  %9.3f\n", level, tone, elem.v.size(),
                        elem.median(), elem.worst(), gap.v.size(), gap.median(), gap.worst());
        }
    }
}

// Splits tones into characters at gaps longer than the in-character gap and decodes them.
std::string decodeAudio(const std::vector<DetectedTone>& tones, double dotDashSplit, double charGap) {
    std::string out, code;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        code += tones[i].length() < dotDashSplit ? '.' : '-';
        const bool last = i + 1 == tones.size() || tones[i + 1].start - tones[i].end > charGap;
        if (last) {
            const auto text = morse::decodeLookup(code);
            out += text ? std::string(*text) : "?";
            code.clear();
        }
    }
    return out;
}

void livePath(const std::string& dir, double seconds, int logicHz) {
    // The configuration of `quorix --scene key --lesson 10 --generator on --quit-after S`, run
    // in-process so that the receive window can be read at the end.
    const std::string raw = dir + "/live.raw";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    VarsINI::resetToDefaults();
    VarsINI::idLesson = 11;
    VarsINI::setanimate = 0;
    engine::SdlOptions so;
    so.preferencesPath = dir + "/prefs.ini";
    so.audioSamples = 480;
    so.logicHz = logicHz;
    so.quitAfter = seconds;
    engine::Runtime* rt = nullptr;
    KeyMover* km = nullptr;
    std::string received;
    std::size_t seen = 0;
    so.afterFrame = [&](double) {
        if (!km) {
            km = rt->scene()->findComponent<KeyMover>();
            if (km) km->genSlider->setValue(1);
            return;
        }
        const std::string& w = km->TextWindow->text();
        if (w.size() > seen) received.append(w, seen, std::string::npos);
        else if (w.size() < seen) received += w;
        seen = w.size();
    };
    quorix::AppState state;  // outlives the host
    auto host = std::make_unique<engine::SdlHost>(so);
    std::string error;
    if (!host->open(error)) {
        std::printf("3. live path: cannot open: %s\n", error.c_str());
        return;
    }
    rt = &host->runtime();
    quorix::registerAppScenes(*rt, state);
    host->run("key");
    const int level = km ? static_cast<int>(km->tempSlider->value()) : 5;
    const Expected want = expectedFor(level, km ? km->pitchSlider->value() : 1.0f);
    const double wordPause = km ? km->wordPause / 1000.0 : 0.134;
    if (std::getenv("QUORIX_BENCH_DUMP")) {
        const auto log = rt->mixer().log();
        for (std::size_t i = 1; i < log.size(); ++i)
            std::printf(
                "   play req %.4f start %.4f (+%.1f ms) sample %lld, gap after previous end %.2f ms (in samples %.2f ms)\n",
                log[i].requestTime, log[i].startTime, (log[i].startTime - log[i].requestTime) * 1000,
                (long long)log[i].startSample, (log[i].startTime - log[i - 1].startTime - log[i - 1].duration) * 1000,
                (log[i].startSample - log[i - 1].startSample) / 48.0 - log[i - 1].duration * 1000);
    }
    host.reset();  // flushes the file

    const auto tones = quorix::testing::detectTones(quorix::testing::readRawFloatFile(raw.c_str()), 48000);
    const double edge = engine::kEdgeSeconds;
    Stats gaps;
    std::vector<double> raws;
    for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
        const double g = tones[i + 1].start - tones[i].end - edge;
        if (g < want.gap + wordPause * 0.5) raws.push_back(g);
    }
    std::vector<double> sorted = raws;
    std::sort(sorted.begin(), sorted.end());
    const double mid = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    for (double g : raws) gaps.add((g - mid) * 1000);
    std::string heard = decodeAudio(tones, (want.dot + want.dash) / 2, want.gap + wordPause * 0.5);
    std::string shown;
    for (char c : received)
        if (c != ' ' && c != '\n') shown += c == 'e' ? '?' : c;
    std::printf("3. live path (SDL, disk driver, 480-sample buffer, lesson 10, %.0f s, level %d, %d logic frames/s):\n",
                seconds, level, logicHz);
    std::printf("   %zu tones; %zu gaps inside characters: median %.3f ms (start delay %.0f ms),\n", tones.size(),
                raws.size(), mid * 1000, want.gap * 1000);
    std::printf("   spread around the median: p99 %.3f ms, max %.3f ms\n", gaps.pct(0.99), gaps.worst());
    // The last character may be cut off by the end of the run, and the window may hold one that
    // the audio has not finished: compare the common part.
    const std::size_t n = std::min(heard.size(), shown.size());
    const bool same = n > 0 && heard.compare(0, n, shown, 0, n) == 0;
    std::printf("   audio spells %zu characters, the window shows %zu: %s\n", heard.size(), shown.size(),
                same ? "they agree" : "THEY DIFFER");
    if (!same) std::printf("   audio:  %s\n   window: %s\n", heard.c_str(), shown.c_str());
}

// In-process and first, so that the peak resident memory is the export's own.
void exportSpeed(const std::string& dir) {
    quorix::ExportOptions o;
    o.out = dir + "/ten-minutes.wav";
    o.lesson = 40;
    o.seconds = 600;
    VarsINI::resetToDefaults();
    const auto t0 = std::chrono::steady_clock::now();
    std::string err;
    if (quorix::runExportWav(o, err) != 0) {
        std::printf("1. export speed: the export failed: %s\n", err.c_str());
        return;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    std::printf("1. export-wav of 10 minutes of lesson 40: %.2f s wall, %.0fx real time, peak memory %.1f MB\n", wall,
                600.0 / wall, use.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 120, liveSeconds = 30;
    int logicHz = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--live-seconds") == 0) liveSeconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--logic-hz") == 0) logicHz = std::atoi(argv[i + 1]);
    }
    const std::string dir = scratch();
    exportSpeed(dir);
    exportAccuracy(dir, seconds);
    livePath(dir, liveSeconds, logicHz);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
