// SPDX-License-Identifier: GPL-3.0-or-later
// WordGenerator: the lesson's words, drawn most common first with some randomness.
#include "practice/WordGenerator.h"

#include <algorithm>

namespace quorix::practice {

namespace {

// Katakana with a dakuten or handakuten: the kana without it, and which mark.
bool splitVoiced(char32_t c, char32_t& base, char32_t& mark) {
    if (c == U'ヴ') {
        base = U'ウ';
        mark = U'゛';
        return true;
    }
    // カ..ト: the voiced kana follow their plain kana, one code point later (ッ sits among them).
    if (c >= U'ガ' && c <= U'ド') {
        static const std::u32string voiced = U"ガギグゲゴザジズゼゾダヂヅデド";
        if (voiced.find(c) == std::u32string::npos) return false;
        base = c - 1;
        mark = U'゛';
        return true;
    }
    // ハ..ホ: each plain kana, then its voiced and its semi-voiced form.
    if (c >= U'ハ' && c <= U'ポ') {
        const int offset = static_cast<int>(c - U'ハ') % 3;
        if (offset == 0) return false;
        base = c - offset;
        mark = offset == 1 ? U'゛' : U'゜';
        return true;
    }
    return false;
}

std::size_t shownLength(const std::u32string& word) { return word.size(); }

}  // namespace

std::u32string WordGenerator::sentCharacters(const std::u32string& word) {
    std::u32string out;
    for (const char32_t c : word) {
        char32_t base = 0;
        char32_t mark = 0;
        if (splitVoiced(c, base, mark)) {
            out += base;
            out += mark;
        } else {
            out += c;
        }
    }
    return out;
}

bool WordGenerator::qualifies(const std::u32string& word, const std::u32string& lessonCharacters, WordLimits limits) {
    const std::size_t len = shownLength(word);
    if (len < static_cast<std::size_t>(std::max(limits.minLength, 1)) ||
        len > static_cast<std::size_t>(std::max(limits.maxLength, 0)))
        return false;
    for (const char32_t c : sentCharacters(word))
        if (lessonCharacters.find(c) == std::u32string::npos) return false;
    return true;
}

WordGenerator::WordGenerator(const std::vector<std::u32string>& ranked, const std::u32string& lessonCharacters,
                             WordLimits limits, std::uint32_t seed)
    : draw_(seed) {
    for (const auto& w : ranked)
        if (qualifies(w, lessonCharacters, limits)) words_.push_back(w);
}

std::u32string WordGenerator::next() {
    if (words_.empty()) return {};
    const auto n = static_cast<std::uint32_t>(words_.size());
    // No word again among the last few, while the list leaves room for that.
    const std::size_t keep = std::min<std::size_t>(8, words_.size() / 4);
    std::size_t index = 0;
    for (;;) {
        // The square of a uniform draw: half the words come from the first quarter of the list.
        const std::uint64_t u = draw_.below(65536);
        index = static_cast<std::size_t>((static_cast<std::uint64_t>(n) * u * u) >> 32);
        if (std::find(recent_.begin(), recent_.end(), index) == recent_.end()) break;
    }
    recent_.push_back(index);
    while (recent_.size() > keep) recent_.erase(recent_.begin());
    return words_[index];
}

std::u32string lessonCharacters(const std::u32string& kochOrder, int lesson) {
    const auto n = static_cast<std::size_t>(std::clamp(lesson + 1, 0, static_cast<int>(kochOrder.size())));
    return kochOrder.substr(0, n);
}

int WordGenerator::firstLesson(const std::vector<std::u32string>& ranked, const std::u32string& kochOrder,
                               WordLimits limits) {
    for (int lesson = 1; lesson + 1 <= static_cast<int>(kochOrder.size()); ++lesson) {
        const std::u32string chars = lessonCharacters(kochOrder, lesson);
        const auto count = std::count_if(ranked.begin(), ranked.end(),
                                         [&](const std::u32string& w) { return qualifies(w, chars, limits); });
        if (static_cast<std::size_t>(count) >= minimumWords) return lesson;
    }
    return 0;
}

}  // namespace quorix::practice
