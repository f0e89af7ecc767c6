// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ToneDetector.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace quorix::testing {
namespace {

// The envelope of a near-sinusoid. With q a quarter period, x(n) = A sin p and
// (x(n+q) - x(n-q)) / 2 = A cos p, the amplitudes on both sides averaging to A(n); so the pair is
// exact for a steady tone and unbiased on a symmetric ramp, which keeps the half-amplitude edges
// within a small fraction of a sample.
std::vector<double> envelope(const std::vector<float>& x, double quarter) {
    std::vector<double> env(x.size(), 0.0);
    const auto at = [&](double pos) {
        if (pos < 0) return 0.0;
        const auto i = static_cast<std::size_t>(pos);
        if (i + 1 >= x.size()) return 0.0;
        const double f = pos - static_cast<double>(i);
        return x[i] * (1 - f) + x[i + 1] * f;
    };
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double a = x[n];
        const double b = (at(static_cast<double>(n) + quarter) - at(static_cast<double>(n) - quarter)) * 0.5;
        env[n] = std::sqrt(a * a + b * b);
    }
    return env;
}

double estimateFrequency(const std::vector<float>& x, std::size_t from, std::size_t to, int rate) {
    int crossings = 0;
    double first = -1, last = -1;
    for (std::size_t n = from + 1; n < to; ++n) {
        if (x[n - 1] < 0 && x[n] >= 0) {
            const double t = static_cast<double>(n - 1) + x[n - 1] / (x[n - 1] - x[n]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * rate / (last - first);
}

}  // namespace

std::vector<DetectedTone> detectTones(const std::vector<float>& samples, int sampleRate, double threshold,
                                      double minGap) {
    std::vector<DetectedTone> tones;
    if (samples.empty()) return tones;
    // A first pass with a 700 Hz quarter period finds the tone regions; each region's own
    // frequency then refines its edges.
    const double defaultQuarter = sampleRate / (4.0 * 700.0);
    const std::vector<double> coarse = envelope(samples, defaultQuarter);
    const double top = *std::max_element(coarse.begin(), coarse.end());
    if (top <= 1e-4) return tones;
    const double level = top * threshold;
    const auto minGapSamples = static_cast<std::size_t>(minGap * sampleRate);

    std::size_t n = 0;
    while (n < coarse.size()) {
        while (n < coarse.size() && coarse[n] < level) ++n;
        if (n >= coarse.size()) break;
        std::size_t endIdx = n;
        std::size_t quiet = 0;
        std::size_t k = n;
        for (; k < coarse.size(); ++k) {
            if (coarse[k] >= level) {
                endIdx = k;
                quiet = 0;
            } else if (++quiet > minGapSamples) {
                break;
            }
        }
        const std::size_t regionFrom = n > 200 ? n - 200 : 0;
        const std::size_t regionTo = std::min(coarse.size(), endIdx + 200);
        DetectedTone t;
        t.frequency = estimateFrequency(samples, n, endIdx, sampleRate);
        const double quarter = t.frequency > 0 ? sampleRate / (4.0 * t.frequency) : defaultQuarter;
        // Refine on the region only, with the tone's own quadrature delay.
        std::vector<float> region(samples.begin() + static_cast<long>(regionFrom),
                                  samples.begin() + static_cast<long>(regionTo));
        const std::vector<double> env = envelope(region, quarter);
        double peak = 0;
        for (double e : env) peak = std::max(peak, e);
        const double half = peak * threshold;
        // Rising edge: first crossing; falling edge: last crossing; each interpolated.
        std::size_t i = 0;
        while (i < env.size() && env[i] < half) ++i;
        double rise = static_cast<double>(i);
        if (i > 0 && i < env.size()) rise = static_cast<double>(i - 1) + (half - env[i - 1]) / (env[i] - env[i - 1]);
        std::size_t j = env.size();
        while (j > 0 && env[j - 1] < half) --j;
        double fall = static_cast<double>(j);
        if (j > 0 && j < env.size()) fall = static_cast<double>(j - 1) + (env[j - 1] - half) / (env[j - 1] - env[j]);
        t.start = (static_cast<double>(regionFrom) + rise) / sampleRate;
        // Sample k stands for the interval [k, k+1): a tone whose fade-out mirrors its fade-in
        // then measures exactly its sample count.
        t.end = (static_cast<double>(regionFrom) + fall + 1) / sampleRate;
        t.peak = peak;
        tones.push_back(t);
        n = k;
    }
    return tones;
}

std::vector<float> readRawFloatFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> out;
    if (!in) return out;
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    out.resize(bytes / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    return out;
}

}  // namespace quorix::testing
