// SPDX-License-Identifier: GPL-3.0-or-later
// The tone-gating test's rhythm.
#include "about/TestSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace quorix {

void TestSound::start() { pause = kFirstPause; }

void TestSound::update() {
    if (!audioS) return;
    audioS->setMute(!audioS->mute());
    runtime().blockMainThread(pause);
    if (!audioS->mute() && pause > kLastPause) pause -= kPauseStep;
}

}  // namespace quorix
