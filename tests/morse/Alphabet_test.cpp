// SPDX-License-Identifier: GPL-3.0-or-later
// Every alphabet's table: each letter sends and decodes back to itself, no two units share a code,
// the Koch orders hold 55 distinct symbols that the alphabet sends (all its letters among them),
// the International alphabet is exactly the trainer's own tables, and Wabun folds kana as sent.
#include "morse/Alphabet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "morse/MorseTables.h"

using namespace quorix;

namespace {

TEST(Alphabet, EveryLetterSendsAndDecodesBackToItself) {
    for (std::string_view id : morse::alphabetIds()) {
        SCOPED_TRACE(std::string(id));
        const morse::Alphabet* a = morse::findAlphabet(id);
        ASSERT_NE(a, nullptr);
        std::map<std::string_view, std::string_view> byCode;
        for (const morse::Letter& l : a->letters()) {
            SCOPED_TRACE(std::string(l.text));
            EXPECT_EQ(a->codeOf(l.text), l.code);
            // A sign the International table reads otherwise ("(" reads "~") keeps that reading.
            if (l.letter) {
                const auto back = a->decode(l.code);
                ASSERT_TRUE(back.has_value());
                EXPECT_EQ(*back, l.text);
                const auto [it, fresh] = byCode.emplace(l.code, l.text);
                EXPECT_TRUE(fresh) << "shares its code with " << it->second;
            }
        }
    }
}

TEST(Alphabet, KochOrdersHoldFiftyFiveDistinctSymbolsWithEveryLetter) {
    for (std::string_view id : morse::alphabetIds()) {
        SCOPED_TRACE(std::string(id));
        const morse::Alphabet& a = *morse::findAlphabet(id);
        std::set<std::string_view> seen;
        for (int n = 1; n <= morse::Alphabet::kochCount(); ++n) {
            const std::string_view text = a.kochText(n);
            ASSERT_FALSE(text.empty()) << n;
            EXPECT_TRUE(seen.insert(text).second) << text;
            EXPECT_EQ(a.kochCode(n), a.codeOf(text)) << text;
        }
        EXPECT_TRUE(a.kochText(0).empty());
        EXPECT_TRUE(a.kochText(56).empty());
        for (const morse::Letter& l : a.letters()) {
            if (!l.letter) continue;
            EXPECT_TRUE(seen.count(l.text)) << l.text << " is in no lesson";
        }
        EXPECT_EQ(a.lessonCharacters(1).size(), 2u);
    }
}

TEST(Alphabet, InternationalIsTheTrainersOwnTables) {
    const morse::Alphabet& en = morse::international();
    for (int n = 1; n <= 55; ++n) {
        EXPECT_EQ(en.kochCode(n), morse::coderSymbolCode(n));
        EXPECT_EQ(en.kochText(n), morse::coderSymbolText(n));
    }
    for (const morse::DecodeRow& r : morse::decodeTable) EXPECT_EQ(en.decode(r.code), r.text);
    for (char32_t c = 0; c < 0x500; ++c) {
        const std::string_view old = morse::coderChar(c);
        EXPECT_EQ(en.codeOf(c), old == " " ? std::string_view() : old);
    }
    EXPECT_EQ(en.foldText("abc\u00e4"), "ABC\u00c4");
}

TEST(Alphabet, NationalLettersAndTheFirstLessons) {
    struct Case {
        std::string_view id, text, code;
    };
    const Case cases[] = {
        {"ru", "Я", ".-.-"},   {"ru", "Ъ", "--.--"}, {"ru", "Ё", "."},        {"uk", "И", "-.--"},
        {"uk", "І", ".."},     {"uk", "Є", "..-.."}, {"uk", "Ї", ".---."},    {"be", "І", ".."},
        {"bg", "Ъ", "-..-"},   {"bg", "Ь", "-.--"},  {"ja", "イ", ".-"},      {"ja", "゛", ".."},
        {"ja", "ー", ".--.-"}, {"de", "Ä", ".-.-"},  {"es", "Ñ", "--.--"},    {"pl", "Ł", ".-..-"},
        {"fr", "É", "..-.."},  {"it", "À", ".--.-"}, {"ru", "<AR>", ".-.-."}, {"en", "<SK>", "...-.-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::string(c.text));
        EXPECT_EQ(morse::findAlphabet(c.id)->codeOf(c.text), c.code);
    }
    // The Cyrillic alphabets have no Latin letters; the Latin ones keep all 26.
    EXPECT_TRUE(morse::findAlphabet("ru")->codeOf("A").empty());
    EXPECT_EQ(morse::findAlphabet("pl")->codeOf("Q"), "--.-");
    EXPECT_EQ(morse::findAlphabet("ru")->decode("--.-"), "Щ");
    EXPECT_EQ(morse::findAlphabet("pl")->decode("--.-"), "Q");
    // The first lessons sound as the International ones: K M is К М, ワ ヨ.
    EXPECT_EQ(morse::findAlphabet("ru")->kochText(1), "К");
    EXPECT_EQ(morse::findAlphabet("ja")->kochText(2), "ヨ");
    EXPECT_EQ(morse::findAlphabet("zh-CN"), nullptr);
}

TEST(Alphabet, WabunFoldsKanaAsSent) {
    const morse::Alphabet& ja = *morse::findAlphabet("ja");
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"がっこう", "カ゛ツコウ"}, {"パン", "ハ゜ン"}, {"ヴ", "ウ゛"}, {"キャ", "キヤ"},
        {"ラーメン", "ラーメン"},   {"日本", "日本"},  // kanji stay, and the sender passes over them
    };
    for (const Case& c : cases) EXPECT_EQ(ja.foldText(c.in), c.out) << c.in;
    EXPECT_FALSE(ja.sends(U'日'));
}

}  // namespace
