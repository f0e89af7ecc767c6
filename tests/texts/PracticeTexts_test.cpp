// The practice texts: a text in every set for every row, and numbers in each set's own form.
#include "texts/PracticeTexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(PracticeTexts, EveryRowHasATextInEverySet) {
    for (const TextRow& row : PracticeTexts::table().rows()) {
        for (int s = 0; s < kTextSetCount; ++s) {
            SCOPED_TRACE(std::string(row.id) + " in " + std::string(textSetName(static_cast<TextSet>(s))));
            ASSERT_NE(row.cells[static_cast<std::size_t>(s)], nullptr);
            if (std::string(row.id) != PracticeTexts::lesson_suffix) {
                EXPECT_NE(std::string(row.cells[static_cast<std::size_t>(s)]), "");
            }
        }
    }
}

TEST(PracticeTexts, PercentAndLessonInEachSetsOwnForm) {
    const struct {
        TextSet set;
        const char *percent, *lesson;
    } cases[] = {
        {TextSet::English, "90.9%", "Lesson 3"},
        {TextSet::German, "90,9\u00a0%", "Lektion 3"},
        {TextSet::French, "90,9\u202f%", "Leçon 3"},
        {TextSet::ChineseSimplified, "90.9%", "第 3 课"},
        {TextSet::Japanese, "90.9%", "レッスン 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(textSetName(c.set)));
        EXPECT_EQ(practicePercent(90.909, c.set), c.percent);
        EXPECT_EQ(practiceLesson(3, c.set), c.lesson);
    }
}
