// SPDX-License-Identifier: GPL-3.0-or-later
// How the learner's own key is read: the keys a keyboard-style paddle adapter sends for dit and
// dah, whether the iambic keyer (and which mode) or a straight key shapes the elements. Kept in
// the preferences; the key screen reads them when it is built. One value, owned by the app
// (AppState) and handed to the screens that key or set them.
#pragma once
#include <vector>

#include "engine/input/Key.h"

namespace engine {
class Preferences;
}

namespace quorix {

struct KeySettings {
    // The bound keys; the common adapters' other pairs work beside them.
    engine::Key ditKey = engine::Key::CtrlLeft;
    engine::Key dahKey = engine::Key::CtrlRight;
    bool keyer = false;  // iambic keyer instead of the screen's own repeat
    bool modeB = false;  // keyer mode B (else A)
    // Paddle or straight key, for each source of a real key. A straight source keys from press to
    // release whatever the keyer does; a paddle's contacts are dit and dah.
    // The screen's own paddle (a touch on either half) and the arrow keys are a straight key.
    bool screenStraight = false;
    // The keyboard-style adapter (its bound keys and the common pairs) is a straight key.
    bool adapterStraight = false;
    // A MIDI adapter's dit and dah notes key as a straight key (a key wired to either contact).
    // One choice for MIDI as a whole: devices are not known by a name that lasts from one plug
    // to the next, and the adapters send the same notes.
    bool midiStraight = false;
    // MIDI adapters wanted and the taught notes: in engine::MidiStatus, kept here with the rest.

    // Seconds from the last key event that started a tone by hand to the tone's first sample as
    // scheduled; negative until one was measured. Not kept.
    double lastLatency = -1;

    void load(const engine::Preferences& prefs);
    void save(engine::Preferences& prefs) const;

    // Whether k keys a dit or a dah: the bound key first, then the other adapters' pairs
    // ([ ], z x, . /) and a MIDI adapter's dit and dah notes, unless one of them is bound to the
    // other side. A key of a straight source is neither.
    bool isDit(engine::Key k) const;
    bool isDah(engine::Key k) const;
    // Whether k keys as a straight key: a MIDI adapter's straight-key note always, the other keys
    // of a source chosen as a straight key.
    bool isStraight(engine::Key k) const;
    // Every key that acts as the key (bound and default pairs), for the screen's key list.
    std::vector<engine::Key> adapterKeys() const;
    // Keys that may be bound: any but the pointer and the ones the screens need for themselves.
    static bool bindable(engine::Key k);
};

}  // namespace quorix
