// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's whole Morse vocabulary: the character table, the 55 symbols in Koch order and the
// decode table, with the pure lookups the key screen uses. All fixed at build time.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorix::morse {

struct CharCode {
    char32_t character;
    std::string_view code;
};

struct KochSymbol {
    std::string_view text;  // what the range sliders show
    std::string_view code;
};

struct DecodeRow {
    std::string_view code;
    std::string_view text;
};

inline constexpr std::size_t symbolCount = 55;

// The tables are laid out in columns by hand.
// clang-format off
// Keyed by code point; the order here does not matter.
inline constexpr std::array<CharCode, 56> characterTable{{
    {U'A', ".-"},     {U'B', "-..."},   {U'C', "-.-."},   {U'D', "-.."},    {U'E', "."},
    {U'F', "..-."},   {U'G', "--."},    {U'H', "...."},   {U'I', ".."},     {U'J', ".---"},
    {U'K', "-.-"},    {U'L', ".-.."},   {U'M', "--"},     {U'N', "-."},     {U'O', "---"},
    {U'P', ".--."},   {U'Q', "--.-"},   {U'R', ".-."},    {U'S', "..."},    {U'T', "-"},
    {U'U', "..-"},    {U'V', "...-"},   {U'W', ".--"},    {U'X', "-..-"},   {U'Y', "-.--"},
    {U'Z', "--.."},
    {U'1', ".----"},  {U'2', "..---"},  {U'3', "...--"},  {U'4', "....-"},  {U'5', "....."},
    {U'6', "-...."},  {U'7', "--..."},  {U'8', "---.."},  {U'9', "----."},  {U'0', "-----"},
    {U'.', ".-.-.-"}, {U',', "--..--"}, {U':', "---..."}, {U';', "-.-.-."}, {U'(', "-.--."},
    {U')', "-.--.-"},
    {U'\'', "...-.-"},  // deliberately not the international apostrophe code
    {U'"', ".-..-."}, {U'-', "-....-"}, {U'/', "-..-."},  {U'?', "..--.."}, {U'!', "-.-.--"},
    {U'+', ".-.-."},  {U'=', "-...-"},  {U'@', ".--.-."}, {U'&', ".-..."},  {U'$', "...-..-"},
    {U'~', "-.--."},  // shares the opening parenthesis's code
    {U'*', "...---..."},
    {U'_', "..--.-"},
}};

// Koch order; symbol number n is entry n - 1.
inline constexpr std::array<KochSymbol, symbolCount> kochSymbols{{
    {"K", "-.-"},     {"M", "--"},       {"U", "..-"},     {"R", ".-."},      {"E", "."},
    {"S", "..."},     {"N", "-."},       {"A", ".-"},      {"P", ".--."},     {"T", "-"},
    {"L", ".-.."},    {"W", ".--"},      {"I", ".."},      {".", ".-.-.-"},   {"J", ".---"},
    {"Z", "--.."},    {"=", "-...-"},    {"F", "..-."},    {"O", "---"},      {"Y", "-.--"},
    {",", "--..--"},  {"V", "...-"},     {"G", "--."},     {"5", "....."},    {"/", "-..-."},
    {"Q", "--.-"},    {"9", "----."},    {"2", "..---"},   {"H", "...."},     {"3", "...--"},
    {"8", "---.."},   {"B", "-..."},     {"?", "..--.."},  {"4", "....-"},    {"7", "--..."},
    {"C", "-.-."},    {"1", ".----"},    {"D", "-.."},     {"6", "-...."},    {"0", "-----"},
    {"X", "-..-"},    {"@", ".--.-."},   {"(", "-.--."},   {"&", ".-..."},    {"+", ".-.-."},
    {")", "-.--.-"},  {":", "---..."},   {";", "-.-.-."},  {"*", "...---..."}, {"'", "...-.-"},
    {"\"", ".-..-."}, {"-", "-....-"},   {"!", "-.-.--"},  {"$", "...-..-"},  {"_", "..--.-"},
}};

// One row per distinct code of the character table, plus eight dots for an error.
inline constexpr std::array<DecodeRow, 56> decodeTable{{
    {".-", "A"},     {"-...", "B"},   {"-.-.", "C"},   {"-..", "D"},    {".", "E"},
    {"..-.", "F"},   {"--.", "G"},    {"....", "H"},   {"..", "I"},     {".---", "J"},
    {"-.-", "K"},    {".-..", "L"},   {"--", "M"},     {"-.", "N"},     {"---", "O"},
    {".--.", "P"},   {"--.-", "Q"},   {".-.", "R"},    {"...", "S"},    {"-", "T"},
    {"..-", "U"},    {"...-", "V"},   {".--", "W"},    {"-..-", "X"},   {"-.--", "Y"},
    {"--..", "Z"},
    {".----", "1"},  {"..---", "2"},  {"...--", "3"},  {"....-", "4"},  {".....", "5"},
    {"-....", "6"},  {"--...", "7"},  {"---..", "8"},  {"----.", "9"},  {"-----", "0"},
    {".-.-.-", "."}, {"--..--", ","}, {"---...", ":"}, {"-.-.-.", ";"},
    {"-.--.", "~"},  // both "(" and "~" are sent this way; it reads back as "~"
    {"-.--.-", ")"}, {"...-.-", "'"}, {".-..-.", "\""}, {"-....-", "-"}, {"-..-.", "/"},
    {"..--..", "?"}, {"-.-.--", "!"}, {".-.-.", "+"},  {"-...-", "="},  {".--.-.", "@"},
    {".-...", "&"},  {"...-..-", "$"}, {"...---...", "*"}, {"..--.-", "_"},
    {"........", "ERR"},
}};
// clang-format on

// Code of one character, compared by code point; " " for a character the table lacks
// (callers upper-case first, so lower-case letters land here too).
std::string_view coderChar(char32_t c);

// Code of symbol number n (1..55); "" outside that range.
std::string_view coderSymbolCode(int n);

// Shown text of symbol number n (1..55); "" outside that range.
std::string_view coderSymbolText(int n);

// Text for a whole keyed code ("E", "ERR", ...); nullopt when no row has exactly that code.
std::optional<std::string_view> decodeLookup(std::string_view code);

}  // namespace quorix::morse
