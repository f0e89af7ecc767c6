// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-test scoring: worked cases, and the fast distance and alignment against a plain full
// dynamic programme on many random pairs.
#include "practice/Scoring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

using namespace quorix;

using namespace quorix::practice;

namespace {

struct Case {
    const char* name;
    const char* sent;
    const char* copied;
    std::size_t distance;
    const char* accuracy;  // as shown
    int right, wrong, missed, extra;
};

const Case kCases[] = {
    {"equal", "KMKMK MKKMM", "KMKMK MKKMM", 0, "100.0", 11, 0, 0, 0},
    {"one wrong", "KMRSU KMRSU", "KMRSU KMRSA", 1, "90.9", 10, 1, 0, 0},
    {"one missed", "KMRSU", "KMSU", 1, "80.0", 4, 0, 1, 0},
    {"one extra", "KMRSU", "KMRRSU", 1, "80.0", 5, 0, 0, 1},
    {"missed group", "KMRSU MKRSU KMRSU", "KMRSU KMRSU", 6, "64.7", 11, 0, 6, 0},
    {"empty copy", "KM RS", "", 5, "0.0", 0, 0, 5, 0},
    {"extra spaces and lower case", "KM  RS\n", "  km\trs ", 0, "100.0", 5, 0, 0, 0},
    {"copy longer than sent", "KM", "KMRSUABCDE", 8, "0.0", 2, 0, 0, 8},
    {"non-ASCII", "ЖЁ ÜÇ", "жё üç", 0, "100.0", 5, 0, 0, 0},
    {"invalid UTF-8 is a wrong character", "AB", "A\xff", 1, "50.0", 1, 1, 0, 0},
    {"a space counts", "KMRSU KMRSU", "KMRSUKMRSU", 1, "90.9", 10, 0, 1, 0},
};

TEST(Scoring, WorkedCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Score s = scoreCopy(c.sent, c.copied);
        EXPECT_EQ(s.distance, c.distance);
        EXPECT_EQ(formatAccuracy(s.accuracy), c.accuracy);
        int counts[4] = {};
        for (const Aligned& a : s.alignment) ++counts[static_cast<int>(a.mark)];
        EXPECT_EQ(counts[0], c.right);
        EXPECT_EQ(counts[1], c.wrong);
        EXPECT_EQ(counts[2], c.missed);
        EXPECT_EQ(counts[3], c.extra);
    }
}

TEST(Scoring, PerCharacterResultsNameWhatWasCopiedAndWhatWasMissed) {
    const Score s = scoreCopy("KMRKK", "KMAK");
    ASSERT_EQ(s.alignment.size(), 5u);
    EXPECT_EQ(s.alignment[2], (Aligned{U'R', U'A', Mark::Wrong}));
    const auto missed = s.mostMissed();
    ASSERT_EQ(missed.size(), 2u);
    // K: sent three times, one missed; R: sent once, copied as A.
    EXPECT_EQ(missed[0].ch, U'R');
    EXPECT_EQ(missed[0].wrong, 1);
    EXPECT_EQ(missed[1].ch, U'K');
    EXPECT_EQ(missed[1].sent, 3);
    EXPECT_EQ(missed[1].missed, 1);
    // Matches are taken as late as they come, so a lost character shows where it was lost.
    const std::u32string a = normalizeCopy("KMRKK"), b = normalizeCopy("KMAK");
    EXPECT_EQ(alignCopy(a, b, 2, AlignMethod::Diagonals).back(), (Aligned{U'K', 0, Mark::Missed}));
}

// Copies typed on a Japanese or Chinese keyboard: full-width forms score as the ASCII characters.
TEST(Scoring, FullWidthFormsScoreAsTheirAsciiCharacters) {
    const struct {
        const char* name;
        const char* sent;
        const char* copied;
        std::size_t distance;
    } cases[] = {
        {"letters and the ideographic space", "CQ DE", "\uff23\uff31\u3000\uff24\uff25", 0},
        {"lower-case full-width letters", "CQ", "\uff43\uff51", 0},
        {"digits and the ends of the range", "!5~", "\uff01\uff15\uff5e", 0},
        {"signs", "?/=.,", "\uff1f\uff0f\uff1d\uff0e\uff0c", 0},
        {"full-width sent text", "\uff2b\uff2d", "km", 0},
        {"a wrong full-width letter is still wrong", "KM", "\uff2b\uff2e", 1},
        {"just past the range stays itself", "A", "\uff5f", 1},
        {"the ideographic full stop is no ASCII full stop", ".", "\u3002", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scoreCopy(c.sent, c.copied).distance, c.distance);
    }
    EXPECT_EQ(normalizeCopy("\uff43\uff51\u3000\uff24\uff25\uff11"), U"CQ DE1");
}

TEST(Scoring, NormalisedFormJoinsWhitespaceRunsAndTrims) {
    EXPECT_EQ(normalizeCopy(" \t ab\u00a0\u3000 c\r\n"), U"AB C");
    EXPECT_EQ(normalizeCopy("   "), U"");
}

// The reference: the whole n x m table.
std::size_t fullTable(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({up + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string randomText(std::mt19937& rng, const char* alphabet, std::size_t maxLen) {
    const std::size_t len = std::uniform_int_distribution<std::size_t>(0, maxLen)(rng);
    const std::string a = alphabet;
    std::string out;
    for (std::size_t i = 0; i < len; ++i) out += a[std::uniform_int_distribution<std::size_t>(0, a.size() - 1)(rng)];
    return out;
}

TEST(Scoring, AgreesWithTheFullTableAndItsAlignmentRebuildsBothTexts) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string sent = randomText(rng, "KM R", 24);
        // Mostly near copies, sometimes unrelated texts.
        std::string copied = sent;
        if (round % 5 == 0) {
            copied = randomText(rng, "KMRX ", 30);
        } else {
            const int edits = std::uniform_int_distribution<int>(0, 4)(rng);
            for (int e = 0; e < edits; ++e) {
                const std::size_t at = copied.empty() ? 0 : rng() % (copied.size() + 1);
                switch (rng() % 3) {
                    case 0: copied.insert(at, 1, "KMX"[rng() % 3]); break;
                    case 1:
                        if (at < copied.size()) copied.erase(at, 1);
                        break;
                    default:
                        if (at < copied.size()) copied[at] = "KMRX"[rng() % 4];
                        break;
                }
            }
        }
        SCOPED_TRACE("sent '" + sent + "' copied '" + copied + "'");
        const std::u32string a = normalizeCopy(sent), b = normalizeCopy(copied);
        const std::size_t d = copyDistance(a, b);
        ASSERT_EQ(d, fullTable(a, b));
        for (AlignMethod method : {AlignMethod::Diagonals, AlignMethod::Band}) {
            SCOPED_TRACE(method == AlignMethod::Band ? "band" : "diagonals");
            std::u32string rebuiltSent, rebuiltCopy;
            std::size_t cost = 0;
            for (const Aligned& x : alignCopy(a, b, d, method)) {
                if (x.mark != Mark::Extra) rebuiltSent += x.sent;
                if (x.mark != Mark::Missed) rebuiltCopy += x.copied;
                cost += x.mark == Mark::Right ? 0 : 1;
                if (x.mark == Mark::Right) {
                    ASSERT_EQ(x.sent, x.copied);
                }
                if (x.mark == Mark::Wrong) {
                    ASSERT_NE(x.sent, x.copied);
                }
            }
            ASSERT_EQ(rebuiltSent, a);
            ASSERT_EQ(rebuiltCopy, b);
            ASSERT_EQ(cost, d);
        }
    }
}

}  // namespace
