// SPDX-License-Identifier: GPL-3.0-or-later
// The random Koch groups.
#include "keyscreen/KochGroups.h"

#include <string>

#include "morse/Alphabet.h"

namespace quorix {

KochGroups::KochGroups() : rng_(std::random_device{}()), alphabet_(&morse::international()) {}

int KochGroups::randomRange(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t biased = static_cast<std::uint32_t>(-span) % span;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rng_())) * span;
        if (static_cast<std::uint32_t>(m) >= biased) return min + static_cast<int>(m >> 32);
    }
}

std::optional<SendUnit> KochGroups::next() {
    if (startWith_ != 0) {
        lastSymbol_ = startWith_;
        startWith_ = 0;
    } else {
        lastSymbol_ = randomRange(first_, last_ + 1);
    }
    ++given_;
    return SendUnit{std::string(alphabet_->kochText(lastSymbol_)), given_ % kGroupLength == 0};
}

}  // namespace quorix
