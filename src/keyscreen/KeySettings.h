// SPDX-License-Identifier: GPL-3.0-or-later
// How the learner's own key is read: the keys a keyboard-style paddle adapter sends for dit and
// dah, whether the iambic keyer (and which mode) or a straight key shapes the elements. Kept in
// the preferences; the key screen reads them when it is built.
#pragma once
#include <vector>

#include "engine/input/Key.h"

namespace engine {
class Preferences;
}

namespace quorix {

class KeySettings {
public:
    KeySettings() = delete;

    // The bound keys; the common adapters' other pairs work beside them.
    inline static engine::Key ditKey = engine::Key::CtrlLeft;
    inline static engine::Key dahKey = engine::Key::CtrlRight;
    inline static bool keyer = false;  // iambic keyer instead of the screen's own repeat
    inline static bool modeB = false;  // keyer mode B (else A)
    // Paddle or straight key, for each source of a real key. A straight source keys from press to
    // release whatever the keyer does; a paddle's contacts are dit and dah.
    // The screen's own paddle (a touch on either half) and the arrow keys are a straight key.
    inline static bool screenStraight = false;
    // The keyboard-style adapter (its bound keys and the common pairs) is a straight key.
    inline static bool adapterStraight = false;
    // A MIDI adapter's dit and dah notes key as a straight key (a key wired to either contact).
    // One choice for MIDI as a whole: devices are not known by a name that lasts from one plug
    // to the next, and the adapters send the same notes.
    inline static bool midiStraight = false;
    // MIDI adapters wanted and the taught notes: in engine::MidiStatus, kept here with the rest.

    // Seconds from the last key event that started a tone by hand to the tone's first sample as
    // scheduled; negative until one was measured. Not kept.
    inline static double lastLatency = -1;

    static void resetToDefaults();
    static void load(const engine::Preferences& prefs);
    static void save(engine::Preferences& prefs);

    // Whether k keys a dit or a dah: the bound key first, then the other adapters' pairs
    // ([ ], z x, . /) and a MIDI adapter's dit and dah notes, unless one of them is bound to the
    // other side. A key of a straight source is neither.
    static bool isDit(engine::Key k);
    static bool isDah(engine::Key k);
    // Whether k keys as a straight key: a MIDI adapter's straight-key note always, the other keys
    // of a source chosen as a straight key.
    static bool isStraight(engine::Key k);
    // Every key that acts as the key (bound and default pairs), for the screen's key list.
    static std::vector<engine::Key> adapterKeys();
    // Keys that may be bound: any but the pointer and the ones the screens need for themselves.
    static bool bindable(engine::Key k);
};

}  // namespace quorix
