// SPDX-License-Identifier: GPL-3.0-or-later
// The practice texts: numbers and lessons in each set's own form (TextTables_test checks that
// every row has every set).
#include "texts/PracticeTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorix;

TEST(PracticeTexts, PercentAndLessonInEachSetsOwnForm) {
    const struct {
        TextSet set;
        const char *percent, *lesson;
    } cases[] = {
        {TextSet::English, "90.9%", "Lesson 3"},     {TextSet::German, "90,9\u00a0%", "Lektion 3"},
        {TextSet::French, "90,9\u202f%", "Leçon 3"}, {TextSet::ChineseSimplified, "90.9%", "第 3 课"},
        {TextSet::Japanese, "90.9%", "レッスン 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(textSetName(c.set)));
        EXPECT_EQ(practicePercent("90.9", c.set), c.percent);
        EXPECT_EQ(practiceLesson(3, c.set), c.lesson);
    }
}

// A translation that lost a marker would show a number nowhere, or the marker itself.
TEST(PracticeTexts, EveryLanguageKeepsTheMarkersItsNumbersGoInto) {
    const struct {
        PracticeTexts::Id id;
        std::vector<const char*> markers;
    } rows[] = {
        {PracticeTexts::TimeLeft, {"{time}"}},
        {PracticeTexts::GroupSpacing, {"{split}", "{groups}"}},
        {PracticeTexts::ExtraChars, {"{n}"}},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(std::string(language.name));
        for (const auto& row : rows) {
            const std::string text = practiceText(row.id, language.set);
            for (const char* marker : row.markers) {
                const auto at = text.find(marker);
                EXPECT_NE(at, std::string::npos) << text;
                EXPECT_EQ(text.find(marker, at + 1), std::string::npos) << text;
            }
        }
    }
    EXPECT_EQ(practiceFill(practiceText(PracticeTexts::TimeLeft, TextSet::German), "time", "1:05"), "noch 1:05");
}
