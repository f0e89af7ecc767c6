// SPDX-License-Identifier: GPL-3.0-or-later
// WordGenerator: the word mode's words. From a ranked list it keeps only the words made of the
// lesson's characters within the length limits, and draws them most common first with some
// randomness (an index skewed toward the front of the list, no word again within the last few).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "practice/SeededDraw.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

struct WordLimits {
    int minLength = 2;  // characters as shown (a voiced kana counts once)
    int maxLength = 8;
};

class WordGenerator {
public:
    // Below this many qualifying words the mode is not offered (groups are).
    static constexpr std::size_t minimumWords = 50;

    // The ranked list's words that the alphabet sends with lesson's characters (1-based, the first
    // lesson + 1 of its Koch order).
    WordGenerator(const std::vector<std::u32string>& ranked, const morse::Alphabet& alphabet, int lesson,
                  WordLimits limits, std::uint32_t seed);

    std::size_t qualifying() const { return words_.size(); }
    bool enough() const { return words_.size() >= minimumWords; }
    // The next word; empty when no word qualifies.
    std::u32string next();

    // The characters the key sends for a word, as the alphabet folds it (Wabun: a voiced kana is
    // its kana followed by its mark, ガ -> カ゛).
    static std::u32string sentCharacters(const std::u32string& word, const morse::Alphabet& alphabet);
    // Whether the word qualifies: its length as shown (a voiced kana counts once) within the
    // limits, and every character sent one of lessonCharacters.
    static bool qualifies(const std::u32string& word, const morse::Alphabet& alphabet,
                          const std::u32string& lessonCharacters, WordLimits limits);
    // The first lesson in which at least minimumWords words qualify; 0 when none does.
    static int firstLesson(const std::vector<std::u32string>& ranked, const morse::Alphabet& alphabet,
                           WordLimits limits);

private:
    std::vector<std::u32string> words_;
    std::vector<std::size_t> recent_;  // indexes of the last words drawn, oldest first
    SeededDraw draw_;
};

// The characters of the alphabet's lesson n (1-based): the first n + 1 of its Koch order.
std::u32string lessonCharacters(const morse::Alphabet& alphabet, int lesson);

}  // namespace quorix::practice
