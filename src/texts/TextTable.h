// SPDX-License-Identifier: GPL-3.0-or-later
// A screen's text table: one row per text item, keyed by the table's own id type (an enum whose
// last value is Count), each row's cells written with one named member per set. Rows are listed
// in id order, so that a lookup is an index; the table test checks the order and that every row
// has every set or an intended fallback.
//
//   class FooTexts {
//   public:
//       enum Id { Title, Hint, Count };
//       static const TextTable<Id>& table();   // in FooTexts.cpp:
//   };                                          //   {FooTexts::Title, {.ru = "...", ..., .en = "..."}},
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/Language.h"

namespace quorix {

template <class Id>
class TextTable {
public:
    struct Row {
        Id id;
        Cells cells;
    };

    TextTable(std::initializer_list<Row> rows) : rows_(rows) {}

    // The set's text of an item, else the English text; nothing when neither exists (the widget
    // keeps its design-time text).
    std::optional<std::string_view> text(Id id, TextSet set) const {
        const Row* r = find(id);
        return r ? cellText(r->cells, set) : std::nullopt;
    }
    // The same as a string, empty where there is nothing.
    std::string operator()(Id id, TextSet set) const { return std::string(text(id, set).value_or("")); }
    // Whether the set itself gives the item a text (its own or a shared one; empty texts count).
    bool provides(Id id, TextSet set) const {
        const Row* r = find(id);
        return r && cellProvides(r->cells, set);
    }
    const std::vector<Row>& rows() const { return rows_; }

private:
    const Row* find(Id id) const {
        const auto i = static_cast<std::size_t>(id);
        if (i < rows_.size() && rows_[i].id == id) return &rows_[i];
        for (const Row& r : rows_)
            if (r.id == id) return &r;
        return nullptr;
    }
    std::vector<Row> rows_;
};

}  // namespace quorix
