// The language rule: which set a language number picks, and the fallback of a text table.
#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"
#include "state/Localisation.h"

TEST(LocalisationTest, LanguageNumbersPickTheirSetAndEverythingElseIsEnglish) {
    const struct {
        int number;
        TextSet set;
    } cases[] = {
        {30, TextSet::Russian},  {38, TextSet::Ukrainian}, {15, TextSet::German},   {21, TextSet::Italian},
        {34, TextSet::Spanish},  {14, TextSet::French},    {40, TextSet::ChineseSimplified},
        {22, TextSet::Japanese}, {27, TextSet::Polish},    {3, TextSet::Belarusian}, {4, TextSet::Bulgarian},
        {10, TextSet::English},  {6, TextSet::English},    {41, TextSet::English},  {42, TextSet::English},
        {0, TextSet::English},   {-1, TextSet::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(textSetForLanguage(c.number), c.set);
    }
}

TEST(LocalisationTest, CurrentSetIsAskedAfreshEachTime) {
    engine::HeadlessPlatform p;
    p.language = 22;
    EXPECT_EQ(currentTextSet(p), TextSet::Japanese);
    p.language = 4;
    EXPECT_EQ(currentTextSet(p), TextSet::Bulgarian);
}

TEST(LocalisationTest, MissingCellsFallBackToEnglishAndEmptyCellsStayEmpty) {
    //                         ru      uk       de       it       es       fr       zh       ja       pl       be      bg   en
    const TextTable table{
        {"tip", {{"Совет", nullptr, "Tipp", nullptr, nullptr, nullptr, "提示", nullptr, nullptr, nullptr, "", "Tip"}}},
        {"designed", {{"Текст", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr}}},
    };
    EXPECT_EQ(table.text("tip", TextSet::Russian), "Совет");
    EXPECT_EQ(table.text("tip", TextSet::Ukrainian), "Tip");  // missing: English
    EXPECT_EQ(table.text("tip", TextSet::Bulgarian), "");     // empty: nothing, not English
    EXPECT_EQ(table.text("tip", TextSet::English), "Tip");
    EXPECT_TRUE(table.provides("tip", TextSet::Bulgarian));
    EXPECT_FALSE(table.provides("tip", TextSet::Japanese));
    // No English text: the widget keeps its design-time text.
    EXPECT_EQ(table.text("designed", TextSet::Russian), "Текст");
    EXPECT_EQ(table.text("designed", TextSet::English), std::nullopt);
    EXPECT_EQ(table.text("designed", TextSet::German), std::nullopt);
    EXPECT_EQ(table.text("nope", TextSet::English), std::nullopt);
}
