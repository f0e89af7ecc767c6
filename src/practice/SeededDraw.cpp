// SPDX-License-Identifier: GPL-3.0-or-later
// SeededDraw: our own mapping from the generator's 32-bit words to whole numbers.
#include "practice/SeededDraw.h"

#include <numeric>

namespace quorix::practice {

std::uint32_t SeededDraw::below(std::uint32_t n) {
    if (n <= 1) return 0;
    const std::uint32_t biased = static_cast<std::uint32_t>(-n) % n;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rng_())) * n;
        if (static_cast<std::uint32_t>(m) >= biased) return static_cast<std::uint32_t>(m >> 32);
    }
}

std::size_t SeededDraw::weighted(const std::vector<std::uint32_t>& weights) {
    const std::uint64_t total = std::accumulate(weights.begin(), weights.end(), std::uint64_t{0});
    std::uint32_t at = below(static_cast<std::uint32_t>(total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (at < weights[i]) return i;
        at -= weights[i];
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

}  // namespace quorix::practice
