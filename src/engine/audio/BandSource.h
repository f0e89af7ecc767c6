// SPDX-License-Identifier: GPL-3.0-or-later
// Band conditions rendered inside the Mixer: noise in a receiver's passband around the wanted
// tone, Rayleigh fading of the wanted signal, and a second station keying random characters near
// it. Every sample follows from the seed and the sample's index counted from the start of the
// conditions, so the desktop's mixer and the web worklet's render the same sound.
#pragma once
#include <cstdint>

namespace engine {

// What the learner chose, plus what the sound needs to know of the wanted signal. Floats, so a
// setting sent to another mixer as float numbers renders the same samples there.
struct BandSetting {
    bool noise = false;
    float snrDb = 10;  // 10 log10(Ps / Pn), Pn within +-250 Hz of the tone
    bool qsb = false;
    float qsbRateHz = 0.2f;
    float qsbDepthDb = 10;  // between the fading gain's 5th and 95th percentiles
    bool qrm = false;
    float qrmDb = 6;          // the second station this much weaker
    float qrmOffsetHz = 150;  // and this far above the wanted tone
    std::uint32_t seed = 0;
    float toneHz = 700;          // the wanted tone as it sounds (pitch included)
    float toneAmplitude = 0.8f;  // the wanted clip's steady amplitude
    float qrmDotSeconds = 0.1f;  // the second station's dot

    bool any() const { return noise || qsb || qrm; }
};

inline constexpr float kMinSnrDb = -20, kMaxSnrDb = 40;
inline constexpr float kMinQsbRateHz = 0.02f, kMaxQsbRateHz = 5;
inline constexpr float kMinQsbDepthDb = 1, kMaxQsbDepthDb = 40;
inline constexpr float kMinQrmDb = 0, kMaxQrmDb = 40;
inline constexpr float kMinQrmOffsetHz = -1000, kMaxQrmOffsetHz = 1000;
inline constexpr double kBandHalfWidthHz = 250;

// The k-th character the second station sends under a seed (letters and digits).
char qrmCharacter(std::uint32_t seed, std::uint64_t k);

class BandSource {
public:
    // Main thread (under the mixer's lock): the conditions from startSample on, fading in.
    void start(const BandSetting& s, int sampleRate, std::int64_t startSample);
    // Fades back to the clean signal, ending at sample `at`.
    void stop(std::int64_t at);
    // Whether [from, ...) still needs this source (it is on or fading out).
    bool activeAt(std::int64_t from) const { return on_ && from < end_; }
    const BandSetting& setting() const { return s_; }
    // The fixed gain that keeps signal, noise and the second station inside full scale.
    double headroom() const { return headroom_; }

    // Audio thread: adds the wanted voice's samples (faded) and the band's own sound to out.
    // level: the wanted voice's volume times the master volume, which the noise follows.
    void render(const float* wanted, float* out, int frames, std::int64_t firstSample, float level);

private:
    struct Biquad {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double z1 = 0, z2 = 0;
        double step(double x) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    static Biquad lowPass(double cutoff, double rate, double q);
    double mixAt(std::int64_t n) const;  // 0 clean .. 1 full conditions
    double fadingStep();                 // the next fading gain (at the decimated rate)
    double qrmEnvelope(std::int64_t n);  // second station's keying, 0..1, at relative sample n
    void nextQrmElement();

    BandSetting s_;
    bool on_ = false;
    int rate_ = 48000;
    std::int64_t start_ = 0, end_ = 0, stopAt_ = 0, fade_ = 960;
    bool stopping_ = false;
    double headroom_ = 1;

    // Noise: complex Gaussian low-passed to the half band, moved up to the tone.
    std::uint64_t keyI_ = 0, keyQ_ = 0;
    Biquad noiseI_[2], noiseQ_[2];
    double noiseGain_ = 0;  // per unit of the wanted amplitude
    double rotC_ = 1, rotS_ = 0, phC_ = 1, phS_ = 0;

    // Fading: computed every decimate_ samples and interpolated.
    std::uint64_t keyF_ = 0, keyFQ_ = 0;
    Biquad fadeI_[1], fadeQ_[1];
    std::uint64_t fadeCounter_ = 0;
    double fadeNorm_ = 1, fadeExponent_ = 1, fadeScale_ = 1;
    double fadePrev_ = 1, fadeNext_ = 1;
    int decimate_ = 48, fadePhase_ = 0;

    // The second station.
    double qrmGain_ = 0;
    double qC_ = 1, qS_ = 0, qRotC_ = 1, qRotS_ = 0;
    std::int64_t unit_ = 4800, edge_ = 240;
    std::uint64_t qrmChar_ = 0;
    int qrmElement_ = 0;
    std::int64_t elemStart_ = 0, elemEnd_ = 0;
};

}  // namespace engine
