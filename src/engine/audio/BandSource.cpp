// SPDX-License-Identifier: GPL-3.0-or-later
// The band's sound, sample by sample. Filters run in double precision and see every sample from
// the start of the conditions, so the result depends on nothing but the setting, the seed and
// the sample's index.
#include "engine/audio/BandSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/BandMath.h"

namespace engine {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeSeconds = 0.02;
constexpr double kQrmEdgeSeconds = 0.005;
// The fading gain is held below the level its envelope passes once in ten million draws.
constexpr double kFadeCapPower = 16;
// Full scale is kept this many noise deviations away.
constexpr double kNoisePeaks = 6;
// 10 log10 of the 95th over the 5th percentile of a Rayleigh envelope's power: ln(0.05) / ln(0.95).
constexpr double kRayleighDepthDb = 17.6650;

enum Stream : std::uint32_t { kNoiseI = 1, kNoiseQ = 2, kFadeI = 3, kFadeQ = 4, kQrmChars = 5 };

struct Code {
    char c;
    const char* code;
};
constexpr Code kCodes[] = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."}};
constexpr std::uint64_t kCodeCount = sizeof kCodes / sizeof kCodes[0];

const Code& codeAt(std::uint32_t seed, std::uint64_t k) {
    return kCodes[band::hash(band::streamKey(seed, kQrmChars), k) % kCodeCount];
}

// |H(e^jw)|^2 of a biquad.
double power(double b0, double b1, double b2, double a1, double a2, double w) {
    double s1 = 0, c1 = 0, s2 = 0, c2 = 0;
    band::sinCos(w, s1, c1);
    band::sinCos(2 * w, s2, c2);
    const double nr = b0 + b1 * c1 + b2 * c2, ni = -(b1 * s1 + b2 * s2);
    const double dr = 1 + a1 * c1 + a2 * c2, di = -(a1 * s1 + a2 * s2);
    return (nr * nr + ni * ni) / (dr * dr + di * di);
}

float clampTo(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
}  // namespace

char qrmCharacter(std::uint32_t seed, std::uint64_t k) { return codeAt(seed, k).c; }

BandSource::Biquad BandSource::lowPass(double cutoff, double rate, double q) {
    double s = 0, c = 1;
    band::sinCos(kPi * cutoff / rate, s, c);
    const double k = s / c, k2 = k * k;
    const double norm = 1 / (1 + k / q + k2);
    Biquad f;
    f.b0 = k2 * norm;
    f.b1 = 2 * f.b0;
    f.b2 = f.b0;
    f.a1 = 2 * (k2 - 1) * norm;
    f.a2 = (1 - k / q + k2) * norm;
    return f;
}

void BandSource::start(const BandSetting& in, int sampleRate, std::int64_t startSample) {
    s_ = in;
    s_.snrDb = clampTo(s_.snrDb, kMinSnrDb, kMaxSnrDb);
    s_.qsbRateHz = clampTo(s_.qsbRateHz, kMinQsbRateHz, kMaxQsbRateHz);
    s_.qsbDepthDb = clampTo(s_.qsbDepthDb, kMinQsbDepthDb, kMaxQsbDepthDb);
    s_.qrmDb = clampTo(s_.qrmDb, kMinQrmDb, kMaxQrmDb);
    s_.qrmOffsetHz = clampTo(s_.qrmOffsetHz, kMinQrmOffsetHz, kMaxQrmOffsetHz);
    s_.toneHz = clampTo(s_.toneHz, 100, 4000);
    s_.toneAmplitude = clampTo(s_.toneAmplitude, 0, 1);
    s_.qrmDotSeconds = clampTo(s_.qrmDotSeconds, 0.01f, 1);
    rate_ = sampleRate > 0 ? sampleRate : 48000;
    on_ = s_.any();
    start_ = startSample;
    end_ = stopAt_ = std::numeric_limits<std::int64_t>::max();
    stopping_ = false;
    fade_ = std::max<std::int64_t>(1, std::llround(kFadeSeconds * rate_));
    const double amplitude = s_.toneAmplitude;

    // Noise: two Butterworth sections (fourth order) at the half band on each of I and Q.
    keyI_ = band::streamKey(s_.seed, kNoiseI);
    keyQ_ = band::streamKey(s_.seed, kNoiseQ);
    const double qs[2] = {0.54119610, 1.30656296};
    for (int i = 0; i < 2; ++i) noiseI_[i] = noiseQ_[i] = lowPass(kBandHalfWidthHz, rate_, qs[i]);
    // In-band power of one component per unit input variance: (2 / rate) times the integral of
    // |H|^2 over [0, 250] Hz; and its whole power, for the headroom.
    constexpr int kSteps = 2000;
    double inBand = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double f = (i + 0.5) * kBandHalfWidthHz / kSteps, w = 2 * kPi * f / rate_;
        double p = 1;
        for (const Biquad& b : noiseI_) p *= power(b.b0, b.b1, b.b2, b.a1, b.a2, w);
        inBand += p;
    }
    inBand *= 2.0 / rate_ * (kBandHalfWidthHz / kSteps);
    double whole = 0;
    {
        Biquad probe[2] = {noiseI_[0], noiseI_[1]};
        for (int n = 0; n < rate_; ++n) {
            const double y = probe[1].step(probe[0].step(n == 0 ? 1.0 : 0.0));
            whole += y * y;
        }
    }
    const double pn = s_.noise ? amplitude * amplitude / 2 / band::exp(s_.snrDb / 10 * 2.30258509299404568402) : 0;
    noiseGain_ = inBand > 0 ? std::sqrt(pn / inBand) : 0;
    band::sinCos(2 * kPi * s_.toneHz / rate_, rotS_, rotC_);
    phC_ = 1;
    phS_ = 0;

    // Fading: complex Gaussian low-passed to the rate, at a thousandth of the sample rate.
    keyF_ = band::streamKey(s_.seed, kFadeI);
    keyFQ_ = band::streamKey(s_.seed, kFadeQ);
    decimate_ = std::max(1, rate_ / 1000);
    const double fadeRate = double(rate_) / decimate_;
    fadeI_[0] = fadeQ_[0] = lowPass(s_.qsbRateHz, fadeRate, 0.70710678);
    {
        Biquad probe = fadeI_[0];
        double v = 0;
        const int steps = int(std::min(400000.0, 40 * fadeRate / s_.qsbRateHz));
        for (int n = 0; n < steps; ++n) {
            const double y = probe.step(n == 0 ? 1.0 : 0.0);
            v += y * y;
        }
        fadeNorm_ = v > 0 ? 1 / (2 * v) : 1;
    }
    fadeExponent_ = s_.qsbDepthDb / kRayleighDepthDb;  // on the power
    fadeScale_ = 1 / std::sqrt(band::gamma(1 + fadeExponent_));
    const double fadeMax = s_.qsb ? band::pow(kFadeCapPower, fadeExponent_ / 2) * fadeScale_ : 1;
    // Start with the fading already in its steady state: the filter runs over earlier draws.
    fadeCounter_ = 0;
    fadePhase_ = 0;
    if (s_.qsb) {
        const int warm = int(std::min(200000.0, 12 * fadeRate / s_.qsbRateHz));
        for (int n = 0; n < warm; ++n) fadingStep();
        fadePrev_ = fadingStep();
        fadeNext_ = fadingStep();
    } else {
        fadePrev_ = fadeNext_ = 1;
    }

    // The second station.
    qrmGain_ = s_.qrm ? amplitude * band::dbToAmplitude(-s_.qrmDb) : 0;
    band::sinCos(2 * kPi * (s_.toneHz + s_.qrmOffsetHz) / rate_, qRotS_, qRotC_);
    qC_ = 1;
    qS_ = 0;
    unit_ = std::max<std::int64_t>(1, std::llround(double(s_.qrmDotSeconds) * rate_));
    edge_ = std::min<std::int64_t>(std::llround(kQrmEdgeSeconds * rate_), unit_ / 2);
    qrmChar_ = 0;
    qrmElement_ = 0;
    elemStart_ = 5 * unit_;
    elemEnd_ = elemStart_ + (codeAt(s_.seed, 0).code[0] == '-' ? 3 : 1) * unit_;

    const double peak =
        amplitude * (fadeMax + qrmGain_ / std::max(amplitude, 1e-9)) + kNoisePeaks * noiseGain_ * std::sqrt(whole);
    headroom_ = peak > 0.99 ? 0.99 / peak : 1.0;
}

void BandSource::stop(std::int64_t at) {
    if (!on_ || stopping_) return;
    stopping_ = true;
    at = std::max(at, start_);
    stopAt_ = at;
    end_ = at;
}

double BandSource::mixAt(std::int64_t n) const {
    if (n < start_ || n >= end_) return 0;
    double m = std::min(1.0, double(n - start_ + 1) / double(fade_));
    if (stopping_) m = std::min(m, double(stopAt_ - n) / double(fade_));
    return std::max(0.0, m);
}

double BandSource::fadingStep() {
    double i = band::gaussian(keyF_, fadeCounter_), q = band::gaussian(keyFQ_, fadeCounter_);
    ++fadeCounter_;
    i = fadeI_[0].step(i);
    q = fadeQ_[0].step(q);
    const double r2 = std::min(kFadeCapPower, (i * i + q * q) * fadeNorm_);
    if (r2 <= 0) return 0;
    return band::pow(r2, fadeExponent_ / 2) * fadeScale_;
}

void BandSource::nextQrmElement() {
    const char* code = codeAt(s_.seed, qrmChar_).code;
    int gap = 1;
    if (code[qrmElement_ + 1] == '\0') {
        gap = qrmChar_ % 5 == 4 ? 7 : 3;
        ++qrmChar_;
        qrmElement_ = 0;
        code = codeAt(s_.seed, qrmChar_).code;
    } else {
        ++qrmElement_;
    }
    elemStart_ = elemEnd_ + gap * unit_;
    elemEnd_ = elemStart_ + (code[qrmElement_] == '-' ? 3 : 1) * unit_;
}

double BandSource::qrmEnvelope(std::int64_t n) {
    while (n >= elemEnd_) nextQrmElement();
    if (n < elemStart_) return 0;
    const std::int64_t i = n - elemStart_, len = elemEnd_ - elemStart_;
    const std::int64_t fromEdge = std::min(i, len - 1 - i);
    if (fromEdge >= edge_ || edge_ == 0) return 1;
    double s = 0, c = 1;
    band::sinCos(kPi * double(fromEdge) / double(edge_), s, c);
    return 0.5 * (1 - c);
}

void BandSource::render(const float* wanted, float* out, int frames, std::int64_t firstSample, float level) {
    for (int j = 0; j < frames; ++j) {
        const std::int64_t n = firstSample + j;
        const double m = mixAt(n);
        if (n < start_ || n >= end_) {
            out[j] += wanted[j];
            continue;
        }
        const std::int64_t rel = n - start_;
        double fade = 1;
        if (s_.qsb) {
            fade = fadePrev_ + (fadeNext_ - fadePrev_) * (double(fadePhase_) / decimate_);
            if (++fadePhase_ == decimate_) {
                fadePhase_ = 0;
                fadePrev_ = fadeNext_;
                fadeNext_ = fadingStep();
            }
        }
        double sample = wanted[j] * ((1 - m) + m * headroom_ * fade);
        if (s_.noise) {
            double i = band::gaussian(keyI_, std::uint64_t(rel)), q = band::gaussian(keyQ_, std::uint64_t(rel));
            i = noiseI_[1].step(noiseI_[0].step(i));
            q = noiseQ_[1].step(noiseQ_[0].step(q));
            sample += (i * phC_ - q * phS_) * noiseGain_ * headroom_ * level * m;
            const double c = phC_ * rotC_ - phS_ * rotS_;
            phS_ = phC_ * rotS_ + phS_ * rotC_;
            phC_ = c;
        }
        if (s_.qrm) {
            const double e = qrmEnvelope(rel);
            if (e > 0) sample += e * qS_ * qrmGain_ * headroom_ * level * m;
            const double c = qC_ * qRotC_ - qS_ * qRotS_;
            qS_ = qC_ * qRotS_ + qS_ * qRotC_;
            qC_ = c;
        }
        if ((rel & 4095) == 4095) {
            // Keep the oscillators on the unit circle (no square root needed this close to it).
            const double kn = (3 - (phC_ * phC_ + phS_ * phS_)) / 2, kq = (3 - (qC_ * qC_ + qS_ * qS_)) / 2;
            phC_ *= kn;
            phS_ *= kn;
            qC_ *= kq;
            qS_ *= kq;
        }
        out[j] += float(sample);
    }
    if (stopping_ && firstSample + frames >= end_) on_ = false;
}

}  // namespace engine
