// SPDX-License-Identifier: GPL-3.0-or-later
// Series kept short by range reduction; accurate to a few units in the last place, which is
// plenty for noise and fading, and identical wherever IEEE doubles are.
#include "engine/audio/BandMath.h"

#include <cmath>

namespace engine::band {
namespace {
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
}  // namespace

std::uint64_t hash(std::uint64_t key, std::uint64_t counter) {
    // Two rounds of the splitmix64 finaliser over key and counter.
    std::uint64_t z = key + (counter + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    z += key ^ 0xD6E8FEB86659FD93ull;
    z = (z ^ (z >> 32)) * 0xD6E8FEB86659FD93ull;
    z = (z ^ (z >> 32)) * 0xD6E8FEB86659FD93ull;
    return z ^ (z >> 32);
}

std::uint64_t streamKey(std::uint32_t seed, std::uint32_t stream) {
    return hash((std::uint64_t(seed) << 32) | stream, 0x51ED27A3ull);
}

double gaussian(std::uint64_t key, std::uint64_t counter) {
    const std::uint64_t h = hash(key, counter);
    const double sum = double(h & 0xFFFF) + double((h >> 16) & 0xFFFF) + double((h >> 32) & 0xFFFF) + double(h >> 48);
    // Each 16-bit value has mean 32767.5 and variance (65536^2 - 1) / 12.
    constexpr double kMean = 4 * 32767.5;
    constexpr double kScale = 1.0 / 37837.22718;  // 1 / sqrt(4 * (65536^2 - 1) / 12)
    return (sum - kMean) * kScale;
}

double uniform(std::uint64_t key, std::uint64_t counter) {
    return double(hash(key, counter) >> 11) * (1.0 / 9007199254740992.0);
}

double exp(double x) {
    if (x < -700) return 0;
    if (x > 700) x = 700;
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = (x - k * kLn2) / 16;  // |r| <= 0.022
    double term = 1, sum = 1;
    for (int i = 1; i < 12; ++i) {
        term *= r / i;
        sum += term;
    }
    for (int i = 0; i < 4; ++i) sum *= sum;
    return std::ldexp(sum, int(k));
}

double log(double x) {
    if (!(x > 0)) return -745;
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1), s2 = s * s;  // |s| < 0.172
    double term = s, sum = 0;
    for (int i = 1; i < 30; i += 2) {
        sum += term / i;
        term *= s2;
    }
    return 2 * sum + e * kLn2;
}

double pow(double base, double e) { return exp(e * log(base)); }

double dbToAmplitude(double db) { return exp(db / 20 * 2.30258509299404568402); }

void sinCos(double x, double& s, double& c) {
    x -= kTwoPi * std::floor(x / kTwoPi + 0.5);  // [-pi, pi]
    const double r = x / 8, r2 = r * r;
    double sn = 0, cs = 0, term = r;
    // sin and cos of x / 8 by Taylor, then three doublings.
    for (int i = 1; i < 20; i += 2) {
        sn += term;
        term *= -r2 / ((i + 1) * (i + 2));
    }
    term = 1;
    for (int i = 0; i < 20; i += 2) {
        cs += term;
        term *= -r2 / ((i + 1) * (i + 2));
    }
    for (int i = 0; i < 3; ++i) {
        const double s2 = 2 * sn * cs, c2 = cs * cs - sn * sn;
        sn = s2;
        cs = c2;
    }
    s = sn;
    c = cs;
}

double gamma(double x) {
    // Gamma(x) = Gamma(x + 8) / (x (x+1) ... (x+7)), and Stirling's series for Gamma(x + 8).
    double div = 1;
    for (int i = 0; i < 8; ++i) div *= x + i;
    const double z = x + 8;
    const double iz = 1 / z, iz2 = iz * iz;
    const double series = iz * (1.0 / 12 - iz2 * (1.0 / 360 - iz2 * (1.0 / 1260 - iz2 / 1680)));
    const double lnGamma = (z - 0.5) * log(z) - z + 0.91893853320467274178 + series;
    return exp(lnGamma) / div;
}

}  // namespace engine::band
