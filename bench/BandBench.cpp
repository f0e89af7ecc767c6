// SPDX-License-Identifier: GPL-3.0-or-later
// The band conditions' cost on the audio thread: the mixer renders a minute of keyed tones in
// device-sized blocks, clean and with noise, fading and a second station, and prints the share
// of one core each takes at real time.
// Usage: bench_band [--seconds S]
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchStats.h"
#include "engine/audio/BandSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"

using namespace engine;

namespace {

// CPU seconds to render `seconds` of a dot every 160 ms, in blocks of 480 samples.
double render(double seconds, bool band) {
    Mixer mixer(48000);
    const ClipRef dot = synthesizeTone("t66d", 0.066);
    const Mixer::VoiceId v = mixer.acquireVoice();
    mixer.setClip(v, dot);
    if (band) {
        BandSetting s;
        s.noise = s.qsb = s.qrm = true;
        s.snrDb = 0;
        s.seed = 1;
        mixer.setBand(s, v, 0);
    }
    std::vector<float> block(480);
    const auto blocks = static_cast<long>(seconds * 100);
    const double t0 = cpuSeconds();
    for (long b = 0; b < blocks; ++b) {
        if (b % 16 == 0) mixer.play(v, b * 0.01, b * 0.01);
        mixer.render(block.data(), 480);
    }
    return cpuSeconds() - t0;
}

// The fading on a steady carrier, sampled every millisecond: depth between the 5th and 95th
// percentiles, and the rate from the upward crossings of the median (1.476 x RATE for a Rayleigh
// envelope whose spectrum has an rms width of RATE).
void fading(float rate, float depth, double seconds) {
    BandSource band;
    BandSetting s;
    s.qsb = true;
    s.qsbRateHz = rate;
    s.qsbDepthDb = depth;
    s.seed = 7;
    band.start(s, 48000, 0);
    std::vector<float> ones(48, 1.0f), out(48);
    std::vector<double> db;
    for (long ms = 0; ms < static_cast<long>(seconds * 1000); ++ms) {
        std::fill(out.begin(), out.end(), 0.0f);
        band.render(ones.data(), out.data(), 48, ms * 48, 1);
        if (ms > 100) db.push_back(20 * std::log10(out[0] / band.headroom()));
    }
    std::vector<double> sorted = db;
    std::sort(sorted.begin(), sorted.end());
    const double p5 = sorted[sorted.size() * 5 / 100], p95 = sorted[sorted.size() * 95 / 100];
    const double median = sorted[sorted.size() / 2];
    int up = 0;
    for (std::size_t i = 1; i < db.size(); ++i) up += db[i - 1] < median && db[i] >= median;
    std::printf("  QSB %.2f Hz %4.1f dB: depth %5.2f dB, rate %.3f Hz over %.0f s\n", double(rate), double(depth),
                p95 - p5, up / (double(db.size()) / 1000) / 1.476, seconds);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    const double clean = render(seconds, false), band = render(seconds, true);
    std::printf("mixer, %.0f s of keyed tones at 48 kHz in 480-sample blocks:\n", seconds);
    std::printf("  clean:                   %.3f%% of a core\n", 100 * clean / seconds);
    std::printf("  noise + QSB + QRM on:    %.3f%% of a core\n", 100 * band / seconds);
    std::printf("fading on a steady carrier:\n");
    fading(0.1f, 10, 20000);
    fading(0.5f, 15, 4000);
    fading(2.0f, 8, 1000);
    return 0;
}
