#include "state/Localisation.h"

#include "engine/platform/Platform.h"

TextSet textSetForLanguage(int languageNumber) {
    for (const auto& [set, number] : kTextSetLanguages)
        if (number == languageNumber) return set;
    return TextSet::English;
}

TextSet currentTextSet(const engine::Platform& platform) { return textSetForLanguage(platform.languageNumber()); }

std::string_view textSetName(TextSet set) {
    static constexpr std::array<std::string_view, kTextSetCount> names{
        "Russian", "Ukrainian", "German", "Italian",  "Spanish",    "French",
        "Chinese (Simplified)", "Japanese", "Polish", "Belarusian", "Bulgarian", "English"};
    return names[static_cast<std::size_t>(set)];
}

const TextRow* TextTable::find(std::string_view id) const {
    for (const TextRow& r : rows_)
        if (id == r.id) return &r;
    return nullptr;
}

std::optional<std::string_view> TextTable::text(std::string_view id, TextSet set) const {
    const TextRow* r = find(id);
    if (!r) return std::nullopt;
    if (const char* own = r->cells[static_cast<std::size_t>(set)]) return std::string_view(own);
    if (const char* en = r->cells[static_cast<std::size_t>(TextSet::English)]) return std::string_view(en);
    return std::nullopt;
}

bool TextTable::provides(std::string_view id, TextSet set) const {
    const TextRow* r = find(id);
    return r && r->cells[static_cast<std::size_t>(set)] != nullptr;
}
