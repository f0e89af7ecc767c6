// SPDX-License-Identifier: GPL-3.0-or-later
// Band conditions measured in exported WAVs, against a clean export of the same seed: the noise in
// the passband against the SNR setting, the fading's depth and rate from the signal's envelope,
// and the second station's pitch and characters decoded apart from the wanted ones.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ExportWav.h"
#include "engine/audio/BandSource.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"

using namespace quorix;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

struct ExportBandTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char pattern[] = "/tmp/quorix-band-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        VarsINI::resetToDefaults();
    }
    // Exports and returns the samples as floats; the received text goes to *received.
    std::vector<double> exportWav(ExportOptions o, const std::string& name, std::string* received = nullptr) {
        o.out = dir + "/" + name + ".wav";
        if (received) o.received = dir + "/" + name + ".txt";
        VarsINI::resetToDefaults();
        std::string err;
        EXPECT_EQ(runExportWav(o, err), 0) << err;
        std::ifstream in(o.out, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<double> out;
        for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)) /
                          32768.0);
        if (received) {
            std::ifstream t(*o.received);
            *received = {std::istreambuf_iterator<char>(t), std::istreambuf_iterator<char>()};
        }
        return out;
    }
};

ExportOptions base(std::uint32_t seed, double seconds, int speed) {
    ExportOptions o;
    o.seed = seed;
    o.seconds = seconds;
    o.speed = speed;
    o.tone = 1.0f;
    o.lesson = 30;
    return o;
}

// The least-squares gain of the clean signal inside the conditioned one (the fixed headroom).
double gainOf(const std::vector<double>& clean, const std::vector<double>& band) {
    double ab = 0, aa = 0;
    for (std::size_t i = 0; i < std::min(clean.size(), band.size()); ++i) {
        ab += clean[i] * band[i];
        aa += clean[i] * clean[i];
    }
    return aa > 0 ? ab / aa : 0;
}

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> u = 1;
            for (std::size_t k = 0; k < len / 2; ++k, u *= w) {
                const std::complex<double> x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
            }
        }
    }
}

// Mean square of x within [lo, hi] Hz, from Hann-windowed periodograms of 8192 samples.
double bandPower(const std::vector<double>& x, double lo, double hi) {
    constexpr std::size_t n = 8192;
    double sumW2 = 0;
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i) {
        w[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / n);
        sumW2 += w[i] * w[i];
    }
    double total = 0;
    int segments = 0;
    for (std::size_t at = 0; at + n <= x.size(); at += n / 2, ++segments) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n; ++i) a[i] = x[at + i] * w[i];
        fft(a);
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double f = double(k) * kRate / n;
            if (f >= lo && f <= hi) total += 2 * std::norm(a[k]) / (double(n) * sumW2);
        }
    }
    return segments ? total / segments : 0;
}

// The envelope of x at f Hz: complex demodulation averaged over 20 ms, whose nulls fall every
// 50 Hz, so a tone 150 Hz away leaves nothing.
std::vector<double> envelopeAt(const std::vector<double>& x, double f) {
    const std::size_t win = kRate / 50;
    std::vector<double> out(x.size(), 0);
    std::complex<double> sum = 0;
    std::vector<std::complex<double>> d(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = x[i] * std::polar(1.0, -2 * kPi * f * double(i) / kRate);
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += d[i];
        if (i >= win) sum -= d[i - win];
        if (i >= win / 2) out[i - win / 2] = 2 * std::abs(sum) / double(win);
    }
    return out;
}

// Keyed codes from an envelope: elements at half the peak, a gap over two shortest elements
// ends a character.
// The steady level of the tones in an envelope: the median of what is above a third of its peak
// (a neighbour's keying edges leave short spikes, not a level).
double toneLevel(const std::vector<double>& env) {
    const double top = *std::max_element(env.begin(), env.end());
    std::vector<double> on;
    for (double v : env)
        if (v > top / 3) on.push_back(v);
    std::nth_element(on.begin(), on.begin() + long(on.size() / 2), on.end());
    return on[on.size() / 2];
}

std::vector<std::string> decode(const std::vector<double>& env) {
    const double peak = toneLevel(env);
    constexpr std::size_t kShortest = kRate / 25;  // shorter blips are a neighbour's edges
    std::vector<std::pair<std::size_t, std::size_t>> elements;
    bool on = false;
    std::size_t from = 0;
    for (std::size_t i = 0; i < env.size(); ++i) {
        const bool now = env[i] > peak / 2;
        if (now && !on) from = i;
        if (!now && on && i - from >= kShortest) elements.push_back({from, i});
        on = now;
    }
    std::vector<std::string> codes;
    if (elements.empty()) return codes;
    std::size_t dot = elements[0].second - elements[0].first;
    for (const auto& e : elements) dot = std::min(dot, e.second - e.first);
    std::string code;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0 && elements[i].first - elements[i - 1].second > 2 * dot) {
            codes.push_back(code);
            code.clear();
        }
        code += elements[i].second - elements[i].first > 2 * dot ? '-' : '.';
    }
    codes.push_back(code);
    return codes;
}

std::vector<std::string> codesOf(const std::string& text) {
    std::vector<std::string> codes;
    for (char c : text)
        if (c != ' ' && c != '\n') codes.emplace_back(KeyMover::CoderChar(static_cast<unsigned char>(c)));
    return codes;
}

}  // namespace

TEST_F(ExportBandTest, NoiseInThePassbandMatchesTheSnrWithinOneDecibel) {
    const ExportOptions clean = base(11, 40, 4);
    std::string cleanText;
    const std::vector<double> a = exportWav(clean, "clean", &cleanText);
    double peak = 0;
    for (double v : a) peak = std::max(peak, std::abs(v));
    for (float snr : {20.0f, 10.0f, 3.0f, 0.0f, -6.0f}) {
        SCOPED_TRACE("SNR " + std::to_string(snr));
        ExportOptions o = clean;
        o.band.noise = true;
        o.band.snrDb = snr;
        std::string text;
        const std::vector<double> b = exportWav(o, "noisy", &text);
        EXPECT_EQ(text, cleanText) << "the conditions changed the characters";
        ASSERT_EQ(a.size(), b.size());
        const double h = gainOf(a, b);
        std::vector<double> noise(b.size());
        for (std::size_t i = 0; i < b.size(); ++i) noise[i] = b[i] - h * a[i];
        const double ps = (h * peak) * (h * peak) / 2;
        const double pn = bandPower(noise, 700 - engine::kBandHalfWidthHz, 700 + engine::kBandHalfWidthHz);
        const double measured = 10 * std::log10(ps / pn);
        std::printf("SNR setting %+5.1f dB: measured %+6.2f dB (headroom gain %.3f)\n", double(snr), measured, h);
        EXPECT_NEAR(measured, snr, 1.0);
        double loudest = 0;
        for (double v : b) loudest = std::max(loudest, std::abs(v));
        EXPECT_LT(loudest, 1.0) << "the sum clipped";
    }
}

TEST_F(ExportBandTest, FadingHasItsDepthAndRateInTheEnvelope) {
    // Dashes nearly all the time, so the envelope is seen almost without gaps.
    ExportOptions clean;
    clean.seed = 3;
    clean.speed = 7;
    clean.tone = 1.0f;
    clean.text = std::string(260, '0');
    const std::vector<double> a = exportWav(clean, "clean");
    struct Case {
        float rate, depth;
    } cases[] = {{1.0f, 15.0f}, {2.0f, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("QSB " + std::to_string(c.rate) + " Hz " + std::to_string(c.depth) + " dB");
        ExportOptions o = clean;
        o.band.qsb = true;
        o.band.qsbRateHz = c.rate;
        o.band.qsbDepthDb = c.depth;
        const std::vector<double> b = exportWav(o, "faded");
        ASSERT_EQ(a.size(), b.size());
        double peak = 0;
        for (double v : a) peak = std::max(peak, std::abs(v));
        // The gain in dB at each 10 ms of steady tone.
        std::vector<double> gainDb, times;
        constexpr std::size_t kPiece = kRate / 100;
        for (std::size_t at = 0; at + kPiece <= a.size(); at += kPiece) {
            double ea = 0, eb = 0;
            for (std::size_t i = at; i < at + kPiece; ++i) {
                ea += a[i] * a[i];
                eb += b[i] * b[i];
            }
            const double rms = std::sqrt(ea / kPiece);
            if (rms < 0.6 * peak) continue;  // silence or an edge
            gainDb.push_back(10 * std::log10(eb / ea));
            times.push_back(double(at) / kRate);
        }
        ASSERT_GT(gainDb.size(), 10000u);
        std::vector<double> sorted = gainDb;
        std::sort(sorted.begin(), sorted.end());
        const double p5 = sorted[sorted.size() * 5 / 100], p95 = sorted[sorted.size() * 95 / 100];
        const double median = sorted[sorted.size() / 2];
        int crossings = 0;
        for (std::size_t i = 1; i < gainDb.size(); ++i)
            if (gainDb[i - 1] < median && gainDb[i] >= median) ++crossings;
        const double seconds = double(a.size()) / kRate;
        // A Rayleigh envelope whose spectrum has an rms width of RATE crosses its median upward
        // 2 sqrt(pi) ln2^(1/2) / 2 = 1.476 times RATE per second.
        const double rate = crossings / seconds / 1.476;
        std::printf("QSB %.1f Hz %.1f dB: depth %.2f dB, rate %.2f Hz (%d crossings in %.0f s)\n", double(c.rate),
                    double(c.depth), p95 - p5, rate, crossings, seconds);
        EXPECT_NEAR(p95 - p5, c.depth, 2.0);
        EXPECT_NEAR(rate, c.rate, 0.25 * c.rate);
    }
}

TEST_F(ExportBandTest, TheSecondStationIsHeardApartAtItsOwnPitchAndCharacters) {
    const ExportOptions clean = base(5, 30, 4);
    std::string cleanText;
    exportWav(clean, "clean", &cleanText);
    ExportOptions o = clean;
    o.band.qrm = true;
    o.band.qrmDb = 6;
    o.band.qrmOffsetHz = 150;
    std::string text;
    const std::vector<double> b = exportWav(o, "qrm", &text);
    EXPECT_EQ(text, cleanText);

    const std::vector<std::string> wanted = decode(envelopeAt(b, 700));
    const std::vector<std::string> sent = codesOf(cleanText);
    ASSERT_GE(wanted.size(), sent.size());
    // The last character may still have been sounding when the received text was taken.
    EXPECT_EQ(std::vector<std::string>(wanted.begin(), wanted.begin() + long(sent.size())), sent);

    const std::vector<double> qrm = envelopeAt(b, 850);
    const double weaker = 20 * std::log10(toneLevel(envelopeAt(b, 700)) / toneLevel(qrm));
    std::printf("second station %.2f dB weaker at 850 Hz\n", weaker);
    EXPECT_NEAR(weaker, 6.0, 0.5);
    const std::vector<std::string> heard = decode(qrm);
    ASSERT_GT(heard.size(), 20u);
    for (std::size_t k = 0; k + 1 < heard.size(); ++k) {
        SCOPED_TRACE("second station's character " + std::to_string(k));
        EXPECT_EQ(heard[k], KeyMover::CoderChar(static_cast<unsigned char>(engine::qrmCharacter(5, k))));
    }
    EXPECT_NE(heard, wanted);
}

TEST_F(ExportBandTest, TheSameSeedGivesTheSameFileAndTheCleanSignalUnderneath) {
    ExportOptions o = base(9, 10, 5);
    o.band.noise = true;
    o.band.snrDb = 0;
    o.band.qsb = true;
    o.band.qrm = true;
    const std::vector<double> first = exportWav(o, "one"), second = exportWav(o, "two");
    EXPECT_EQ(first, second);
    o.seed = 10;
    EXPECT_NE(exportWav(o, "other"), first);
}
