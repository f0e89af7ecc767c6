// SPDX-License-Identifier: GPL-3.0-or-later
// The weighted drill: error rates from the history, and a draw that is the same on every build.
#include "practice/FocusDrill.h"

#include <cmath>
#include <utility>

#include "engine/core/Utf8.h"
#include "morse/Alphabet.h"
#include "practice/Scoring.h"

namespace quorix::practice {

std::vector<FocusWeight> FocusDrill::weights(const morse::Alphabet& alphabet, int lesson,
                                             const std::vector<RunRecord>& runs) {
    std::vector<CharTally> total;
    for (const RunRecord& r : runs) addTallies(total, scoreCopy(r.sent, r.copied).tallies);
    std::vector<FocusWeight> out;
    for (std::string_view unit : alphabet.lessonCharacters(lesson)) {
        FocusWeight w{std::string(unit)};
        std::size_t at = 0;
        const char32_t c = engine::utf8::decode(unit, at);
        for (const CharTally& t : total)
            if (t.ch == c && at == unit.size()) w.errorRate = t.errorRate();
        // Whole thousandths, so that every build draws the same characters.
        w.weight = static_cast<std::uint32_t>(1000 + std::lround(6000 * w.errorRate));
        out.push_back(std::move(w));
    }
    return out;
}

std::vector<RunRecord> FocusDrill::inAlphabet(const std::vector<RunRecord>& runs, const morse::Alphabet& alphabet) {
    std::vector<RunRecord> out;
    for (const RunRecord& r : runs)
        if (r.alphabet == alphabet.id()) out.push_back(r);
    if (out.size() > kRuns) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(kRuns));
    return out;
}

FocusDrill::FocusDrill(std::vector<FocusWeight> weights, std::uint32_t seed)
    : weights_(std::move(weights)), rng_(seed) {
    for (const FocusWeight& w : weights_) total_ += w.weight;
}

std::optional<SendUnit> FocusDrill::next() {
    if (weights_.empty() || total_ == 0) return std::nullopt;
    // A point in [0, total) from a 32-bit word by multiplication, then the character whose share
    // of the total holds it.
    const std::uint64_t point = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(rng_())) * total_) >> 32;
    std::uint64_t sum = 0;
    const FocusWeight* pick = &weights_.back();
    for (const FocusWeight& w : weights_) {
        sum += w.weight;
        if (point < sum) {
            pick = &w;
            break;
        }
    }
    ++given_;
    return SendUnit{pick->character, given_ % kGroupLength == 0};
}

}  // namespace quorix::practice
