// SPDX-License-Identifier: GPL-3.0-or-later
// The sound check's steady tone.
#include "about/SoundCheck.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"

namespace quorix {

namespace {
// A lower clip rate keeps the long clip small; 16 kHz carries the 700 Hz tone cleanly.
constexpr int kClipRate = 16000;
}  // namespace

void SoundCheck::start() {
    if (!audioS) return;
    audioS->setClip(engine::synthesizeTone("soundcheck", kToneSeconds, kClipRate));
    audioS->setMute(false);
    audioS->play();
}

void SoundCheck::update() {
    if (audioS && !stopped_ && !audioS->isPlaying()) audioS->play();
}

void SoundCheck::Stop() {
    stopped_ = true;
    if (audioS) audioS->stop();
}

}  // namespace quorix
