// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the Morse tables and their lookups: fallbacks, range limits, Koch order and the
// send-then-decode round trip that the key screen relies on.
#include "morse/MorseTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

using namespace quorix;

namespace {

using morse::coderChar;
using morse::coderSymbolCode;
using morse::coderSymbolText;
using morse::decodeLookup;

std::string describe(char32_t c) { return "U+" + std::to_string(static_cast<unsigned long>(c)); }

// One space is the answer for a character without a code. Lower case gets it too, so a caller has
// to pass capitals: 'A' gives ".-" but 'a' gives " ".
TEST(MorseCoderChar, FallsBackToOneSpace) {
    struct Case {
        char32_t c;
        std::string_view code;
    };
    const Case cases[] = {
        {U'a', " "},
        {U' ', " "},
        {U'#', " "},
        {U'\u0416', " "},  // Cyrillic capital Zhe
        {U'\0', " "},
        // Low bits equal to a table character: only a comparison of the full value rejects them.
        {U'\u0141', " "},      // low byte is 'A'
        {U'\uFF21', " "},      // low byte is '!'
        {U'\U00010041', " "},  // low 16 bits are 'A'
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(describe(tc.c));
        EXPECT_EQ(coderChar(tc.c), tc.code);
    }
}

// The whole vocabulary by value: each character's code and its place in the Koch list (0: not in
// it). A wrong dot anywhere, or two symbols swapped, shows here.
TEST(MorseCoderChar, EveryCharacterHasItsCodeAndKochPlace) {
    struct Case {
        char32_t c;
        std::string_view code;
        int symbol;
    };
    const Case cases[] = {
        {U'A', ".-", 8},       {U'B', "-...", 32},   {U'C', "-.-.", 36},      {U'D', "-..", 38},
        {U'E', ".", 5},        {U'F', "..-.", 18},   {U'G', "--.", 23},       {U'H', "....", 29},
        {U'I', "..", 13},      {U'J', ".---", 15},   {U'K', "-.-", 1},        {U'L', ".-..", 11},
        {U'M', "--", 2},       {U'N', "-.", 7},      {U'O', "---", 19},       {U'P', ".--.", 9},
        {U'Q', "--.-", 26},    {U'R', ".-.", 4},     {U'S', "...", 6},        {U'T', "-", 10},
        {U'U', "..-", 3},      {U'V', "...-", 22},   {U'W', ".--", 12},       {U'X', "-..-", 41},
        {U'Y', "-.--", 20},    {U'Z', "--..", 16},   {U'1', ".----", 37},     {U'2', "..---", 28},
        {U'3', "...--", 30},   {U'4', "....-", 34},  {U'5', ".....", 24},     {U'6', "-....", 39},
        {U'7', "--...", 35},   {U'8', "---..", 31},  {U'9', "----.", 27},     {U'0', "-----", 40},
        {U'.', ".-.-.-", 14},  {U',', "--..--", 21}, {U':', "---...", 47},    {U';', "-.-.-.", 48},
        {U'(', "-.--.", 43},   {U')', "-.--.-", 46}, {U'\'', "...-.-", 50},   {U'"', ".-..-.", 51},
        {U'-', "-....-", 52},  {U'/', "-..-.", 25},  {U'?', "..--..", 33},    {U'!', "-.-.--", 53},
        {U'+', ".-.-.", 45},   {U'=', "-...-", 17},  {U'@', ".--.-.", 42},    {U'&', ".-...", 44},
        {U'$', "...-..-", 54}, {U'~', "-.--.", 0},   {U'*', "...---...", 49}, {U'_', "..--.-", 55},
    };
    // Together with the check for repeats, the equal size means that no table entry can be left
    // out of this list: 55 Koch symbols and the tilde make 56. A character added to the table
    // stops the build until it is listed here.
    static_assert(std::size(cases) == morse::characterTable.size());
    std::set<char32_t> seen;
    for (const Case& tc : cases) {
        SCOPED_TRACE(describe(tc.c));
        EXPECT_TRUE(seen.insert(tc.c).second) << "listed twice";
        EXPECT_EQ(coderChar(tc.c), tc.code);
        // Only the tilde has no place. Its 0 must not reach the symbol lookups, which answer 0
        // with empty text instead of a code.
        if (tc.symbol == 0) continue;
        EXPECT_EQ(coderSymbolCode(tc.symbol), tc.code);
        // Fatal, since the next line reads the first character and an empty text has none.
        ASSERT_EQ(coderSymbolText(tc.symbol).size(), 1u);
        EXPECT_EQ(static_cast<char32_t>(coderSymbolText(tc.symbol)[0]), tc.c);
    }
}

// Symbols are numbered from 1 to 55, and any other number gives empty code and text, not the
// single space coderChar() falls back to. INT_MIN is there because a lookup that subtracts 1
// before checking the range would overflow on it.
TEST(MorseSymbols, CodeAndTextAtAndBeyondTheEnds) {
    struct Case {
        int n;
        std::string_view code;
        std::string_view text;
    };
    const Case cases[] = {
        {1, "-.-", "K"}, {14, ".-.-.-", "."}, {43, "-.--.", "("}, {55, "..--.-", "_"}, {0, "", ""},
        {56, "", ""},    {-1, "", ""},        {INT_MIN, "", ""},  {INT_MAX, "", ""},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.n);
        EXPECT_EQ(coderSymbolCode(tc.n), tc.code);
        EXPECT_EQ(coderSymbolText(tc.n), tc.text);
    }
}

// Symbol n stands at index n - 1 of the string, so K, symbol 1, comes first and the underscore,
// symbol 55, last. The lesson preview depends on this order: lesson 1 is its first two characters.
TEST(MorseSymbols, FollowKochOrder) {
    std::string order;
    for (int n = 1; n <= 55; ++n) {
        order += coderSymbolText(n);
    }
    EXPECT_EQ(order, "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X@(&+):;*'\"-!$_");
}

TEST(MorseSymbols, EachSymbolIsOneCharacterSentWithItsCharacterTableCode) {
    std::set<std::string_view> texts;
    for (int n = 1; n <= 55; ++n) {
        SCOPED_TRACE(n);
        const std::string_view text = coderSymbolText(n);
        ASSERT_EQ(text.size(), 1u);
        // The step through unsigned char keeps a byte above 127 from being sign-extended into a
        // huge character value where char is signed.
        EXPECT_EQ(coderChar(static_cast<char32_t>(static_cast<unsigned char>(text[0]))), coderSymbolCode(n));
        // Without this, a symbol missing from the character table could pass the line above if its
        // own code were a space as well.
        EXPECT_NE(coderSymbolCode(n), " ");
        texts.insert(text);
    }
    // A symbol listed twice would leave fewer than 55 texts in the set.
    EXPECT_EQ(texts.size(), 55u);
}

// A code has to match from end to end: eight dots give "ERR", while seven or nine give nothing.
// The expected value is an optional, so a lookup that returned empty text instead of no value
// would fail.
TEST(MorseDecode, MatchesWholeCodesOnly) {
    struct Case {
        std::string_view code;
        std::optional<std::string_view> text;
    };
    const Case cases[] = {
        {".", "E"},
        {"-.--.", "~"},
        {"-.--.-", ")"},
        {"...-.-", "'"},
        {"...---...", "*"},
        {"........", "ERR"},
        {".......", std::nullopt},
        {".........", std::nullopt},
        {"", std::nullopt},
        {".-.-.-.", std::nullopt},
        {".-.-.- .", std::nullopt},
        {".-.-.- ", std::nullopt},  // not trimmed
        {" ", std::nullopt},        // the character table's fallback code decodes to nothing
        {"-.-.-", std::nullopt},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string("\"") + std::string(tc.code) + "\"");
        EXPECT_EQ(decodeLookup(tc.code), tc.text);
    }
}

// What is sent must be read back as the same character. The one exception is "-.--.", which two
// characters share: the decode table holds a code once, so '(' is sent with it and returns as '~'.
TEST(MorseDecode, SendingThenDecodingGivesTheCharacterBack) {
    for (const morse::CharCode& entry : morse::characterTable) {
        SCOPED_TRACE(describe(entry.character));
        const std::optional<std::string_view> decoded = decodeLookup(coderChar(entry.character));
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(decoded.has_value());
        // The opening parenthesis shares its code with the tilde and comes back as one.
        const char32_t expected = entry.character == U'(' ? U'~' : entry.character;
        ASSERT_EQ(decoded->size(), 1u);
        EXPECT_EQ(static_cast<char32_t>(static_cast<unsigned char>((*decoded)[0])), expected);
    }
}

TEST(MorseTablesShape, DecodeTableHasEachCodeOnceAndOnlyTheCharacterCodesPlusError) {
    std::set<std::string_view> decodeCodes;
    for (const morse::DecodeRow& row : morse::decodeTable) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_TRUE(decodeCodes.insert(row.code).second) << "code occurs twice";
    }
    // The error code is put in by hand, as no character is sent with eight dots.
    std::set<std::string_view> expected{"........"};
    for (const morse::CharCode& entry : morse::characterTable) {
        expected.insert(entry.code);
    }
    // Equal sets rule out both faults at once: a character code that cannot be decoded, and a
    // decode row that no character produces. The shared code of '(' and '~' counts once on both
    // sides.
    EXPECT_EQ(decodeCodes, expected);
}

TEST(MorseTablesShape, CodesAreDotsAndDashesOfAtMostNineElements) {
    std::size_t longest = 0;
    std::set<char32_t> characters;
    for (const morse::CharCode& entry : morse::characterTable) {
        SCOPED_TRACE(describe(entry.character));
        EXPECT_TRUE(characters.insert(entry.character).second) << "character occurs twice";
        // Needed beside the next check, which an empty code would pass because it contains no
        // wrong character.
        EXPECT_FALSE(entry.code.empty());
        EXPECT_EQ(entry.code.find_first_not_of(".-"), std::string_view::npos);
        longest = std::max(longest, entry.code.size());
    }
    // An exact value, not a limit, so a longer code fails here and so does the loss of the longest
    // one, the nine elements "...---..." of the asterisk.
    EXPECT_EQ(longest, 9u);
    EXPECT_EQ(coderChar(U'*').size(), 9u);
}

}  // namespace
