// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the practice sources: the page that chooses what the key sends (groups, words,
// callsigns, QSO texts) with its word and call settings, and the callsign trainer, in all twelve
// text sets. "{}" marks where a number or a call goes, in order (sourceText with values).
#pragma once
#include <string>
#include <vector>

#include "texts/TextTable.h"

namespace quorix {

class SourceTexts {
public:
    SourceTexts() = delete;

    enum Id {
        PageTitle, MenuButton, Groups, Words, Calls, Qso, WordLength, ExtraGap, Affixes, InLesson, WordsFrom, WordsFit, NoWords, NoCalls, Trainer, TypeCall, Check, Repeat, Finish, Right, WrongWas, Score, Best, NoTrainer, Count,
    };

    static const TextTable<Id>& table();
};

std::string sourceText(SourceTexts::Id id, TextSet set);
std::string sourceText(SourceTexts::Id id, const engine::Platform& platform);
// The text with each "{}" replaced by the next value.
std::string sourceText(SourceTexts::Id id, TextSet set, const std::vector<std::string>& values);

}  // namespace quorix
