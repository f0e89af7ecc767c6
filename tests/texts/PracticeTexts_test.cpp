// SPDX-License-Identifier: GPL-3.0-or-later
// The practice texts: numbers and lessons in each set's own form (TextTables_test checks that
// every row has every set).
#include "texts/PracticeTexts.h"

#include <gtest/gtest.h>

#include <string>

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
