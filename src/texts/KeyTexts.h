// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's localised texts: the thirteen tips that the guided tour shows, one per control
// it introduces, and the input field's placeholder, in all twelve text sets. The placeholder has
// no English cell: on an English device the field keeps the text the scene gave it.
#pragma once
#include <array>

#include "texts/TextTable.h"

namespace quorix {

class KeyTexts {
public:
    KeyTexts() = delete;

    // Row ids, named after the controller's fields that hold the tips.
    enum Id {
        SpeedTip, PitchTip, BandStartTip, BandEndTip, FlashTip, SwapTip, KeyLeftTip, KeyRightTip, GenTip,
        AutoTip, ReadTip, WriteTip, EnterTip, Placeholder, Count,
    };

    static constexpr std::array<Id, 13> tipIds{
        SpeedTip, PitchTip, BandStartTip, BandEndTip, FlashTip, SwapTip, KeyLeftTip,
        KeyRightTip, GenTip, AutoTip, ReadTip, WriteTip, EnterTip,
    };

    static const TextTable<Id>& table();
};

}  // namespace quorix
