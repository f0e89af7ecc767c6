// SPDX-License-Identifier: GPL-3.0-or-later
// What the backend's MIDI service says about itself, for the options page: whether the learner
// wants MIDI, whether it listens, and why not. The backends write it; the screens read it and may
// ask for another try.
#pragma once

namespace engine {

class MidiStatus {
public:
    MidiStatus() = delete;
    enum class State { Off, Asking, Listening, Refused, Missing };

    inline static State state = State::Off;
    // Turned on by the learner (the web build asks the browser only then).
    inline static bool wanted = false;
    // Raised by the screens to ask the backend to try again after a refusal.
    inline static int retries = 0;
    // The notes the adapter sends for each contact (taught on the options page), and the last
    // note-on any adapter sent, counted so that the same note twice is seen twice.
    inline static int ditNote = 1, dahNote = 2, straightNote = 0;
    inline static int lastNoteOn = -1;
    inline static int noteOns = 0;
};

}  // namespace engine
