// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the band conditions: the "Band and key" options page and the lowest passing SNR on
// the progress page, in all twelve text sets.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace quorix {

class BandTexts {
public:
    BandTexts() = delete;

    // LowestSnr: a number in dB follows; NoiseOnly and WithFading name the two kinds of run.
    enum Id {
        BandAndKey, Conditions, Noise, Snr, Fading, FadingRate, FadingDepth, SecondStation, Weaker, Offset,
        KeyOptions, LowestSnr, NoiseOnly, WithFading, NotYet, LastRuns, NoConditions, Count,
    };

    static const TextTable<Id>& table();
};

std::string bandText(BandTexts::Id id, TextSet set);

}  // namespace quorix
