// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the practice choices: the "Alphabet and drills" options page (which alphabet the
// key sends, what the copy test sends, the focus and advance switches), the copy test's word
// share and the focus weights on the progress page, in all twelve text sets.
#pragma once
#include <string>
#include <string_view>

#include "texts/TextTable.h"

namespace quorix {

class ChoiceTexts {
public:
    ChoiceTexts() = delete;

    // WordsExact, CallsExact, Weights: a value follows. The source names follow SourceKind's order.
    enum Id {
        Page, Alphabet, International, CopySends, Groups, OwnText, Words, Calls, Qso, Focus, FocusSwitch,
        AdvanceSwitch, WordsExact, CallsExact, Weights, NotSent, Count,
    };

    static const TextTable<Id>& table();
};

std::string choiceText(ChoiceTexts::Id id, TextSet set);
// An alphabet's name as the options page lists it: International in the set's language, the
// national alphabets by their own names.
std::string alphabetName(std::string_view id, TextSet set);

}  // namespace quorix
