// Lookups into the Morse tables. The keyed tables are sorted once at compile time so that each
// lookup is a binary search over constant data, with no allocation.
#include "morse/MorseTables.h"

#include <algorithm>

namespace morse {
namespace {

constexpr auto charsByCodePoint = [] {
    auto sorted = characterTable;
    std::ranges::sort(sorted, {}, &CharCode::character);
    return sorted;
}();

constexpr auto rowsByCode = [] {
    auto sorted = decodeTable;
    std::ranges::sort(sorted, {}, &DecodeRow::code);
    return sorted;
}();

// A duplicate key would make the binary search pick one of two rows arbitrarily.
static_assert(std::ranges::adjacent_find(charsByCodePoint, {}, &CharCode::character) ==
              charsByCodePoint.end());
static_assert(std::ranges::adjacent_find(rowsByCode, {}, &DecodeRow::code) == rowsByCode.end());

constexpr bool validSymbolNumber(int n) {
    return n >= 1 && n <= static_cast<int>(symbolCount);
}

}  // namespace

std::string_view coderChar(char32_t c) {
    const auto it = std::ranges::lower_bound(charsByCodePoint, c, {}, &CharCode::character);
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
    const auto it = std::ranges::lower_bound(rowsByCode, code, {}, &DecodeRow::code);
    if (it == rowsByCode.end() || it->code != code) {
        return std::nullopt;
    }
    return it->text;
}

}  // namespace morse
