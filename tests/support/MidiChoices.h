// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI choices that the key settings read and write in engine::MidiStatus, which is
// process-wide: back at their defaults, so that one test's choices do not reach the next.
#pragma once
#include "engine/input/MidiStatus.h"

namespace testsupport {

inline void resetMidiChoices() {
    engine::MidiStatus::wanted = false;
    engine::MidiStatus::ditNote = 1;
    engine::MidiStatus::dahNote = 2;
    engine::MidiStatus::straightNote = 0;
}

}  // namespace testsupport
