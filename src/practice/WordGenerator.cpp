// SPDX-License-Identifier: GPL-3.0-or-later
// WordGenerator: the lesson's words, drawn most common first with some randomness.
#include "practice/WordGenerator.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "morse/Alphabet.h"

namespace quorix::practice {

std::u32string WordGenerator::sentCharacters(const std::u32string& word, const morse::Alphabet& alphabet) {
    std::string utf8;
    for (const char32_t c : word) engine::utf8::append(utf8, c);
    const std::string folded = alphabet.foldText(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < folded.size();) out += engine::utf8::decode(folded, i);
    return out;
}

bool WordGenerator::qualifies(const std::u32string& word, const morse::Alphabet& alphabet,
                              const std::u32string& lessonCharacters, WordLimits limits) {
    const std::size_t len = word.size();
    if (len < static_cast<std::size_t>(std::max(limits.minLength, 1)) ||
        len > static_cast<std::size_t>(std::max(limits.maxLength, 0)))
        return false;
    for (const char32_t c : sentCharacters(word, alphabet))
        if (lessonCharacters.find(c) == std::u32string::npos) return false;
    return true;
}

WordGenerator::WordGenerator(const std::vector<std::u32string>& ranked, const morse::Alphabet& alphabet, int lesson,
                             WordLimits limits, std::uint32_t seed)
    : draw_(seed) {
    const std::u32string chars = lessonCharacters(alphabet, lesson);
    for (const auto& w : ranked)
        if (qualifies(w, alphabet, chars, limits)) words_.push_back(w);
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

std::u32string lessonCharacters(const morse::Alphabet& alphabet, int lesson) {
    std::u32string out;
    for (const std::string_view unit : alphabet.lessonCharacters(lesson)) {
        std::size_t at = 0;
        const char32_t c = engine::utf8::decode(unit, at);
        if (at == unit.size()) out += c;  // prosigns are no part of a word
    }
    return out;
}

int WordGenerator::firstLesson(const std::vector<std::u32string>& ranked, const morse::Alphabet& alphabet,
                               WordLimits limits) {
    // Words need their sent form once, not once per lesson.
    std::vector<std::pair<std::size_t, std::u32string>> sent;
    sent.reserve(ranked.size());
    for (const auto& w : ranked) sent.emplace_back(w.size(), sentCharacters(w, alphabet));
    for (int lesson = 1; lesson < morse::Alphabet::kochCount(); ++lesson) {
        const std::u32string chars = lessonCharacters(alphabet, lesson);
        const auto count = std::count_if(sent.begin(), sent.end(), [&](const auto& w) {
            if (w.first < static_cast<std::size_t>(limits.minLength) ||
                w.first > static_cast<std::size_t>(limits.maxLength))
                return false;
            return w.second.find_first_not_of(chars) == std::u32string::npos;
        });
        if (static_cast<std::size_t>(count) >= minimumWords) return lesson;
    }
    return 0;
}

}  // namespace quorix::practice
