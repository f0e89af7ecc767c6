// SPDX-License-Identifier: GPL-3.0-or-later
// What the recognition drill's answers say per character: the median reaction time of the right
// answers and the share right, overall and drill by drill (over time), and the weights that make
// slow or wrong characters come back more often through the focus drill's weighting.
#pragma once
#include <string>
#include <vector>

#include "practice/FocusDrill.h"
#include "practice/IcrAnswer.h"

namespace quorix::practice {

struct IcrSummary {
    std::string character;
    int answers = 0;
    int right = 0;
    int medianMs = -1;  // of the right answers; -1 when none was right
    double shareRight() const { return answers > 0 ? static_cast<double>(right) / answers : 0.0; }
    // The same per drill, oldest first (one entry per session that sent the character).
    std::vector<int> medianBySession;
    std::vector<double> shareBySession;
};

class IcrStats {
public:
    IcrStats() = delete;

    // The last answers looked at per character for the weights.
    static constexpr std::size_t kAnswersPerCharacter = 20;
    // A right answer slower than this many times the learner's median counts as slow.
    static constexpr double kSlowFactor = 1.5;

    // The median of whole milliseconds (the lower middle of an even count); -1 when empty.
    static int median(std::vector<int> ms);
    // One summary per character of `characters` (in their order), from answers (oldest first).
    static std::vector<IcrSummary> summarize(const std::vector<std::string>& characters,
                                             const std::vector<IcrAnswer>& answers);
    // The focus weights of the characters: a character's error rate is the larger of the copy
    // tests' (base) and the share of its last answers that were wrong, missed or slow.
    static std::vector<FocusWeight> weights(std::vector<FocusWeight> base, const std::vector<IcrAnswer>& answers);
    // The answers of one drill set: the given alphabet, oldest first.
    static std::vector<IcrAnswer> inAlphabet(const std::vector<IcrAnswer>& answers, const std::string& alphabet);
};

}  // namespace quorix::practice
