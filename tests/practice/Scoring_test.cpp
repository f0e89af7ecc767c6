// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-test scoring: worked cases, and the fast distance and alignment against a plain full
// dynamic programme on many random pairs.
#include "practice/Scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::size_t groups, split;  // sent groups, and of them those the copy splits as sent
};

// Spaces are no characters: the distance and the accuracy are over the texts without whitespace,
// and where the groups split is counted apart.
const Case kCases[] = {
    {"equal", "KMKMK MKKMM", "KMKMK MKKMM", 0, "100.0", 10, 0, 0, 0, 2, 2},
    {"one wrong", "KMRSU KMRSU", "KMRSU KMRSA", 1, "90.0", 9, 1, 0, 0, 2, 2},
    {"one missed", "KMRSU", "KMSU", 1, "80.0", 4, 0, 1, 0, 1, 1},
    {"one extra", "KMRSU", "KMRRSU", 1, "80.0", 5, 0, 0, 1, 1, 1},
    {"missed group", "KMRSU MKRSU KMRSU", "KMRSU KMRSU", 5, "66.7", 10, 0, 5, 0, 3, 1},
    {"empty copy", "KM RS", "", 4, "0.0", 0, 0, 4, 0, 2, 0},
    {"extra spaces and lower case", "KM  RS\n", "  km\trs ", 0, "100.0", 4, 0, 0, 0, 2, 2},
    {"copy longer than sent", "KM", "KMRSUABCDE", 8, "0.0", 2, 0, 0, 8, 1, 1},
    {"non-ASCII", "ЖЁ ÜÇ", "жё üç", 0, "100.0", 4, 0, 0, 0, 2, 2},
    {"invalid UTF-8 is a wrong character", "AB", "A\xff", 1, "50.0", 1, 1, 0, 0, 1, 1},
    {"no spaces typed", "KMRSU KMRSU MKRSU", "KMRSUKMRSUMKRSU", 0, "100.0", 15, 0, 0, 0, 3, 0},
    {"one space too many", "KMRSU KMRSU", "KMR SU KMRSU", 0, "100.0", 10, 0, 0, 0, 2, 1},
    {"the ideographic space splits too", "KM RS", "km\u3000rs", 0, "100.0", 4, 0, 0, 0, 2, 2},
    {"a missed character beside a split", "KMRSU KMRSU", "KMRS KMRSU", 1, "90.0", 9, 0, 1, 0, 2, 2},
    {"an extra character beside a split", "KMRSU KMRSU", "KMRSU X KMRSU", 1, "90.0", 10, 0, 0, 1, 2, 2},
    {"groups run together and split elsewhere", "KMRSU KMRSU", "KM RSUKM RSU", 0, "100.0", 10, 0, 0, 0, 2, 0},
    {"whitespace only is nothing to score", " \t ", "KM", 2, "0.0", 0, 0, 0, 2, 0, 0},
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
        EXPECT_EQ(s.extras(), static_cast<std::size_t>(c.extra));
        EXPECT_EQ(s.groups, c.groups);
        EXPECT_EQ(s.groupsSplit, c.split);
        for (const Aligned& a : s.alignment) EXPECT_TRUE(a.sent != U' ' && a.copied != U' ');
    }
}

// What the result panel draws: the sent groups apart, an extra character on the side of the copy's
// own split.
TEST(Scoring, ByGroupsPutsAGapWhereEachSentGroupStarts) {
    const struct {
        const char* name;
        const char* sent;
        const char* copied;
        const char* sentRow;  // the sent characters and the gaps, '_' for an extra character
        const char* copyRow;  // the copied characters, '_' for a missed one
    } cases[] = {
        {"equal", "KM RS", "KM RS", "KM RS", "KM RS"},
        {"no spaces typed", "KM RS", "KMRS", "KM RS", "KM RS"},
        {"extra before the copy's split", "KM RS", "KMX RS", "KM_ RS", "KMX RS"},
        {"extra after the copy's split", "KM RS", "KM XRS", "KM _RS", "KM XRS"},
        {"missed at a group's start", "KM RS", "KM S", "KM RS", "KM _S"},
        {"extra characters typed as a group", "KM RS", "KM X RS", "KM _ RS", "KM X RS"},
        {"extra characters typed after the end", "KM RS", "KM RS XY", "KM RS __", "KM RS XY"},
        {"extra characters typed before the start", "KM RS", "X KM RS", "_ KM RS", "X KM RS"},
        {"no spaces typed, an extra character inside", "KM RS", "KMXRS", "KM_ RS", "KMX RS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sentRow, copyRow;
        for (const Aligned& a : scoreCopy(c.sent, c.copied).byGroups()) {
            sentRow += a.mark == Mark::Extra ? '_' : static_cast<char>(a.sent);
            copyRow += a.mark == Mark::Missed ? '_' : static_cast<char>(a.copied);
        }
        EXPECT_EQ(sentRow, c.sentRow);
        EXPECT_EQ(copyRow, c.copyRow);
    }
}

TEST(Scoring, PerCharacterResultsNameWhatWasCopiedAndWhatWasMissed) {
    const Score s = scoreCopy("KMRKK", "KMAK");
    // From the end: the last K matches; of the two ways left, the substitution K as A is blamed
    // before a miss, so R is the missed one.
    const std::vector<Aligned> expected = {{U'K', U'K', Mark::Right},
                                           {U'M', U'M', Mark::Right},
                                           {U'R', 0, Mark::Missed},
                                           {U'K', U'A', Mark::Wrong},
                                           {U'K', U'K', Mark::Right}};
    EXPECT_EQ(s.alignment, expected);
    const auto missed = s.mostMissed();
    ASSERT_EQ(missed.size(), 2u);
    // R: sent once, missed; K: sent three times, once copied as A.
    EXPECT_EQ(missed[0].ch, U'R');
    EXPECT_EQ(missed[0].missed, 1);
    EXPECT_EQ(missed[1].ch, U'K');
    EXPECT_EQ(missed[1].sent, 3);
    EXPECT_EQ(missed[1].wrong, 1);
    const std::u32string a = normalizeCopy("KMRKK"), b = normalizeCopy("KMAK");
    for (AlignMethod method : {AlignMethod::Diagonals, AlignMethod::Band})
        EXPECT_EQ(alignCopy(a, b, 2, method), expected);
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

namespace {

// The tie rule by the whole table: from the end, a match or a substitution, then a miss, then an
// extra character, whichever keeps the distance.
std::vector<Aligned> fullTableAlignment(const std::u32string& a, const std::u32string& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = 0; j <= m; ++j)
            d[i][j] =
                i == 0 || j == 0
                    ? i + j
                    : std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    std::vector<Aligned> out;
    std::size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && d[i][j] == d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)) {
            out.push_back({a[i - 1], b[j - 1], a[i - 1] == b[j - 1] ? Mark::Right : Mark::Wrong});
            --i;
            --j;
        } else if (i > 0 && d[i][j] == d[i - 1][j] + 1) {
            out.push_back({a[i - 1], 0, Mark::Missed});
            --i;
        } else {
            out.push_back({0, b[j - 1], Mark::Extra});
            --j;
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// A copy of a lesson's groups as a learner gets it wrong: neighbours swapped, characters dropped,
// doubled or heard as another.
std::string learnersCopy(std::mt19937& rng, std::string sent, const std::string& letters) {
    const int edits = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int e = 0; e < edits && !sent.empty(); ++e) {
        const std::size_t at = rng() % sent.size();
        switch (rng() % 4) {
            case 0:
                if (at + 1 < sent.size()) std::swap(sent[at], sent[at + 1]);
                break;
            case 1: sent.erase(at, 1); break;
            case 2: sent.insert(at, 1, sent[at]); break;
            default: sent[at] = letters[rng() % letters.size()]; break;
        }
    }
    return sent;
}

}  // namespace

// Either method may run (by the distance against the length): the per-character results, and so
// the progress page's error bars, must not depend on which did.
TEST(Scoring, BothMethodsBlameTheSameCharactersOnTies) {
    const std::u32string sent = scoredCharacters(normalizeCopy("URMMR RSUKU MRKMK KMKUS KMRUS"));
    const std::u32string copied = scoredCharacters(normalizeCopy("URMMR RSKUU SRKMK KMKUS KMRUS"));
    const std::size_t d = copyDistance(sent, copied);
    EXPECT_EQ(alignCopy(sent, copied, d, AlignMethod::Diagonals), alignCopy(sent, copied, d, AlignMethod::Band));

    std::mt19937 rng(22);
    const std::string koch = "KMURESNAPTLWI.JZ=FOY,VG5/Q92H38B?47C1D60X";
    for (int round = 0; round < 4000; ++round) {
        const std::string letters = koch.substr(0, 2 + rng() % 12);
        std::string text;
        const int groups = 1 + static_cast<int>(rng() % 12);
        for (int g = 0; g < groups; ++g) {
            if (g) text += ' ';
            for (int i = 0; i < 5; ++i) text += letters[rng() % letters.size()];
        }
        const std::string copy = learnersCopy(rng, text, letters);
        SCOPED_TRACE("sent '" + text + "' copied '" + copy + "'");
        const std::u32string a = scoredCharacters(normalizeCopy(text)), b = scoredCharacters(normalizeCopy(copy));
        const std::size_t dist = copyDistance(a, b);
        const std::vector<Aligned> reference = fullTableAlignment(a, b);
        ASSERT_EQ(alignCopy(a, b, dist, AlignMethod::Diagonals), reference);
        ASSERT_EQ(alignCopy(a, b, dist, AlignMethod::Band), reference);
    }
}
