// SPDX-License-Identifier: GPL-3.0-or-later
// Key names and their lookup, for the stored key bindings and for messages.
#include "engine/input/Key.h"

namespace engine {

std::string_view keyName(Key k) {
    switch (k) {
        case Key::None: return "None";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Space: return "Space";
        case Key::Escape: return "Escape";
        case Key::Return: return "Return";
        case Key::Backspace: return "Backspace";
        case Key::Delete: return "Delete";
        case Key::Tab: return "Tab";
        case Key::Home: return "Home";
        case Key::End: return "End";
        case Key::PageUp: return "PageUp";
        case Key::PageDown: return "PageDown";
        case Key::A: return "A";
        case Key::C: return "C";
        case Key::V: return "V";
        case Key::X: return "X";
        case Key::Z: return "Z";
        case Key::MousePrimary: return "MousePrimary";
        case Key::CtrlLeft: return "CtrlLeft";
        case Key::CtrlRight: return "CtrlRight";
        case Key::BracketLeft: return "BracketLeft";
        case Key::BracketRight: return "BracketRight";
        case Key::Period: return "Period";
        case Key::Slash: return "Slash";
        case Key::CodeZ: return "CodeZ";
        case Key::CodeX: return "CodeX";
        case Key::MidiDit: return "MidiDit";
        case Key::MidiDah: return "MidiDah";
        case Key::MidiStraight: return "MidiStraight";
    }
    return "?";
}

Key keyFromName(std::string_view name) {
    for (int i = static_cast<int>(Key::None); i <= static_cast<int>(Key::MidiStraight); ++i)
        if (keyName(static_cast<Key>(i)) == name) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace engine
