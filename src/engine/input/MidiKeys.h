// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a MIDI paddle adapter's messages into key events: by default note 1 is the dit contact,
// note 2 the dah contact and note 0 a straight key (or an element the adapter timed itself), on
// any channel; a note-on with velocity 0 is a note-off. Other messages are ignored.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/input/InputEvent.h"

namespace engine {

struct MidiKeys {
    int ditNote = 1, dahNote = 2, straightNote = 0;

    // The key event for one message arriving at engine time `time`; false when it keys nothing.
    bool decode(const std::uint8_t* msg, std::size_t size, double time, InputEvent& out) const;
    // The note of a note-on with a velocity (for teaching the notes by pressing), else -1.
    static int noteOn(const std::uint8_t* msg, std::size_t size);
    // The notes as taught; and the backends' one way in, which also notes every note-on.
    static MidiKeys taught();
    static bool take(const std::uint8_t* msg, std::size_t size, double time, InputEvent& out);
    // The adapter's mode switch that makes it send notes: control change 0 on channel 1.
    static constexpr std::uint8_t kModeSwitch[3] = {0xB0, 0x00, 0x00};
};

}  // namespace engine
