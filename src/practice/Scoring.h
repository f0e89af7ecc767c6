// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring of a copy test: how much of what was sent the learner copied. Both texts are
// upper-cased culture-invariantly and full-width ASCII forms (U+FF01..U+FF5E) read as their ASCII
// characters. Spaces are not characters a learner copies by ear: the distance is the Levenshtein
// distance with unit costs over the code points of the texts with all whitespace removed, and the
// accuracy divides it by the sent characters without whitespace. The alignment behind it says, for
// every sent character, whether it was copied right, copied as something else, or missed, and
// which copied characters were extra; on ties it blames a substitution before a miss before an
// extra character, looking from the end, whichever method finds it. Where the groups (runs between
// whitespace) split is reported apart: how many of the sent groups the copy splits as sent.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::practice {

// Both texts as code points, upper-cased, every run of whitespace one space, the ends trimmed:
// the form the groups are read from.
std::u32string normalizeCopy(std::string_view utf8);
// The characters that are scored: a normalised text without its spaces.
std::u32string scoredCharacters(const std::u32string& normalized);

enum class Mark { Right, Wrong, Missed, Extra };

// One step of the alignment: a sent character with what was copied for it (Right, Wrong), a sent
// character with nothing copied (Missed, copied = 0), or a copied character with nothing sent
// (Extra, sent = 0).
struct Aligned {
    char32_t sent = 0;
    char32_t copied = 0;
    Mark mark = Mark::Right;
    bool operator==(const Aligned&) const = default;
};

// How one character of the sent text fared over a run (or over several).
struct CharTally {
    char32_t ch = 0;
    int sent = 0;  // times it was sent
    int right = 0;
    int wrong = 0;   // copied as another character
    int missed = 0;  // nothing copied for it
    int errors() const { return wrong + missed; }
    double errorRate() const { return sent == 0 ? 0 : static_cast<double>(errors()) / sent; }
};

struct Score {
    std::size_t distance = 0;
    std::size_t sentLength = 0;      // characters of the sent text, whitespace not counted
    double accuracy = 0;             // percent, max(0, 1 - distance / sentLength) x 100
    std::vector<Aligned> alignment;  // of the characters without whitespace
    std::vector<CharTally> tallies;  // one per distinct sent character, in order of first sending
    // Where the groups after the first start, as indexes into the characters without whitespace.
    std::vector<std::size_t> sentBreaks, copyBreaks;
    std::size_t groups = 0;       // groups of the sent text
    std::size_t groupsSplit = 0;  // of them, split in the copy as sent
    // Characters sent, most errors first (then by error rate, then first sent); only those with
    // at least one error.
    std::vector<CharTally> mostMissed() const;
    // Copied characters with nothing sent for them.
    std::size_t extras() const;
    // The alignment with a gap ({' ', ' ', Right}) where each sent group after the first starts,
    // for drawing group by group; an extra character the copy put after its own space goes after
    // the gap, and extra characters typed as a group of their own stand apart.
    std::vector<Aligned> byGroups() const;
};

// Scores the copy against the sent text. A sent text without characters is nothing to score: it
// scores 0 with distance = the copy's characters (the callers neither store nor report it).
Score scoreCopy(std::string_view sent, std::string_view copied);

// Of the sent groups, how many the copy splits as sent, from an alignment of the characters
// without whitespace and the groups' starts in both texts. A sent group counts when something of
// it was copied, the copy splits where it starts and where it ends (a missed character beside a
// split may fall on either side), and the copy does not split it inside.
std::size_t groupsSplitAsSent(const std::vector<Aligned>& alignment, const std::vector<std::size_t>& sentBreaks,
                              const std::vector<std::size_t>& copyBreaks);

// The alignment behind a distance, by either method (Auto picks the one that keeps less); for
// tests and benchmarks, scoreCopy uses Auto.
enum class AlignMethod { Auto, Diagonals, Band };
std::size_t copyDistance(const std::u32string& sent, const std::u32string& copied);
std::vector<Aligned> alignCopy(const std::u32string& sent, const std::u32string& copied, std::size_t distance,
                               AlignMethod method);

// The accuracy as shown: one decimal, a point as separator ("97.5").
std::string formatAccuracy(double accuracy);

// Adds the tallies of one run into a running total (matched by character).
void addTallies(std::vector<CharTally>& total, const std::vector<CharTally>& run);

}  // namespace quorix::practice
