// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign trainer's rules: a right copy goes one step faster, a wrong one a step slower (the
// tone factor within its level, then the level, never a jump back in words per minute), the ends
// hold, and the score and top speed follow the copies.
#include "practice/CallsignTrainer.h"

#include <gtest/gtest.h>

using namespace quorix::practice;

TEST(CallsignTrainerTest, StepsRunThroughTheLevelsWithoutGoingBack) {
    for (const int api : {23, 30}) {
        SCOPED_TRACE(api);
        // Up from the slowest speed to the fastest: every step is as fast or faster, and the levels
        // come in order.
        CallSpeed s{1, CallsignTrainer::kToneMin};
        int steps = 0;
        for (;;) {
            const CallSpeed n = CallsignTrainer::raise(s, api);
            if (n == s) break;
            EXPECT_GE(n.wordsPerMinute(), s.wordsPerMinute()) << n.level << " " << n.tone;
            EXPECT_TRUE(n.level == s.level || n.level == s.level + 1);
            EXPECT_GE(n.tone, CallsignTrainer::kToneMin - 1e-4f);
            s = n;
            ASSERT_LT(++steps, 200);
        }
        EXPECT_EQ(s.level, 7);
        EXPECT_GE(s.wordsPerMinute(), api > 23 ? 59 : 49);
        // And down again to the slowest.
        for (;;) {
            const CallSpeed n = CallsignTrainer::lower(s, api);
            if (n == s) break;
            EXPECT_LE(n.wordsPerMinute(), s.wordsPerMinute()) << n.level << " " << n.tone;
            EXPECT_TRUE(n.level == s.level || n.level == s.level - 1);
            s = n;
            ASSERT_LT(++steps, 400);
        }
        EXPECT_EQ(s, (CallSpeed{1, CallsignTrainer::kToneMin}));
    }
}

TEST(CallsignTrainerTest, RightCopiesRaiseWrongOnesLowerAndTheTopIsKept) {
    CallsignTrainer t({}, 9, {3, 1.0f}, 30);
    ASSERT_TRUE(t.possible());
    struct Step {
        bool copyRight;
        int level;
        float tone;
    };
    const Step steps[] = {{true, 3, 1.1f}, {true, 3, 1.2f},  {false, 3, 1.1f}, {true, 3, 1.2f},
                          {true, 3, 1.3f}, {false, 3, 1.2f}, {false, 3, 1.1f}};
    int right = 0;
    for (const auto& s : steps) {
        const std::string call = t.call();
        ASSERT_FALSE(call.empty());
        // A right copy may come in lower case and with spaces around it.
        std::string typed = s.copyRight ? " " + call + " " : call + "X";
        for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(t.submit(typed), s.copyRight);
        right += s.copyRight ? 1 : 0;
        EXPECT_EQ(t.speed().level, s.level);
        EXPECT_NEAR(t.speed().tone, s.tone, 1e-4);
        EXPECT_NE(t.call(), "");
    }
    EXPECT_EQ(t.right(), right);
    EXPECT_EQ(t.tried(), 7);
    EXPECT_NEAR(t.top().tone, 1.3f, 1e-4);
    EXPECT_EQ(t.top().wordsPerMinute(), 9);
}
