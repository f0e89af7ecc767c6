// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's speed and tone levels: which clips and pauses a level and the tone factor give.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/SpeedLevels.h"

namespace quorix {

void KeyMover::OnTempSliderUpdate() {
    // Each level's dot and dash clips, the fields the table's clip names name, in its order.
    using Clip = engine::ClipRef KeyMover::*;
    static constexpr std::array<std::array<Clip, 2>, SpeedLevels::kCount> clips{{
        {&KeyMover::t532, &KeyMover::t1596},
        {&KeyMover::t266, &KeyMover::t800},
        {&KeyMover::t133d, &KeyMover::t400},
        {&KeyMover::t84d, &KeyMover::t266},
        {&KeyMover::t66d, &KeyMover::t200},
        {&KeyMover::t49, &KeyMover::t147},
        {&KeyMover::t33d, &KeyMover::t100},
    }};
    const auto level = static_cast<std::int32_t>(tempSlider->value());
    const auto apply = [&](const SpeedLevel& row) {
        const std::int32_t speed = SpeedLevels::wordsPerMinute(row, pitchSlider->value());
        if (SpeedText) SpeedText->setText(std::to_string(speed) + std::string(row.suffix));
        const auto& pair = clips[static_cast<std::size_t>(row.level - 1)];
        shortSound = this->*pair[0];
        longSound = this->*pair[1];
        symbolPause = row.symbolPause;
        wordPause = row.wordPause;
        groupPause = row.groupPause;
    };
    if (level >= 1 && level <= 6) apply(*SpeedLevels::find(level));
    if (level == 7) {
        pitchSlider->setMaxValue(SpeedLevels::toneMaximum(7, ver));
        apply(*SpeedLevels::find(7));
    } else {
        pitchSlider->setMaxValue(SpeedLevels::kToneMaxOther);
    }
    symbolPause = static_cast<std::int32_t>(static_cast<float>(symbolPause) / pitchSlider->value());
    wordPause = static_cast<std::int32_t>(static_cast<float>(wordPause) / pitchSlider->value());
    groupPause = static_cast<std::int32_t>(static_cast<float>(groupPause) / pitchSlider->value());
    // Lowering the maximum may have lowered the tone value without its handler running; the
    // player must sound at the value the pauses were just divided by.
    if (myAudioSource) myAudioSource->setPitch(pitchSlider->value());
}

void KeyMover::OnPitchSliderUpdate() {
    OnTempSliderUpdate();
    if (myAudioSource) myAudioSource->setPitch(pitchSlider->value());
}

}  // namespace quorix
