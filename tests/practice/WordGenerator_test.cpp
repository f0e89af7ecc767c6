// SPDX-License-Identifier: GPL-3.0-or-later
// The build's word lists and the word mode's generator: every list is whole and clean, and in
// 10,000 seeded words per language (in its own alphabet and Koch order) none has a character
// outside the lesson or a length outside the limits, the most common words come most often, and a seed repeats its
// words.
#include "practice/WordGenerator.h"

#include <gtest/gtest.h>

#include <iostream>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Utf8.h"
#include "morse/Alphabet.h"
#include "practice/WordLists.h"

using namespace quorix::practice;

namespace {

std::string utf8(const std::u32string& s) {
    std::string out;
    for (const char32_t c : s) engine::utf8::append(out, c);
    return out;
}

const quorix::morse::Alphabet& alphabetOf(std::string_view lang) {
    const quorix::morse::Alphabet* a = quorix::morse::findAlphabet(lang);
    EXPECT_NE(a, nullptr) << lang;
    return a ? *a : quorix::morse::international();
}

}  // namespace

TEST(WordListsTest, EveryLanguageHasAFewThousandCleanWords) {
    for (const auto lang : wordListLanguages()) {
        SCOPED_TRACE(std::string(lang));
        const auto& words = wordList(lang);
        EXPECT_GE(words.size(), 3000u);
        EXPECT_LE(words.size(), 6000u);
        std::set<std::u32string> seen;
        for (const auto& w : words) {
            ASSERT_GE(w.size(), 2u) << utf8(w);
            ASSERT_LE(w.size(), 10u) << utf8(w);
            ASSERT_TRUE(seen.insert(w).second) << "twice: " << utf8(w);
            for (const char32_t c : w) {
                // Upper case only: no lower-case Latin or Cyrillic letter, no sign or digit.
                ASSERT_FALSE((c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я')) << utf8(w);
                ASSERT_FALSE(c < U'A' || (c > U'Z' && c < 0xC0)) << utf8(w);
            }
        }
    }
    EXPECT_TRUE(wordList("zh-CN").empty());
}

TEST(WordListsTest, EnglishComesMostCommonFirst) {
    // SCOWL's first size level holds the everyday words: they open the list, rare ones come later.
    const auto& words = wordList("en");
    const auto at = [&](const std::u32string& w) {
        return static_cast<std::size_t>(std::find(words.begin(), words.end(), w) - words.begin());
    };
    EXPECT_LT(at(U"THE"), 4000u);
    EXPECT_LT(at(U"WATER"), 4000u);
    EXPECT_EQ(at(U"ZYGOTE"), words.size());
}

TEST(WordGeneratorTest, TenThousandWordsPerLanguageStayInsideTheLesson) {
    const WordLimits limits;
    for (const auto lang : wordListLanguages()) {
        SCOPED_TRACE(std::string(lang));
        const auto& alphabet = alphabetOf(lang);
        const int first = WordGenerator::firstLesson(wordList(lang), alphabet, limits);
        ASSERT_GT(first, 0);
        std::cout << "[ figures  ] " << lang << ": words from lesson " << first << "\n";
        // Below the first lesson the mode is not offered; from it on it is.
        if (first > 1) {
            EXPECT_FALSE(WordGenerator(wordList(lang), alphabet, first - 1, limits, 1).enough());
        }
        for (const int lesson : {first, first + 5}) {
            const std::u32string chars = lessonCharacters(alphabet, lesson);
            ASSERT_EQ(chars.size(), static_cast<std::size_t>(lesson + 1));
            WordGenerator gen(wordList(lang), alphabet, lesson, limits, 7);
            ASSERT_TRUE(gen.enough());
            std::map<std::u32string, int> drawn;
            int outside = 0;
            int badLength = 0;
            for (int i = 0; i < 10000; ++i) {
                const std::u32string w = gen.next();
                ++drawn[w];
                if (w.size() < 2 || w.size() > 8) ++badLength;
                // What the key sends for it, by the alphabet's own folding and codes.
                for (const char32_t c : WordGenerator::sentCharacters(w, alphabet)) {
                    if (chars.find(c) == std::u32string::npos) ++outside;
                    if (!alphabet.sends(c)) ++outside;
                }
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(badLength, 0);
            EXPECT_GE(drawn.size(), 40u);
        }
    }
}

TEST(WordGeneratorTest, CommonWordsComeMostOftenAndASeedRepeatsItsWords) {
    const auto& en = quorix::morse::international();
    const std::u32string chars = lessonCharacters(en, 20);
    // The ranked list of the lesson as the generator keeps it.
    std::vector<std::u32string> ranked;
    for (const auto& w : wordList("en"))
        if (WordGenerator::qualifies(w, en, chars, {})) ranked.push_back(w);
    ASSERT_GE(ranked.size(), 200u);
    const std::set<std::u32string> firstQuarter(ranked.begin(), ranked.begin() + static_cast<long>(ranked.size() / 4));
    WordGenerator a(wordList("en"), en, 20, {}, 42);
    WordGenerator b(wordList("en"), en, 20, {}, 42);
    WordGenerator c(wordList("en"), en, 20, {}, 43);
    int front = 0;
    int same = 0;
    int repeatsInARow = 0;
    std::u32string last;
    for (int i = 0; i < 10000; ++i) {
        const std::u32string w = a.next();
        front += firstQuarter.count(w) ? 1 : 0;
        EXPECT_EQ(w, b.next());
        same += w == c.next() ? 1 : 0;
        repeatsInARow += w == last ? 1 : 0;
        last = w;
    }
    // u² puts half the draws into the first quarter.
    EXPECT_NEAR(front / 10000.0, 0.5, 0.05);
    EXPECT_LT(same, 500);
    EXPECT_EQ(repeatsInARow, 0);
}

TEST(WordGeneratorTest, LengthLimitsAndVoicedKanaAreCountedAsShown) {
    const auto& ja = alphabetOf("ja");
    const auto& en = quorix::morse::international();
    // ガス needs カ, ゛ and ス; its length is two as shown.
    EXPECT_EQ(WordGenerator::sentCharacters(U"ガス", ja), U"カ゛ス");
    EXPECT_EQ(WordGenerator::sentCharacters(U"パン", ja), U"ハ゜ン");
    EXPECT_TRUE(WordGenerator::qualifies(U"ガス", ja, U"カ゛ス", {2, 2}));
    EXPECT_FALSE(WordGenerator::qualifies(U"ガス", ja, U"カス", {2, 8}));
    EXPECT_FALSE(WordGenerator::qualifies(U"KMKM", en, U"KM", {2, 3}));
    EXPECT_FALSE(WordGenerator::qualifies(U"K", en, U"KM", {2, 3}));
    EXPECT_TRUE(WordGenerator::qualifies(U"KMK", en, U"KM", {2, 3}));
}
