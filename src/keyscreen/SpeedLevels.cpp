// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups over the speed level table.
#include "keyscreen/SpeedLevels.h"

namespace quorix {

const SpeedLevel* SpeedLevels::find(std::int32_t level) {
    if (level < 1 || level > kCount) return nullptr;
    return &table[static_cast<std::size_t>(level - 1)];
}

float SpeedLevels::toneMaximum(std::int32_t level, std::int32_t apiLevel) {
    if (level != 7) return kToneMaxOther;
    return apiLevel > 23 ? kToneMaxLevel7New : kToneMaxLevel7Old;
}

std::int32_t SpeedLevels::wordsPerMinute(const SpeedLevel& row, float pitch) {
    // Level 1 has always been formed as a sum; in single precision it equals 2 * pitch anyway.
    const float speed = row.level == 1 ? pitch + pitch : pitch * static_cast<float>(row.factor);
    return static_cast<std::int32_t>(speed);
}

}  // namespace quorix
