// SPDX-License-Identifier: GPL-3.0-or-later
// Raw input as a backend delivers it, in the order it happened. Positions are screen pixels of
// the viewport (y down). The first finger on a touch screen is the primary pointer; further
// fingers come as Finger events of their own (see TouchFingers).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type {
        KeyDown,      // key, mods; repeat for auto-repeat
        KeyUp,        // key
        PointerDown,  // pos (primary button or first finger)
        PointerUp,    // pos
        PointerMove,  // pos
        FingerDown,   // finger, pos: a finger other than the pointer's
        FingerUp,     // finger, pos
        FingerMove,   // finger, pos
        Wheel,        // delta.y > 0 scrolls content up
        TextInput,    // text: committed UTF-8
        TextEditing,  // text: the IME's composition, empty when it ends
        Paste,        // text: clipboard contents requested by the backend on Ctrl+V
    };
    Type type = Type::KeyDown;
    Key key = Key::None;
    unsigned mods = ModNone;
    bool repeat = false;
    Vec2 pos;
    Vec2 delta;
    std::string text;
    std::int64_t finger = 0;  // the backend's id of a touch's finger
    // When it happened, in seconds on the host's clock; negative when the backend cannot tell
    // (then it belongs to the next frame).
    double time = -1;
};

}  // namespace engine
