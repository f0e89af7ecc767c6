// The text sets and the rule that picks one: every user-visible text exists in up to twelve sets,
// chosen afresh from the device's system language each time a screen fills in its texts, with
// English where a set has no text. A cell may be missing (English is shown) or empty (nothing is
// shown). All texts are compiled in; each screen keeps its own TextTable.
#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Platform;
}

// In the order in which every screen tests them; English last (the fallback).
enum class TextSet {
    Russian, Ukrainian, German, Italian, Spanish, French,
    ChineseSimplified, Japanese, Polish, Belarusian, Bulgarian,
    English,
};
inline constexpr int kTextSetCount = 12;

// The platform's language number of each set but English, in test order.
inline constexpr std::array<std::pair<TextSet, int>, 11> kTextSetLanguages{{
    {TextSet::Russian, 30}, {TextSet::Ukrainian, 38}, {TextSet::German, 15}, {TextSet::Italian, 21},
    {TextSet::Spanish, 34}, {TextSet::French, 14}, {TextSet::ChineseSimplified, 40}, {TextSet::Japanese, 22},
    {TextSet::Polish, 27}, {TextSet::Belarusian, 3}, {TextSet::Bulgarian, 4},
}};

// The set for a language number: the first match in test order, English when none matches.
TextSet textSetForLanguage(int languageNumber);
// Asks the platform now; nothing is cached.
TextSet currentTextSet(const engine::Platform& platform);
std::string_view textSetName(TextSet set);

// One row per text item: its id and a cell per set, in TextSet order. nullptr = the set has no
// text here (English is shown); "" = the set shows nothing. The English cell may be nullptr too:
// the widget then keeps the text it was given when the screen was designed.
struct TextRow {
    const char* id;
    std::array<const char*, kTextSetCount> cells;
};

class TextTable {
public:
    TextTable(std::initializer_list<TextRow> rows) : rows_(rows) {}

    // The set's text of an item, else the English text; nothing when neither exists (the widget
    // keeps its design-time text). An unknown id also gives nothing.
    std::optional<std::string_view> text(std::string_view id, TextSet set) const;
    // Whether the set itself has a cell for the item (empty cells count).
    bool provides(std::string_view id, TextSet set) const;
    const std::vector<TextRow>& rows() const { return rows_; }

private:
    const TextRow* find(std::string_view id) const;
    std::vector<TextRow> rows_;
};
