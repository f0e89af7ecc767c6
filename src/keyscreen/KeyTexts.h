// The key screen's localised texts: the thirteen tips that the guided tour shows, one per control
// it introduces, and the input field's placeholder, in all twelve text sets. The placeholder has
// no English cell: on an English device the field keeps the text the scene gave it.
#pragma once
#include <array>
#include <string_view>

#include "state/Localisation.h"

class KeyTexts {
public:
    KeyTexts() = delete;

    // Row ids, named after the controller's fields that hold the tips.
    static constexpr std::string_view SpeedTip = "SpeedTip";
    static constexpr std::string_view PitchTip = "PitchTip";
    static constexpr std::string_view BandStartTip = "BandStartTip";
    static constexpr std::string_view BandEndTip = "BandEndTip";
    static constexpr std::string_view FlashTip = "FlashTip";
    static constexpr std::string_view SwapTip = "SwapTip";
    static constexpr std::string_view KeyLeftTip = "KeyLeftTip";
    static constexpr std::string_view KeyRightTip = "KeyRightTip";
    static constexpr std::string_view GenTip = "GenTip";
    static constexpr std::string_view AutoTip = "AutoTip";
    static constexpr std::string_view ReadTip = "ReadTip";
    static constexpr std::string_view WriteTip = "WriteTip";
    static constexpr std::string_view EnterTip = "EnterTip";
    static constexpr std::string_view placeholder = "placeholder";

    static constexpr std::array<std::string_view, 13> tipIds{
        SpeedTip, PitchTip, BandStartTip, BandEndTip, FlashTip, SwapTip, KeyLeftTip,
        KeyRightTip, GenTip, AutoTip, ReadTip, WriteTip, EnterTip,
    };

    static const TextTable& table();
};
