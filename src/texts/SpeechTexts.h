// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the spoken answers' switch on the "Alphabet and drills" page: the switch itself,
// the line under it while it can work, and why it is off where no voice can speak.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace quorix {

class SpeechTexts {
public:
    SpeechTexts() = delete;

    enum Id { Switch, Works, NoProgram, NoBrowserSpeech, NoVoice, Count };

    static const TextTable<Id>& table();
};

std::string speechText(SpeechTexts::Id id, TextSet set);

}  // namespace quorix
