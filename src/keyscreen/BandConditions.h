// SPDX-License-Identifier: GPL-3.0-or-later
// The band conditions a learner chooses (noise, fading, a second station), and how they are put
// on the key screen's tone player: the mixer needs the tone as it sounds and the second station
// a speed of its own.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/BandSource.h"

namespace quorix {

class KeyMover;

struct BandChoice {
    bool noise = false;
    float snrDb = 10;
    bool qsb = false;
    float qsbRateHz = 0.2f, qsbDepthDb = 10;
    bool qrm = false;
    float qrmDb = 6, qrmOffsetHz = 150;

    bool any() const { return noise || qsb || qrm; }
    bool operator==(const BandChoice&) const = default;
};

// The second station keys this much slower than the wanted one.
inline constexpr double kQrmSlower = 1.3;

// The full mixer setting for the key screen's present level and tone factor.
engine::BandSetting bandSetting(const BandChoice& choice, const KeyMover& km, std::uint32_t seed);
// Starts the conditions on the key screen's tone player now (or clears them when none is on).
void applyBand(const BandChoice& choice, KeyMover& km, std::uint32_t seed);
void clearBand(KeyMover& km);

// One short line for result panels and lists: "SNR 6 dB, QSB 0.2 Hz/10 dB, QRM -6 dB +150 Hz",
// empty when nothing is on.
std::string describeBand(const BandChoice& choice);

}  // namespace quorix
