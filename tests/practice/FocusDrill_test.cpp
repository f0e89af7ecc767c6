// SPDX-License-Identifier: GPL-3.0-or-later
// The weak-character drill on a fixed seed: error rates come from the last runs' copies, a
// character missed 30% of the time comes at least twice as often as one never missed, every
// character of the lesson still comes, groups are of five, and the same seed draws the same.
#include "practice/FocusDrill.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "morse/Alphabet.h"

using namespace quorix;
using namespace quorix::practice;

namespace {

// Ten runs of lesson 4 (K M U R E) in which K is copied wrong 3 times in 10 and R missed in half
// of its sendings; M, U and E are always right.
std::vector<RunRecord> runs() {
    std::vector<RunRecord> out;
    for (int i = 0; i < 10; ++i) {
        RunRecord r;
        r.lesson = 4;
        r.sent = "KMUER R";
        r.copied = std::string(i < 3 ? "E" : "K") + "MUE" + (i % 2 ? "R R" : "R ");
        out.push_back(r);
    }
    return out;
}

TEST(FocusDrill, WeakCharactersComeMoreOftenAndEveryOneStillComes) {
    const auto weights = FocusDrill::weights(morse::international(), 4, runs());
    ASSERT_EQ(weights.size(), 5u);
    std::map<std::string, double> rate;
    for (const FocusWeight& w : weights) rate[w.character] = w.errorRate;
    EXPECT_DOUBLE_EQ(rate["K"], 0.3);
    EXPECT_DOUBLE_EQ(rate["M"], 0);
    EXPECT_GT(rate["R"], 0.2);

    FocusDrill drill(weights, 2024);
    std::map<std::string, int> count;
    for (int i = 0; i < 1000; ++i) {
        const auto unit = drill.next();
        ASSERT_TRUE(unit.has_value());
        EXPECT_EQ(unit->endsWord, (i + 1) % 5 == 0);
        ++count[unit->text];
    }
    for (const char* c : {"K", "M", "U", "R", "E"}) EXPECT_GT(count[c], 50) << c << " still comes";
    EXPECT_GE(count["K"], 2 * count["M"]) << count["K"] << " K, " << count["M"] << " M";
    EXPECT_GE(count["K"], 2 * count["U"]);
    EXPECT_GE(count["K"], 2 * count["E"]);

    // The draw is the generator's own: the same seed, the same characters.
    FocusDrill a(weights, 7), b(weights, 7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(a.next()->text, b.next()->text);
}

TEST(FocusDrill, WithoutRunsEveryCharacterWeighsTheSame) {
    const auto weights = FocusDrill::weights(*morse::findAlphabet("ru"), 2, {});
    ASSERT_EQ(weights.size(), 3u);  // К М У
    EXPECT_EQ(weights[0].character, "К");
    for (const FocusWeight& w : weights) EXPECT_EQ(w.weight, 1000u);
    EXPECT_TRUE(FocusDrill::weights(morse::international(), 0, runs()).empty());
}

}  // namespace
