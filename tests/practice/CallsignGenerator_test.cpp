// SPDX-License-Identifier: GPL-3.0-or-later
// Callsigns: in 10,000 seeded calls none has a shape outside the prefix table and each prefix comes
// within 2 percentage points of its weight; the lesson's characters limit them when asked.
#include "practice/CallsignGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using namespace quorix::practice;

TEST(CallsignGeneratorTest, TenThousandCallsKeepTheTableShapesAndWeights) {
    for (const bool affixes : {false, true}) {
        SCOPED_TRACE(affixes ? "with affixes" : "plain");
        CallsignGenerator gen({affixes, std::nullopt}, 2024);
        const auto& table = callPrefixes();
        std::vector<int> counts(table.size());
        int outside = 0;
        int portable = 0;
        int visiting = 0;
        for (int i = 0; i < 10000; ++i) {
            const std::string call = gen.next();
            const auto shape = parseCallsign(call);
            if (!shape) {
                ++outside;
                ADD_FAILURE() << call;
                continue;
            }
            EXPECT_EQ(shape->row, gen.lastRow()) << call;
            // The shapes in use: 1x2, 1x3, 2x1, 2x2, 2x3.
            EXPECT_TRUE(shape->prefixLength == 1 ? shape->suffixLength >= 2 : shape->suffixLength >= 1) << call;
            ++counts[shape->row];
            portable += shape->portable.empty() ? 0 : 1;
            visiting += shape->visiting.empty() ? 0 : 1;
        }
        EXPECT_EQ(outside, 0);
        const double total = std::accumulate(table.begin(), table.end(), 0.0,
                                             [](double s, const CallPrefix& p) { return s + p.weight; });
        for (std::size_t r = 0; r < table.size(); ++r) {
            SCOPED_TRACE(std::string(table[r].prefix));
            EXPECT_NEAR(counts[r] / 10000.0, table[r].weight / total, 0.02);
        }
        if (affixes) {
            EXPECT_GT(portable, 1000);
            EXPECT_GT(visiting, 400);
        } else {
            EXPECT_EQ(portable + visiting, 0);
        }
    }
}

TEST(CallsignGeneratorTest, TheLessonsCharactersLimitTheCalls) {
    struct Case {
        const char* chars;
        bool possible;
    };
    const Case cases[] = {
        {"KMURESNAPTLWI.JZ=FOYVG5/Q9", true},  // Koch lesson 25: digits 5 and 9, and the slash
        {"KMURESNAPTLWI", false},              // no digit: no call
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
        {"0123456789", false},  // no letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        std::u32string chars;
        for (const char* p = c.chars; *p; ++p) chars += static_cast<char32_t>(*p);
        CallsignGenerator gen({true, chars}, 5);
        EXPECT_EQ(gen.possible(), c.possible);
        if (!c.possible) {
            EXPECT_EQ(gen.next(), "");
            continue;
        }
        for (int i = 0; i < 10000; ++i) {
            const std::string call = gen.next();
            ASSERT_TRUE(parseCallsign(call)) << call;
            for (const char ch : call) ASSERT_NE(chars.find(static_cast<char32_t>(ch)), std::u32string::npos) << call;
        }
    }
}

TEST(CallsignGeneratorTest, ShapesOutsideTheTableAreRecognised) {
    struct Case {
        const char* call;
        bool fits;
    };
    const Case cases[] = {
        {"K1AB", true},      {"W9XYZ", true},    {"DL1ABC", true},   {"AA4B", true},      {"G4ABC", true},
        {"GM3XYZ", true},    {"9A2AB", true},    {"S53ABC", true},   {"DL/G4ABC", true},  {"G4ABC/P", true},
        {"JA1ABC/MM", true}, {"K1AB/QRP", true}, {"K1ABCD", false},  {"K1A", false},      {"G4AB", false},
        {"DL12AB", false},   {"XX1AB", false},   {"G4ABC/X", false}, {"ZZ/G4ABC", false}, {"DL/G4ABC/P/P", false},
        {"", false},         {"K", false},       {"EW1ABC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(parseCallsign(c.call).has_value(), c.fits);
    }
}
