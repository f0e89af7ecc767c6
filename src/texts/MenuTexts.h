// SPDX-License-Identifier: GPL-3.0-or-later
// The menu controller's texts: the lesson label's pieces, the button words and the tips of the
// demonstration, in the twelve text sets.
#pragma once

#include "texts/TextTable.h"

namespace quorix {

class MenuTexts {
public:
    MenuTexts() = delete;

    // Prefix and Suffix go before and after the lesson's number. The button words (Prev, Next,
    // Custom, Exit) have no English cell: on an English device the buttons keep the scene's words.
    enum Id {
        Prefix, Suffix, Prev, Next, Custom, Exit, OptionsTip, LessonTip, PrevTip, NextTip, CustomTip,
        ExitTip, AdsTip, KochTip, MSTip, MGTip, VolTip, Count,
    };

    static const TextTable<Id>& table();
};

}  // namespace quorix
