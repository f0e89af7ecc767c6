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
    inline static bool straightKey = false;  // the adapter is a straight key: either contact keys
    // A MIDI adapter's dit and dah notes key as a straight key (a key wired to either contact).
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
    // other side. A MIDI adapter's straight-key note is neither: it always keys as a straight key.
    static bool isDit(engine::Key k);
    static bool isDah(engine::Key k);
    // Every key that acts as the key (bound and default pairs), for the screen's key list.
    static std::vector<engine::Key> adapterKeys();
    // Keys that may be bound: any but the pointer and the ones the screens need for themselves.
    static bool bindable(engine::Key k);
};

}  // namespace quorix
