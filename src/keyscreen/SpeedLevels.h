// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's seven speed levels as data: for each level the pair of tone clips, the three
// pauses before the tone factor divides them, and how the words-per-minute figure is shown.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace quorix {

struct SpeedLevel {
    std::int32_t level;
    std::int32_t factor;                              // words per minute per unit of tone factor
    std::string_view suffix;                          // shown after the figure
    std::string_view dotClip, dashClip;               // tone clip names
    std::int32_t symbolPause, wordPause, groupPause;  // ms
};

class SpeedLevels {
public:
    SpeedLevels() = delete;

    static constexpr std::int32_t kCount = 7;
    // Tone slider maxima: level 7 on newer devices (API level above 23), level 7 otherwise, and
    // every other level.
    static constexpr float kToneMaxLevel7New = 2.339599f;
    static constexpr float kToneMaxLevel7Old = 1.940742f;
    static constexpr float kToneMaxOther = 1.558244f;

    static constexpr std::array<SpeedLevel, kCount> table{{
        {1, 2, "\nwpm ", "t532", "t1596", 520, 520, 1500},
        {2, 3, "\nwpm ", "t266", "t800", 250, 440, 610},
        {3, 7, "\nwpm", "t133d", "t400", 130, 280, 245},
        {4, 10, "\nwpm", "t84d", "t266", 82, 180, 120},
        {5, 13, "\nwpm", "t66d", "t200", 56, 134, 120},
        {6, 20, "\nwpm", "t49", "t147", 49, 49, 127},
        {7, 26, "\nwpm", "t33d", "t100", 35, 70, 60},
    }};

    // The row of a level 1..7, or null for any other value.
    static const SpeedLevel* find(std::int32_t level);
    // The tone slider's maximum at this level on a device with this API level.
    static float toneMaximum(std::int32_t level, std::int32_t apiLevel);
    // The words per minute shown at this level with this tone factor, truncated toward zero.
    static std::int32_t wordsPerMinute(const SpeedLevel& row, float pitch);
};

}  // namespace quorix
