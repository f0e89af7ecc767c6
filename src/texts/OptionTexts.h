// SPDX-License-Identifier: GPL-3.0-or-later
// The titles and labels of the option widgets in the twelve text sets.
#pragma once

#include "texts/TextTable.h"

namespace quorix {

class OptionTexts {
public:
    OptionTexts() = delete;

    // Anim: the animation toggle; Koch: the Koch toggle; Volume, Word, Group: the slider titles;
    // Vibrate: the toggle that vibrates the phone with each element in lamp mode; SoundHidden:
    // the toggle that keeps a run sounding while the screen is off (off: it pauses).
    enum Id {
        Anim, Koch, Volume, Word, Group, Vibrate, SoundHidden, Count,
    };

    static const TextTable<Id>& table();
};

}  // namespace quorix
