// SPDX-License-Identifier: GPL-3.0-or-later
// QSO texts: the common form with both calls, every character one the key sends (prosigns as
// single characters), varied by the seed and the same for the same seed; scoring takes a prosign
// and the character its code decodes to as the same.
#include "practice/QsoGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "morse/Alphabet.h"
#include "morse/MorseTables.h"
#include "practice/Scoring.h"

using namespace quorix;
using namespace quorix::practice;

namespace {

bool sendable(char c) {
    for (const auto& row : morse::characterTable)
        if (row.character == static_cast<char32_t>(c)) return true;
    return false;
}

}  // namespace

TEST(QsoGeneratorTest, ExchangesHaveTheCommonFormAndOnlySendableWords) {
    std::set<std::string> texts;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const std::string text = QsoGenerator(seed).next();
        EXPECT_EQ(text, QsoGenerator(seed).next());
        texts.insert(text);
        std::istringstream words(text);
        std::vector<std::string> list;
        std::set<std::string> prosigns;
        for (std::string w; words >> w;) {
            list.push_back(w);
            if (w.front() == '<') {
                EXPECT_FALSE(morse::international().codeOf(w).empty()) << w;
                prosigns.insert(w);
                continue;
            }
            for (const char c : w) ASSERT_TRUE(sendable(c)) << w;
        }
        EXPECT_EQ(prosigns, (std::set<std::string>{"<AR>", "<BT>", "<KN>", "<SK>"}));
        ASSERT_GE(list.size(), 8u);
        // CQ CQ CQ DE <call> ...; the answer names the caller.
        EXPECT_EQ(list[0], "CQ");
        EXPECT_EQ(list[3], "DE");
        const std::string caller = list[4];
        EXPECT_TRUE(parseCallsign(caller)) << caller;
        EXPECT_NE(text.find(caller + " DE "), std::string::npos);
        EXPECT_NE(text.find(" 73 "), std::string::npos);
        EXPECT_NE(text.find(" RST "), std::string::npos);
        EXPECT_NE(text.find(" NAME "), std::string::npos);
        EXPECT_NE(text.find(" QTH "), std::string::npos);
    }
    EXPECT_EQ(texts.size(), 200u);
}

TEST(QsoGeneratorTest, AProsignScoresAsTheCharacterItsCodeDecodesTo) {
    struct Case {
        const char* sent;
        const char* copied;
        const char* accuracy;
    };
    const Case cases[] = {
        {"CQ <AR> K", "CQ + K", "100.0"},    {"NAME BOB <BT> QTH", "NAME BOB = QTH", "100.0"},
        {"73 <SK>", "73 '", "100.0"},        {"DE DL1AB <KN>", "DE DL1AB ~", "100.0"},
        {"CQ <AR> K", "CQ <AR> K", "100.0"}, {"CQ <AR> K", "CQ AR K", "50.0"},
        {"<AB>", "<AB>", "100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(formatAccuracy(scoreCopy(c.sent, c.copied).accuracy), c.accuracy);
    }
}
