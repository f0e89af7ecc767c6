// SPDX-License-Identifier: GPL-3.0-or-later
// SeededDraw: the practice generators' random draws, from the same Mersenne Twister and the same
// multiply-and-reject mapping as the key's random symbols, so that one seed draws the same words,
// calls and exchanges on every build (the standard distributions differ between libraries).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace quorix::practice {

class SeededDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : rng_(seed) {}
    // A whole number in [0, n); 0 when n is 0.
    std::uint32_t below(std::uint32_t n);
    // True with the chance percent / 100.
    bool percent(std::uint32_t percent) { return below(100) < percent; }
    // An index into weights, each drawn in proportion to its weight; weights must not all be 0.
    std::size_t weighted(const std::vector<std::uint32_t>& weights);

private:
    std::mt19937 rng_;
};

}  // namespace quorix::practice
