// SPDX-License-Identifier: GPL-3.0-or-later
// SourceChoice: what the learner chose the key to send (random groups, words, callsigns or QSO
// texts) with the word mode's length limits and extra word gap and the callsigns' options, kept
// in the preferences; and the source it makes for an alphabet and lesson, or why there is none
// (the key then sends groups).
#pragma once
#include <cstdint>
#include <memory>

#include "keyscreen/TextSource.h"
#include "practice/WordGenerator.h"

namespace engine {
class Preferences;
}
namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

struct SourceChoice {
    enum class Kind { Groups, Words, Calls, Qso };
    static constexpr int kMinLength = 2, kMaxLength = 10;
    static constexpr int kMaxExtraGapMs = 3000, kExtraGapStepMs = 100;

    Kind kind = Kind::Groups;
    WordLimits limits;         // 2 to 8 by default
    int extraGapMs = 0;        // after each word, call or QSO word
    bool callAffixes = false;  // /P, /MM, /QRP and DL/G4ABC forms
    bool callsInLesson = false;

    // Read with every value brought into its range; written as it stands.
    static SourceChoice load(const engine::Preferences& prefs);
    void save(engine::Preferences& prefs) const;
};

// Why the chosen source cannot send in a lesson.
enum class NoSource { None, NoWordList, TooFewWords, NoDigit };

// The chosen source for the alphabet's lesson (1..55; 0 for free mode, which has every
// character); nullptr for groups, or with why set when the choice cannot send here.
std::unique_ptr<TextSource> makeChosenSource(const SourceChoice& choice, const morse::Alphabet& alphabet, int lesson,
                                             std::uint32_t seed, NoSource* why = nullptr);

}  // namespace quorix::practice
