// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the instant recognition drill (its panel over the key screen, its result panel,
// its way in on the sources page and its view on the progress page), in all twelve text sets.
// "{}" marks where a number or a character goes, in order (icrText with values).
#pragma once
#include <string>
#include <vector>

#include "texts/TextTable.h"

namespace quorix {

class IcrTexts {
public:
    IcrTexts() = delete;

    enum Id {
        SourcesButton, Title, Listen, Answer, Speed, Limit, LessonSet, AlphabetSet, Right, Wrong, Missed, Score,
        Finish, ResultTitle, PerCharacter, Saved, NotSaved, ProgressButton, ProgressCaption, NoAnswers, Slower, Faster, Count,
    };

    static const TextTable<Id>& table();
};

std::string icrText(IcrTexts::Id id, TextSet set);
std::string icrText(IcrTexts::Id id, const engine::Platform& platform);
// The text with each "{}" replaced by the next value.
std::string icrText(IcrTexts::Id id, TextSet set, const std::vector<std::string>& values);

}  // namespace quorix
