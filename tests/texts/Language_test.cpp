// SPDX-License-Identifier: GPL-3.0-or-later
// The language rule: which set a language number picks, and the fallback of a text table.
#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"
#include "texts/TextTable.h"

using namespace quorix;

TEST(LanguageTest, LanguageNumbersPickTheirSetAndEverythingElseIsEnglish) {
    const struct {
        int number;
        TextSet set;
    } cases[] = {
        {30, TextSet::Russian},
        {38, TextSet::Ukrainian},
        {15, TextSet::German},
        {21, TextSet::Italian},
        {34, TextSet::Spanish},
        {14, TextSet::French},
        {40, TextSet::ChineseSimplified},
        {22, TextSet::Japanese},
        {27, TextSet::Polish},
        {3, TextSet::Belarusian},
        {4, TextSet::Bulgarian},
        {10, TextSet::English},
        {6, TextSet::English},
        {41, TextSet::English},
        {42, TextSet::English},
        {0, TextSet::English},
        {-1, TextSet::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(textSetForLanguage(c.number), c.set);
    }
}

TEST(LanguageTest, CurrentSetIsAskedAfreshEachTime) {
    engine::HeadlessPlatform p;
    p.language = 22;
    EXPECT_EQ(currentTextSet(p), TextSet::Japanese);
    p.language = 4;
    EXPECT_EQ(currentTextSet(p), TextSet::Bulgarian);
}

TEST(LanguageTest, MissingCellsFallBackToEnglishAndEmptyCellsStayEmpty) {
    enum Id { Tip, Designed, Shared, Unlisted, Count };
    const TextTable<Id> table{
        {Tip, {.ru = "Совет", .de = "Tipp", .zh = "提示", .bg = "", .en = "Tip"}},
        {Designed, {.ru = "Текст", .en = kDesignTime}},
        {Shared,
         {.zh = "提示", .ja = sameAs(TextSet::ChineseSimplified), .be = sameAs(TextSet::Belarusian), .en = "Tip"}},
    };
    EXPECT_EQ(table.text(Tip, TextSet::Russian), "Совет");
    EXPECT_EQ(table.text(Tip, TextSet::Ukrainian), "Tip");  // missing: English
    EXPECT_EQ(table.text(Tip, TextSet::Bulgarian), "");     // empty: nothing, not English
    EXPECT_EQ(table.text(Tip, TextSet::English), "Tip");
    EXPECT_TRUE(table.provides(Tip, TextSet::Bulgarian));
    EXPECT_FALSE(table.provides(Tip, TextSet::Japanese));
    // No English text: the widget keeps its design-time text.
    EXPECT_EQ(table.text(Designed, TextSet::Russian), "Текст");
    EXPECT_EQ(table.text(Designed, TextSet::English), std::nullopt);
    EXPECT_EQ(table.text(Designed, TextSet::German), std::nullopt);
    EXPECT_FALSE(table.provides(Designed, TextSet::English));
    // A shared cell is the other set's text and counts as the set's own; one that names its own set
    // gives nothing of its own.
    EXPECT_EQ(table.text(Shared, TextSet::Japanese), "提示");
    EXPECT_TRUE(table.provides(Shared, TextSet::Japanese));
    EXPECT_EQ(table.text(Shared, TextSet::Belarusian), "Tip");
    EXPECT_FALSE(table.provides(Shared, TextSet::Belarusian));
    EXPECT_EQ(table.text(Unlisted, TextSet::English), std::nullopt);
    EXPECT_EQ(table(Unlisted, TextSet::English), "");
}
