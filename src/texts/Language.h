// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve text sets, the rule that picks one from the device's language, and the cells of one
// text row, one named member per set. A set is chosen afresh from the system language each time a
// screen fills in its texts; nothing caches it.
//
// A thirteenth language is one value in TextSet, one member in Cells, one line in kLanguages (all
// three here), the platform's number for its locale (engine/platform/LocaleMap.cpp) and its
// member in every text row; the table test names each row that lacks it.
#pragma once
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace engine {
class Platform;
}

namespace quorix {

// In the order in which every screen tests them; English last (the fallback).
enum class TextSet {
    Russian, Ukrainian, German, Italian, Spanish, French,
    ChineseSimplified, Japanese, Polish, Belarusian, Bulgarian,
    English,
};

// One cell of a text row: a text ("" shows nothing), or one of the intended fallbacks. A cell left
// out of a row is a gap: it shows the English text, and the table test reports it.
class Cell {
public:
    enum class Kind { Missing, Text, SameAs, DesignTime };

    constexpr Cell() = default;
    // Implicit, so that a row's texts are written as plain literals.
    constexpr Cell(const char* text) : kind_(text ? Kind::Text : Kind::Missing), text_(text) {}  // NOLINT

    // This set shows another set's text (the Japanese set shows the Chinese tips).
    static constexpr Cell sameAs(TextSet set) {
        Cell c;
        c.kind_ = Kind::SameAs;
        c.same_ = set;
        return c;
    }
    // English only: the program sets no text, and the widget keeps the one the scene gave it.
    static constexpr Cell designTime() {
        Cell c;
        c.kind_ = Kind::DesignTime;
        return c;
    }

    constexpr Kind kind() const { return kind_; }
    constexpr const char* text() const { return text_; }
    constexpr TextSet same() const { return same_; }

private:
    Kind kind_ = Kind::Missing;
    const char* text_ = nullptr;
    TextSet same_ = TextSet::English;
};

inline constexpr Cell sameAs(TextSet set) { return Cell::sameAs(set); }
inline constexpr Cell kDesignTime = Cell::designTime();

// One text row's cells, written with designated members: {.ru = "...", ..., .en = "..."}.
struct Cells {
    Cell ru, uk, de, it, es, fr, zh, ja, pl, be, bg, en;
};

struct Language {
    TextSet set;
    int platformNumber;  // the platform's language number; English also stands for every other
    std::string_view name;
    Cell Cells::*cell;
};

// Every set in test order, English last.
inline constexpr Language kLanguages[] = {
    {TextSet::Russian, 30, "Russian", &Cells::ru},
    {TextSet::Ukrainian, 38, "Ukrainian", &Cells::uk},
    {TextSet::German, 15, "German", &Cells::de},
    {TextSet::Italian, 21, "Italian", &Cells::it},
    {TextSet::Spanish, 34, "Spanish", &Cells::es},
    {TextSet::French, 14, "French", &Cells::fr},
    {TextSet::ChineseSimplified, 40, "Chinese (Simplified)", &Cells::zh},
    {TextSet::Japanese, 22, "Japanese", &Cells::ja},
    {TextSet::Polish, 27, "Polish", &Cells::pl},
    {TextSet::Belarusian, 3, "Belarusian", &Cells::be},
    {TextSet::Bulgarian, 4, "Bulgarian", &Cells::bg},
    {TextSet::English, 10, "English", &Cells::en},
};
inline constexpr int kTextSetCount = static_cast<int>(std::size(kLanguages));

constexpr const Language& language(TextSet set) { return kLanguages[static_cast<std::size_t>(set)]; }
constexpr const Cell& cellOf(const Cells& cells, TextSet set) { return cells.*language(set).cell; }

// The set for a language number: the first match in test order, English when none matches.
TextSet textSetForLanguage(int languageNumber);
// Asks the platform now; nothing is cached.
TextSet currentTextSet(const engine::Platform& platform);
std::string_view textSetName(TextSet set);

// The set's text in a row: its own, another set's where it shares one, else the English text;
// nothing when the English cell is the design-time text (the widget keeps its own).
std::optional<std::string_view> cellText(const Cells& cells, TextSet set);
// Whether the set itself gives the row a text (its own or a shared one; empty texts count).
bool cellProvides(const Cells& cells, TextSet set);

}  // namespace quorix
