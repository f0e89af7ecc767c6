// SPDX-License-Identifier: GPL-3.0-or-later
// Every text table: a row for each id, in id order, and in every row a text for every set or an
// intended fallback (another set's text, or the scene's own English text), each text valid UTF-8.
// The Simplified Chinese set holds no Traditional forms. A table added to src/texts/ joins the list
// below.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"
#include "texts/CommonTexts.h"
#include "texts/FileManagerTexts.h"
#include "texts/IcrTexts.h"
#include "texts/KeyOptionTexts.h"
#include "texts/KeySceneTexts.h"
#include "texts/KeyTexts.h"
#include "texts/MenuTexts.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/TransferTexts.h"
#include "texts/BandTexts.h"
#include "texts/ChoiceTexts.h"
#include "texts/SpeechTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/ScreenTexts.h"
#include "texts/SourceTexts.h"
#include "texts/EchoTexts.h"

using namespace quorix;

namespace {

// Traditional characters whose Simplified forms differ, among those a trainer's texts would use; a
// Simplified Chinese reader takes them for misprints.
constexpr const char* kTraditionalOnly[] = {
    "關", "處", "輸", "並", "開", "檔", "儲", "設", "選", "擇", "鍵", "聲", "試", "題", "時", "間", "語",
    "說", "讀", "寫", "點", "線", "長", "頁", "無", "這", "們", "來", "對", "會", "發", "錄", "離", "畫",
    "應", "據", "體", "數", "練", "習", "測", "評", "碼", "號", "電", "頻", "從", "給", "擊", "顯", "經",
    "過", "還", "進", "運", "動", "單", "東", "門", "問", "見", "視", "聽", "學", "覺", "當", "後", "裡",
    "為", "個", "訊", "鐘", "網", "頭", "響", "續", "節", "斷", "幫", "標", "歷", "紀", "總", "計", "閉",
};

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
                case Cell::Kind::Text:
                    EXPECT_TRUE(engine::utf8::valid(cell.text())) << cell.text();
                    if (language.set != TextSet::ChineseSimplified) break;
                    for (const char* traditional : kTraditionalOnly)
                        EXPECT_EQ(std::string(cell.text()).find(traditional), std::string::npos)
                            << cell.text() << " holds the Traditional " << traditional;
                    break;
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
    expectComplete("SpeechTexts", SpeechTexts::table());
    expectComplete("BandTexts", BandTexts::table());
    expectComplete("SourceTexts", SourceTexts::table());
    expectComplete("ChoiceTexts", ChoiceTexts::table());
    expectComplete("PageTexts", PageTexts::table());
    expectComplete("TransferTexts", TransferTexts::table());
    expectComplete("IcrTexts", IcrTexts::table());
    expectComplete("EchoTexts", EchoTexts::table());
}

}  // namespace
