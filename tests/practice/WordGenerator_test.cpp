// SPDX-License-Identifier: GPL-3.0-or-later
// The build's word lists and the word mode's generator: every list is whole and clean, and in
// 10,000 seeded words per language none has a character outside the lesson or a length outside
// the limits, the most common words come most often, and a seed repeats its words.
#include "practice/WordGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Utf8.h"
#include "morse/MorseTables.h"
#include "practice/WordLists.h"

using namespace quorix::practice;

namespace {

std::string utf8(const std::u32string& s) {
    std::string out;
    for (const char32_t c : s) engine::utf8::append(out, c);
    return out;
}

std::u32string internationalKoch() {
    std::u32string order;
    for (const auto& s : quorix::morse::kochSymbols) order += static_cast<char32_t>(s.text[0]);
    return order;
}

// A Koch order for a language's letters: its list's characters, most frequent first (until the
// national alphabets give each language its own).
std::u32string kochOrderFor(const std::string& lang) {
    if (lang == "en") return internationalKoch();
    std::map<char32_t, int> counts;
    for (const auto& w : wordList(lang))
        for (const char32_t c : WordGenerator::sentCharacters(w)) ++counts[c];
    std::vector<std::pair<int, char32_t>> byCount;
    for (const auto& [c, n] : counts) byCount.emplace_back(-n, c);
    std::sort(byCount.begin(), byCount.end());
    std::u32string order;
    for (const auto& [n, c] : byCount) order += c;
    return order;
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
        const std::u32string koch = kochOrderFor(std::string(lang));
        const int first = WordGenerator::firstLesson(wordList(lang), koch, limits);
        ASSERT_GT(first, 0);
        // Below the first lesson the mode is not offered; from it on it is.
        if (first > 1) {
            EXPECT_FALSE(WordGenerator(wordList(lang), lessonCharacters(koch, first - 1), limits, 1).enough());
        }
        for (const int lesson : {first, first + 5}) {
            const std::u32string chars = lessonCharacters(koch, lesson);
            WordGenerator gen(wordList(lang), chars, limits, 7);
            ASSERT_TRUE(gen.enough());
            std::map<std::u32string, int> drawn;
            int outside = 0;
            int badLength = 0;
            for (int i = 0; i < 10000; ++i) {
                const std::u32string w = gen.next();
                ++drawn[w];
                if (w.size() < 2 || w.size() > 8) ++badLength;
                for (const char32_t c : WordGenerator::sentCharacters(w))
                    if (chars.find(c) == std::u32string::npos) ++outside;
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(badLength, 0);
            EXPECT_GE(drawn.size(), 40u);
        }
    }
}

TEST(WordGeneratorTest, CommonWordsComeMostOftenAndASeedRepeatsItsWords) {
    const std::u32string chars = lessonCharacters(internationalKoch(), 20);
    // The ranked list of the lesson as the generator keeps it.
    std::vector<std::u32string> ranked;
    for (const auto& w : wordList("en"))
        if (WordGenerator::qualifies(w, chars, {})) ranked.push_back(w);
    ASSERT_GE(ranked.size(), 200u);
    const std::set<std::u32string> firstQuarter(ranked.begin(), ranked.begin() + static_cast<long>(ranked.size() / 4));
    WordGenerator a(wordList("en"), chars, {}, 42);
    WordGenerator b(wordList("en"), chars, {}, 42);
    WordGenerator c(wordList("en"), chars, {}, 43);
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
    struct Case {
        std::u32string word;
        std::u32string sent;
    };
    const Case cases[] = {
        {U"ガス", U"カ゛ス"}, {U"パン", U"ハ゜ン"}, {U"ビル", U"ヒ゛ル"}, {U"ヴァ", U"ウ゛ァ"},
        {U"ヅツ", U"ツ゛ツ"}, {U"ホン", U"ホン"},   {U"ABC", U"ABC"},     {U"ДОМ", U"ДОМ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.word));
        EXPECT_EQ(WordGenerator::sentCharacters(c.word), c.sent);
    }
    // ガス needs カ, ゛ and ス; its length is two as shown.
    EXPECT_TRUE(WordGenerator::qualifies(U"ガス", U"カ゛ス", {2, 2}));
    EXPECT_FALSE(WordGenerator::qualifies(U"ガス", U"カス", {2, 8}));
    EXPECT_FALSE(WordGenerator::qualifies(U"KMKM", U"KM", {2, 3}));
    EXPECT_FALSE(WordGenerator::qualifies(U"K", U"KM", {2, 3}));
    EXPECT_TRUE(WordGenerator::qualifies(U"KMK", U"KM", {2, 3}));
}
