// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's texts in the twelve sets: its panel over the key screen, its button on the
// sources page and its line on the progress page. "{}" marks where a value goes, in order
// (echoText with values).
#pragma once
#include <string>
#include <vector>

#include "texts/TextTable.h"

namespace quorix {

class EchoTexts {
public:
    EchoTexts() = delete;

    enum Id {
        Title, MenuButton, Listen, KeyItBack, Done, Right, Wrong, Sending, Unscored, Ratio, Units, ElementGap, CharGap, WordGap, Tally, Faster, Slower, SentRow, KeyedRow, Streak, Summary, NoAnswers, Count,
    };

    static const TextTable<Id>& table();
};

std::string echoText(EchoTexts::Id id, TextSet set);
std::string echoText(EchoTexts::Id id, const engine::Platform& platform);
// The text with each "{}" replaced by the next value.
std::string echoText(EchoTexts::Id id, TextSet set, const std::vector<std::string>& values);

}  // namespace quorix
