// SPDX-License-Identifier: GPL-3.0-or-later
// Whole words copied, by the longest common subsequence of words.
#include "practice/WordShare.h"

#include <algorithm>
#include <string>
#include <vector>

#include "practice/Scoring.h"

namespace quorix::practice {
namespace {

std::vector<std::u32string> words(std::string_view text) {
    std::vector<std::u32string> out;
    std::u32string word;
    for (const char32_t c : normalizeCopy(text)) {
        if (c == U' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

}  // namespace

double exactWordShare(std::string_view sent, std::string_view copied) {
    const auto a = words(sent), b = words(copied);
    if (a.empty()) return 0;
    // One row at a time: the copy test's texts hold a few hundred words at most.
    std::vector<std::size_t> prev(b.size() + 1, 0), row(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            row[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], row[j - 1]);
        std::swap(prev, row);
    }
    return 100.0 * static_cast<double>(prev[b.size()]) / static_cast<double>(a.size());
}

}  // namespace quorix::practice
