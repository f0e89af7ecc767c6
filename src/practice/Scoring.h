// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring of a copy test: how much of what was sent the learner copied. Both texts are
// upper-cased culture-invariantly, full-width ASCII forms (U+FF01..U+FF5E) read as their ASCII
// characters, every run of whitespace becomes one space and the ends are trimmed; the distance is the Levenshtein
// distance with unit costs over code points, spaces included (group and word boundaries are part of the copy). The
// alignment behind it says, for every sent character, whether it was copied right, copied as something else, or missed,
// and which copied characters were extra.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::practice {

// The form in which both texts are compared, as code points.
std::u32string normalizeCopy(std::string_view utf8);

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
    std::size_t sentLength = 0;  // code points of the normalised sent text
    double accuracy = 0;         // percent, max(0, 1 - distance / sentLength) x 100
    std::vector<Aligned> alignment;
    std::vector<CharTally> tallies;  // one per distinct sent character, in order of first sending
    // Characters sent, most errors first (then by error rate, then first sent); only those with
    // at least one error.
    std::vector<CharTally> mostMissed() const;
};

// Scores the copy against the sent text. An empty sent text scores 0 with distance = the copy's
// length (the caller does not store such a run).
Score scoreCopy(std::string_view sent, std::string_view copied);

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
