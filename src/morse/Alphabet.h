// SPDX-License-Identifier: GPL-3.0-or-later
// The Morse alphabets the key sends and decodes: the International one (the trainer's own tables
// in MorseTables.h, unchanged), the Cyrillic tables of Russian, Ukrainian, Belarusian and
// Bulgarian, Wabun for Japanese kana, and the International alphabet with the national Latin
// letters of German, Spanish, French, Polish and Italian. Each is one table of data with its Koch
// order of 55 symbols, so lessons 1..55 mean the same in every alphabet. An alphabet is named by
// the code of the language that uses it ("en" is the International one).
//
// A unit of text is what is sent as one character: one code point in UTF-8 ("A", "Я", "ヨ"), or
// a prosign written in angle brackets ("<AR>", "<SK>", "<BT>", "<KN>"), whose elements run together
// without the gap between characters. Prosigns send in every alphabet; they decode as whatever
// the alphabet's decode table says their code is (International .-.-. reads "+").
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::morse {

struct Letter {
    std::string_view text;  // the unit: one code point in UTF-8, or "<AR>"
    std::string_view code;  // dots and dashes
    bool letter = true;     // a letter (kana and their marks included), else a digit or sign
};

class Alphabet {
public:
    Alphabet(std::string_view id, std::string_view name, std::vector<Letter> letters, std::vector<Letter> aliases,
             bool international);

    std::string_view id() const { return id_; }      // "en", "ru", ...
    std::string_view name() const { return name_; }  // English name, for messages and the history
    bool international() const { return international_; }

    // Code of one unit (a character or a prosign); "" when this alphabet has none. Characters
    // are compared as given: callers fold the text first (foldText).
    std::string_view codeOf(std::string_view unit) const;
    std::string_view codeOf(char32_t c) const;
    // What a keyed code reads as in this alphabet; nullopt when it is no character of it.
    std::optional<std::string_view> decode(std::string_view code) const;

    // The Koch order: symbol n (1..kochCount()) and its code; "" outside.
    static constexpr int kochCount() { return 55; }
    std::string_view kochText(int n) const;
    std::string_view kochCode(int n) const;
    // The characters of lesson n: the first n + 1 symbols of the Koch order (lesson 0: none).
    std::vector<std::string_view> lessonCharacters(int lesson) const;

    // Every unit this alphabet sends by its own code (not the aliases), in table order.
    const std::vector<Letter>& letters() const { return letters_; }

    // The text as this alphabet sends it: upper-cased (culture-invariant), and for Wabun hiragana
    // as katakana, small kana as full-size ones and a voiced kana as its kana followed by its
    // mark (ガ -> カ゛, パ -> ハ゜). Characters it has no code for stay: the sender skips them.
    std::string foldText(std::string_view text) const;
    // Whether c (folded) has a code in this alphabet.
    bool sends(char32_t c) const { return !codeOf(c).empty(); }

private:
    std::string_view id_, name_;
    std::vector<Letter> letters_, aliases_;
    std::vector<Letter> koch_;
    bool international_;
};

// The International alphabet: the trainer's own tables.
const Alphabet& international();
// The alphabet a language's code names (en ru uk be bg ja de es fr pl it); nullptr for any other.
const Alphabet* findAlphabet(std::string_view id);
// The codes findAlphabet knows, in the order the options page lists them.
const std::vector<std::string_view>& alphabetIds();
// The codes as one line for messages: "en, ru, uk, ...".
std::string alphabetIdList();

// Prosigns, sent as one character in every alphabet.
const std::vector<Letter>& prosigns();

}  // namespace quorix::morse
