// SPDX-License-Identifier: GPL-3.0-or-later
// The language rule and the fallback of a text row.
#include "texts/Language.h"

#include "engine/platform/Platform.h"

namespace quorix {

namespace {

constexpr bool inSetOrder() {
    for (int i = 0; i < kTextSetCount; ++i)
        if (static_cast<int>(kLanguages[i].set) != i) return false;
    return true;
}
static_assert(inSetOrder(), "kLanguages lists the sets in TextSet order");
static_assert(kLanguages[kTextSetCount - 1].set == TextSet::English, "English is the last set, the fallback");

}  // namespace

TextSet textSetForLanguage(int languageNumber) {
    for (const Language& l : kLanguages)
        if (l.set != TextSet::English && l.platformNumber == languageNumber) return l.set;
    return TextSet::English;
}

TextSet currentTextSet(const engine::Platform& platform) { return textSetForLanguage(platform.languageNumber()); }

std::string_view textSetName(TextSet set) { return language(set).name; }

namespace {

const char* ownText(const Cells& cells, TextSet set) {
    const Cell& c = cellOf(cells, set);
    if (c.kind() == Cell::Kind::Text) return c.text();
    if (c.kind() == Cell::Kind::SameAs && c.same() != set) {
        const Cell& shared = cellOf(cells, c.same());
        if (shared.kind() == Cell::Kind::Text) return shared.text();
    }
    return nullptr;
}

}  // namespace

std::optional<std::string_view> cellText(const Cells& cells, TextSet set) {
    if (const char* own = ownText(cells, set)) return std::string_view(own);
    if (const char* en = ownText(cells, TextSet::English)) return std::string_view(en);
    return std::nullopt;
}

bool cellProvides(const Cells& cells, TextSet set) { return ownText(cells, set) != nullptr; }

}  // namespace quorix
