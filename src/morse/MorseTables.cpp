// Lookups into the Morse tables. The keyed tables are sorted once at compile time so that each
// lookup is a binary search over constant data, with no allocation.
#include "morse/MorseTables.h"

#include <algorithm>

namespace morse {
namespace {

constexpr bool byCharacter(const CharCode& a, const CharCode& b) { return a.character < b.character; }
constexpr bool byCode(const DecodeRow& a, const DecodeRow& b) { return a.code < b.code; }

constexpr auto charsByCodePoint = [] {
    auto sorted = characterTable;
    std::sort(sorted.begin(), sorted.end(), byCharacter);
    return sorted;
}();

constexpr auto rowsByCode = [] {
    auto sorted = decodeTable;
    std::sort(sorted.begin(), sorted.end(), byCode);
    return sorted;
}();

// A duplicate key would make the binary search pick one of two rows arbitrarily.
static_assert(std::adjacent_find(charsByCodePoint.begin(), charsByCodePoint.end(),
                                 [](const CharCode& a, const CharCode& b) { return a.character == b.character; }) ==
              charsByCodePoint.end());
static_assert(std::adjacent_find(rowsByCode.begin(), rowsByCode.end(),
                                 [](const DecodeRow& a, const DecodeRow& b) { return a.code == b.code; }) ==
              rowsByCode.end());

constexpr bool validSymbolNumber(int n) {
    return n >= 1 && n <= static_cast<int>(symbolCount);
}

}  // namespace

std::string_view coderChar(char32_t c) {
    const auto it = std::lower_bound(charsByCodePoint.begin(), charsByCodePoint.end(), c,
                                     [](const CharCode& row, char32_t key) { return row.character < key; });
    if (it == charsByCodePoint.end() || it->character != c) {
        return " ";
    }
    return it->code;
}

std::string_view coderSymbolCode(int n) {
    // Range check before indexing: n - 1 of a bad n must never reach the array.
    if (!validSymbolNumber(n)) {
        return "";
    }
    return kochSymbols[static_cast<std::size_t>(n - 1)].code;
}

std::string_view coderSymbolText(int n) {
    if (!validSymbolNumber(n)) {
        return "";
    }
    return kochSymbols[static_cast<std::size_t>(n - 1)].text;
}

std::optional<std::string_view> decodeLookup(std::string_view code) {
    const auto it = std::lower_bound(rowsByCode.begin(), rowsByCode.end(), code,
                                     [](const DecodeRow& row, std::string_view key) { return row.code < key; });
    if (it == rowsByCode.end() || it->code != code) {
        return std::nullopt;
    }
    return it->text;
}

}  // namespace morse
