// SPDX-License-Identifier: GPL-3.0-or-later
// Per-character figures of the recognition drill and its weights: the median of the right
// answers only, the share right overall and drill by drill, and slow, wrong or missed answers
// raising a character's weight above the floor while quick right ones leave it there.
#include "practice/IcrStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorix::practice;

namespace {

IcrAnswer answer(const std::string& session, const std::string& c, bool correct, int ms) {
    IcrAnswer a;
    a.session = session;
    a.character = c;
    a.correct = correct;
    a.answer = correct ? c : (ms < 0 ? "" : "?");
    a.reactionMs = ms;
    return a;
}

}  // namespace

TEST(IcrStats, MedianOfWholeMilliseconds) {
    const struct {
        std::vector<int> ms;
        int median;
    } cases[] = {{{}, -1}, {{400}, 400}, {{500, 300, 400}, 400}, {{300, 500}, 300}, {{900, 100, 200, 800}, 200}};
    for (const auto& c : cases) EXPECT_EQ(IcrStats::median(c.ms), c.median);
}

TEST(IcrStats, EachCharactersMedianAndShareRightOverallAndDrillByDrill) {
    const std::vector<IcrAnswer> answers = {
        answer("s1", "K", true, 600), answer("s1", "M", false, 300), answer("s1", "K", true, 500),
        answer("s1", "K", false, -1), answer("s2", "K", true, 400),  answer("s2", "K", true, 300),
        answer("s2", "M", true, 700),
    };
    const auto s = IcrStats::summarize({"K", "M", "R"}, answers);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].character, "K");
    EXPECT_EQ(s[0].answers, 5);
    EXPECT_EQ(s[0].right, 4);
    EXPECT_EQ(s[0].medianMs, 400) << "of 600 500 400 300; a missed answer has no time";
    EXPECT_EQ(s[0].medianBySession, (std::vector<int>{500, 300}));
    ASSERT_EQ(s[0].shareBySession.size(), 2u);
    EXPECT_DOUBLE_EQ(s[0].shareBySession[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].shareBySession[1], 1.0);
    EXPECT_EQ(s[1].medianMs, 700) << "the wrong answer's time is not a recognition time";
    EXPECT_DOUBLE_EQ(s[1].shareRight(), 0.5);
    EXPECT_EQ(s[2].answers, 0);
    EXPECT_EQ(s[2].medianMs, -1);
    EXPECT_TRUE(s[2].medianBySession.empty());
}

TEST(IcrStats, SlowWrongAndMissedCharactersWeighMoreQuickOnesStayAtTheFloor) {
    std::vector<FocusWeight> base = {{"K", 0, 1000}, {"M", 0, 1000}, {"R", 0, 1000}, {"S", 0.5, 4000}};
    std::vector<IcrAnswer> answers;
    for (int i = 0; i < 10; ++i) {
        answers.push_back(answer("s", "K", true, 300 + i));                 // quick and right
        answers.push_back(answer("s", "M", true, i < 5 ? 310 : 900));       // half of them slow
        answers.push_back(answer("s", "R", i % 5 != 0, i % 5 ? 320 : -1));  // a fifth missed
    }
    const auto w = IcrStats::weights(base, answers);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].weight, 1000u);
    EXPECT_DOUBLE_EQ(w[1].errorRate, 0.5);
    EXPECT_EQ(w[1].weight, 4000u);
    EXPECT_DOUBLE_EQ(w[2].errorRate, 0.2);
    EXPECT_EQ(w[2].weight, 2200u);
    EXPECT_EQ(w[3].weight, 4000u) << "no answers: the copy tests' weight stays";
}
