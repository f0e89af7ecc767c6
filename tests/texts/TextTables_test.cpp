// SPDX-License-Identifier: GPL-3.0-or-later
// Every text table: a row for each id, in id order, and in every row a text for every set or an
// intended fallback (another set's text, or the scene's own English text), each text valid UTF-8.
// A table added to src/texts/ joins the list below.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"
#include "texts/CommonTexts.h"
#include "texts/FileManagerTexts.h"
#include "texts/KeyOptionTexts.h"
#include "texts/KeySceneTexts.h"
#include "texts/KeyTexts.h"
#include "texts/MenuTexts.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/BandTexts.h"
#include "texts/ChoiceTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/ScreenTexts.h"
#include "texts/SourceTexts.h"

using namespace quorix;

namespace {

template <class Id>
void expectComplete(const char* name, const TextTable<Id>& table) {
    SCOPED_TRACE(name);
    const auto& rows = table.rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Id::Count)) << "a row for each id";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(static_cast<std::size_t>(rows[i].id), i) << "rows in id order";
        for (const Language& language : kLanguages) {
            SCOPED_TRACE(language.name);
            const Cell& cell = cellOf(rows[i].cells, language.set);
            switch (cell.kind()) {
                case Cell::Kind::Missing: ADD_FAILURE() << "no text and no fallback"; break;
                case Cell::Kind::Text: EXPECT_TRUE(engine::utf8::valid(cell.text())) << cell.text(); break;
                case Cell::Kind::SameAs:
                    EXPECT_NE(cell.same(), language.set);
                    EXPECT_EQ(cellOf(rows[i].cells, cell.same()).kind(), Cell::Kind::Text) << "shares a text";
                    break;
                case Cell::Kind::DesignTime: EXPECT_EQ(language.set, TextSet::English); break;
            }
        }
    }
}

TEST(TextTables, EveryRowHasEverySetOrAnIntendedFallback) {
    expectComplete("CommonTexts", CommonTexts::table());
    expectComplete("KeyTexts", KeyTexts::table());
    expectComplete("KeySceneTexts", KeySceneTexts::table());
    expectComplete("KeyOptionTexts", KeyOptionTexts::table());
    expectComplete("ScreenTexts", ScreenTexts::table());
    expectComplete("OptionTexts", OptionTexts::table());
    expectComplete("MenuTexts", MenuTexts::table());
    expectComplete("FileManagerTexts", FileManagerTexts::table());
    expectComplete("PracticeTexts", PracticeTexts::table());
    expectComplete("BandTexts", BandTexts::table());
    expectComplete("SourceTexts", SourceTexts::table());
    expectComplete("ChoiceTexts", ChoiceTexts::table());
    expectComplete("PageTexts", PageTexts::table());
}

}  // namespace
