// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic for the band conditions that gives the same bits on every build: a counter-based
// random stream, our own Gaussian mapping, and exp, log and sine built from + and * only (the
// libm of each platform rounds its functions differently).
#pragma once
#include <cstdint>

namespace engine::band {

// A 64-bit mix of (key, counter): the n-th draw of a stream needs no state but n.
std::uint64_t hash(std::uint64_t key, std::uint64_t counter);
// The stream key of one purpose (noise I, noise Q, fading, second station...) under a seed.
std::uint64_t streamKey(std::uint32_t seed, std::uint32_t stream);

// A zero-mean, unit-variance draw: the centred sum of four 16-bit uniforms of one hash. Its tails
// end at 3.46; every use low-passes it, which makes the result Gaussian.
double gaussian(std::uint64_t key, std::uint64_t counter);
// A uniform draw in [0, 1).
double uniform(std::uint64_t key, std::uint64_t counter);

double exp(double x);
double log(double x);               // x > 0
double pow(double base, double e);  // base > 0
double dbToAmplitude(double db);
void sinCos(double x, double& s, double& c);
// Gamma(x) for x in [1, 4].
double gamma(double x);

}  // namespace engine::band
