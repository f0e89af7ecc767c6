// SPDX-License-Identifier: GPL-3.0-or-later
// GeneratedSource: a text source over a generator of practice text (the word mode's words,
// callsigns, QSO texts). The generator gives text a piece at a time, words separated by spaces;
// the source hands the key one character at a time as the alphabet folds it, a prosign written
// <AR> as one character, and ends a word at each space and at the end of each piece.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "keyscreen/TextSource.h"
#include "practice/CallsignGenerator.h"
#include "practice/WordGenerator.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

class GeneratedSource : public TextSource {
public:
    // The next piece of text; empty when there is nothing more.
    using Generate = std::function<std::string()>;

    // again: called when the generator is switched on anew after the source had ended, to let
    // it give more (a new QSO); none keeps it ended.
    GeneratedSource(std::string_view kind, const morse::Alphabet& alphabet, Generate generate,
                    std::function<void()> again = {});

    std::optional<SendUnit> next() override;
    void restart() override;
    std::string_view kind() const override { return kind_; }

    // A piece taken apart into what the key sends (for the tests and the copy test's record).
    static std::deque<SendUnit> units(std::string_view text, const morse::Alphabet& alphabet);

private:
    std::string kind_;
    const morse::Alphabet& alphabet_;
    Generate generate_;
    std::function<void()> again_;
    std::deque<SendUnit> pending_;
    bool ended_ = false;
};

// The word mode: the alphabet's word list (the language of its code), the lesson's words within
// the limits. Null when fewer than WordGenerator::minimumWords qualify (the mode then offers
// groups instead).
std::unique_ptr<GeneratedSource> makeWordSource(const morse::Alphabet& alphabet, int lesson, WordLimits limits,
                                                std::uint32_t seed);
// Callsigns; limited to the lesson's characters when lesson > 0. Null when none can be made.
std::unique_ptr<GeneratedSource> makeCallSource(const morse::Alphabet& alphabet, int lesson, bool affixes,
                                                std::uint32_t seed);
// QSO texts: one whole exchange, then the source ends; switched on again, the next exchange.
std::unique_ptr<GeneratedSource> makeQsoSource(const morse::Alphabet& alphabet, std::uint32_t seed);

}  // namespace quorix::practice
