// SPDX-License-Identifier: GPL-3.0-or-later
// Per-character figures and weights from the recognition drill's answers.
#include "practice/IcrStats.h"

#include <algorithm>
#include <cmath>

namespace quorix::practice {

int IcrStats::median(std::vector<int> ms) {
    if (ms.empty()) return -1;
    const auto mid = ms.begin() + static_cast<std::ptrdiff_t>((ms.size() - 1) / 2);
    std::nth_element(ms.begin(), mid, ms.end());
    return *mid;
}

std::vector<IcrSummary> IcrStats::summarize(const std::vector<std::string>& characters,
                                            const std::vector<IcrAnswer>& answers) {
    std::vector<IcrSummary> out;
    for (const std::string& c : characters) {
        IcrSummary s{c};
        std::vector<int> all;
        std::string session;
        std::vector<int> inSession;
        int tried = 0, right = 0;
        const auto closeSession = [&] {
            if (tried == 0) return;
            s.medianBySession.push_back(median(inSession));
            s.shareBySession.push_back(static_cast<double>(right) / tried);
            inSession.clear();
            tried = right = 0;
        };
        for (const IcrAnswer& a : answers) {
            if (a.character != c) continue;
            if (a.session != session) {
                closeSession();
                session = a.session;
            }
            ++s.answers;
            ++tried;
            if (a.correct) {
                ++s.right;
                ++right;
                all.push_back(a.reactionMs);
                inSession.push_back(a.reactionMs);
            }
        }
        closeSession();
        s.medianMs = median(all);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<FocusWeight> IcrStats::weights(std::vector<FocusWeight> base, const std::vector<IcrAnswer>& answers) {
    std::vector<int> rightMs;
    for (const IcrAnswer& a : answers)
        if (a.correct) rightMs.push_back(a.reactionMs);
    const int typical = median(rightMs);
    for (FocusWeight& w : base) {
        std::vector<const IcrAnswer*> last;
        for (auto it = answers.rbegin(); it != answers.rend() && last.size() < kAnswersPerCharacter; ++it)
            if (it->character == w.character) last.push_back(&*it);
        if (last.empty()) continue;
        int trouble = 0;
        for (const IcrAnswer* a : last)
            if (!a->correct || (typical >= 0 && a->reactionMs > kSlowFactor * typical)) ++trouble;
        const double rate = static_cast<double>(trouble) / static_cast<double>(last.size());
        w.errorRate = std::max(w.errorRate, rate);
        // As FocusDrill::weights: whole thousandths, the same on every build.
        w.weight = static_cast<std::uint32_t>(1000 + std::lround(6000 * w.errorRate));
    }
    return base;
}

std::vector<IcrAnswer> IcrStats::inAlphabet(const std::vector<IcrAnswer>& answers, const std::string& alphabet) {
    std::vector<IcrAnswer> out;
    for (const IcrAnswer& a : answers)
        if (a.alphabet == alphabet) out.push_back(a);
    return out;
}

}  // namespace quorix::practice
