// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI note messages to key events.
#include "engine/input/MidiKeys.h"

#include "engine/input/MidiStatus.h"

namespace engine {

MidiKeys MidiKeys::taught() { return {MidiStatus::ditNote, MidiStatus::dahNote, MidiStatus::straightNote}; }

bool MidiKeys::take(const std::uint8_t* msg, std::size_t size, double time, InputEvent& out) {
    const int note = noteOn(msg, size);
    if (note >= 0) {
        MidiStatus::lastNoteOn = note;
        ++MidiStatus::noteOns;
    }
    return taught().decode(msg, size, time, out);
}

int MidiKeys::noteOn(const std::uint8_t* msg, std::size_t size) {
    if (size < 3 || (msg[0] & 0xF0) != 0x90 || msg[2] == 0) return -1;
    return msg[1] & 0x7F;
}

bool MidiKeys::decode(const std::uint8_t* msg, std::size_t size, double time, InputEvent& out) const {
    if (size < 3) return false;
    const int kind = msg[0] & 0xF0;  // the channel does not matter
    if (kind != 0x90 && kind != 0x80) return false;
    const int note = msg[1] & 0x7F;
    Key key = Key::None;
    if (note == ditNote) key = Key::MidiDit;
    else if (note == dahNote) key = Key::MidiDah;
    else if (note == straightNote) key = Key::MidiStraight;
    if (key == Key::None) return false;
    out = InputEvent{};
    out.type = kind == 0x90 && msg[2] != 0 ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    out.key = key;
    out.time = time;
    return true;
}

}  // namespace engine
