// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups into the Morse tables. The keyed tables are sorted once at compile time so that each
// lookup is a binary search over constant data, with no allocation.
#include "morse/MorseTables.h"

#include <algorithm>

namespace quorix::morse {
namespace {

// Our own constexpr insertion sort: the web build's standard library (libc++ 13) has neither a
// constexpr std::sort nor the std::ranges algorithms.
template <class T, std::size_t N, class Key>
constexpr std::array<T, N> sortedBy(std::array<T, N> a, Key key) {
    for (std::size_t i = 1; i < N; ++i)
        for (std::size_t j = i; j > 0 && key(a[j]) < key(a[j - 1]); --j) {
            const T t = a[j];
            a[j] = a[j - 1];
            a[j - 1] = t;
        }
    return a;
}

template <class T, std::size_t N, class Key>
constexpr bool keysUnique(const std::array<T, N>& sorted, Key key) {
    for (std::size_t i = 1; i < N; ++i)
        if (!(key(sorted[i - 1]) < key(sorted[i]))) return false;
    return true;
}

constexpr auto byCharacter = [](const CharCode& c) { return c.character; };
constexpr auto byCode = [](const DecodeRow& r) { return r.code; };

constexpr auto charsByCodePoint = sortedBy(characterTable, byCharacter);
constexpr auto rowsByCode = sortedBy(decodeTable, byCode);

// A duplicate key would make the binary search pick one of two rows arbitrarily.
static_assert(keysUnique(charsByCodePoint, byCharacter));
static_assert(keysUnique(rowsByCode, byCode));

constexpr bool validSymbolNumber(int n) { return n >= 1 && n <= static_cast<int>(symbolCount); }

}  // namespace

std::string_view coderChar(char32_t c) {
    const auto it = std::lower_bound(charsByCodePoint.begin(), charsByCodePoint.end(), c,
                                     [](const CharCode& e, char32_t v) { return e.character < v; });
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
                                     [](const DecodeRow& r, std::string_view v) { return r.code < v; });
    if (it == rowsByCode.end() || it->code != code) {
        return std::nullopt;
    }
    return it->text;
}

}  // namespace quorix::morse
