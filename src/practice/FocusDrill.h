// SPDX-License-Identifier: GPL-3.0-or-later
// FocusDrill: random groups of five from the lesson's characters in which the characters the
// learner misses come back more often. Each character's weight grows with its error rate over
// the learner's last runs of the lesson in the alphabet (any source), from a floor that every
// character keeps: weight = 1 + 6 x error rate, so a character missed 30% of the time comes
// 2.8 times as often as one never missed.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "keyscreen/TextSource.h"
#include "practice/History.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

struct FocusWeight {
    std::string character;     // a unit of the alphabet
    double errorRate = 0;      // over the runs looked at, 0 when never sent there
    std::uint32_t weight = 0;  // in thousandths
};

class FocusDrill : public TextSource {
public:
    static constexpr std::size_t kRuns = 20;  // the last runs looked at
    static constexpr int kGroupLength = 5;

    // The weights of lesson's characters from runs (the lesson's last runs in the alphabet).
    static std::vector<FocusWeight> weights(const morse::Alphabet& alphabet, int lesson,
                                            const std::vector<RunRecord>& runs);
    // How many of a lesson's last runs the screens read to find its last kRuns in one alphabet.
    static constexpr std::size_t kRunsRead = 200;
    // The last kRuns of runs (oldest first) sent in the alphabet.
    static std::vector<RunRecord> inAlphabet(const std::vector<RunRecord>& runs, const morse::Alphabet& alphabet);

    FocusDrill(std::vector<FocusWeight> weights, std::uint32_t seed);

    std::optional<SendUnit> next() override;
    void restart() override { given_ = 0; }
    std::string_view kind() const override { return "focus"; }
    const std::vector<FocusWeight>& table() const { return weights_; }

private:
    std::vector<FocusWeight> weights_;
    std::uint64_t total_ = 0;
    std::mt19937 rng_;
    int given_ = 0;
};

}  // namespace quorix::practice
