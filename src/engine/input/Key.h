// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes that the screens and widgets ask about. MousePrimary is the primary pointer button
// (a touch on a phone), so that a key list may mix keys and the pointer.
#pragma once
#include <string_view>

namespace engine {

enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    C,
    V,
    X,
    Z,  // for the editing shortcuts (select all, copy, paste, cut, undo)
    MousePrimary,
    // Physical keys, whatever the keyboard layout prints on them: what keyboard-style paddle
    // adapters send.
    CtrlLeft,
    CtrlRight,
    BracketLeft,
    BracketRight,
    Period,
    Slash,
    CodeZ,
    CodeX,
    // A MIDI paddle's contacts (see MidiKeys).
    MidiDit,
    MidiDah,
    MidiStraight,
};

// Modifier bits carried by key events.
enum KeyMod : unsigned { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

std::string_view keyName(Key k);
// The key keyName() names; Key::None for any other text.
Key keyFromName(std::string_view name);

}  // namespace engine
