// The band conditions' cost on the audio thread: the mixer renders a minute of keyed tones in
// device-sized blocks, clean and with noise, fading and a second station, and prints the share
// of one core each takes at real time.
// Usage: bench_band [--seconds S]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"

using namespace engine;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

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

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    const double clean = render(seconds, false), band = render(seconds, true);
    std::printf("mixer, %.0f s of keyed tones at 48 kHz in 480-sample blocks:\n", seconds);
    std::printf("  clean:                   %.3f%% of a core\n", 100 * clean / seconds);
    std::printf("  noise + QSB + QRM on:    %.3f%% of a core\n", 100 * band / seconds);
    return 0;
}
