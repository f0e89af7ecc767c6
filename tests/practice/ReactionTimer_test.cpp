// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition drill's answer window on scripted timelines: the reaction comes from the
// answer's own time stamp against the end of the last element, rounded to whole milliseconds;
// an answer at the limit counts and one after it is missed, as is no answer by then; a wrong
// answer is wrong at its time; only the first answer counts.
#include "practice/ReactionTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using quorix::practice::ReactionOutcome;
using quorix::practice::ReactionTimer;
using Kind = ReactionOutcome::Kind;

namespace {

struct Timeline {
    const char* name;
    std::optional<double> endsAt;  // none: answered before the last element was scheduled
    double answerAt;               // the event's time stamp
    const char* expected;
    const char* typed;
    Kind kind;
    int ms;
};

}  // namespace

TEST(ReactionTimer, TheAnswersTimeStampAgainstTheEndOfTheLastElement) {
    const Timeline cases[] = {
        {"right after 250 ms", 10.0, 10.250, "A", "A", Kind::Right, 250},
        {"a stamp just under a whole ms rounds up", 10.0, 10.2496, "A", "A", Kind::Right, 250},
        {"a stamp just over a whole ms rounds down", 10.0, 10.2504, "A", "A", Kind::Right, 250},
        {"a fast answer", 3.5, 3.5 + 0.087, "A", "A", Kind::Right, 87},
        {"wrong, timed all the same", 10.0, 10.300, "A", "B", Kind::Wrong, 300},
        {"exactly at the limit counts", 10.0, 11.5, "A", "A", Kind::Right, 1500},
        {"one ms after the limit is missed", 10.0, 11.501, "A", "A", Kind::Missed, -1},
        {"a wrong answer after the limit is missed too", 10.0, 12.0, "A", "B", Kind::Missed, -1},
        {"during the last element: 0 ms", 10.0, 9.97, "A", "A", Kind::Right, 0},
        {"before the last element was scheduled: 0 ms", std::nullopt, 9.5, "A", "A", Kind::Right, 0},
        {"a prosign is one answer", 20.0, 20.512, "<AR>", "<AR>", Kind::Right, 512},
    };
    for (const Timeline& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionTimer t;
        t.arm(c.expected);
        if (c.endsAt) t.open(*c.endsAt);
        const std::optional<ReactionOutcome> o = t.answer(c.typed, c.answerAt);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->kind, c.kind);
        EXPECT_EQ(o->reactionMs, c.ms);
        EXPECT_EQ(o->answer, c.kind == Kind::Missed ? "" : c.typed);
        EXPECT_FALSE(t.armed()) << "the window closes with its outcome";
        EXPECT_FALSE(t.answer("A", c.answerAt + 0.01).has_value()) << "only the first answer counts";
    }
}

TEST(ReactionTimer, NoAnswerByTheLimitIsMissedOnlyOnceItHasPassed) {
    const struct {
        double limit, endsAt, now;
        bool missed;
    } cases[] = {
        {1.5, 10.0, 11.4999, false}, {1.5, 10.0, 11.5, false}, {1.5, 10.0, 11.5001, true},
        {1.0, 2.0, 3.0001, true},    {3.0, 2.0, 4.9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        ReactionTimer t(c.limit);
        t.arm("K");
        EXPECT_FALSE(t.expire(c.now).has_value()) << "not open yet: the character is still being sent";
        t.open(c.endsAt);
        EXPECT_DOUBLE_EQ(t.deadline(), c.endsAt + c.limit);
        const auto o = t.expire(c.now);
        EXPECT_EQ(o.has_value(), c.missed);
        if (o) {
            EXPECT_EQ(o->kind, Kind::Missed);
            EXPECT_EQ(o->expected, "K");
            EXPECT_EQ(o->reactionMs, -1);
            EXPECT_FALSE(t.answer("K", c.now).has_value()) << "a missed character takes no late answer";
        }
    }
}

TEST(ReactionTimer, NothingArmedTakesNoAnswer) {
    ReactionTimer t;
    EXPECT_FALSE(t.answer("A", 1.0).has_value());
    t.arm("A");
    t.cancel();
    EXPECT_FALSE(t.answer("A", 1.0).has_value());
    t.open(0.5);
    EXPECT_FALSE(t.open());
}
