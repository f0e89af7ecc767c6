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
    }
    return "?";
}

}  // namespace engine
