// SPDX-License-Identifier: GPL-3.0-or-later
// Which finger is the pointer and which are fingers of their own.
#include "engine/input/TouchFingers.h"

namespace engine {

void TouchFingers::touch(Edge edge, std::int64_t finger, Vec2 pos, std::vector<InputEvent>& out) {
    const bool isPointer = pointer_ && *pointer_ == finger;
    const bool isOther = others_.count(finger) != 0;
    InputEvent e;
    e.pos = pos;
    e.finger = finger;
    switch (edge) {
        case Edge::Down:
            if (isPointer || isOther) return;
            if (!pointer_) {
                pointer_ = finger;
                e.type = InputEvent::Type::PointerDown;
                e.key = Key::MousePrimary;
            } else {
                others_.insert(finger);
                e.type = InputEvent::Type::FingerDown;
            }
            break;
        case Edge::Move:
            if (!isPointer && !isOther) return;
            e.type = isPointer ? InputEvent::Type::PointerMove : InputEvent::Type::FingerMove;
            if (isPointer) e.key = Key::MousePrimary;
            break;
        case Edge::Up:
            if (!isPointer && !isOther) return;
            e.type = isPointer ? InputEvent::Type::PointerUp : InputEvent::Type::FingerUp;
            if (isPointer) {
                e.key = Key::MousePrimary;
                pointer_.reset();
            } else {
                others_.erase(finger);
            }
            break;
    }
    out.push_back(e);
}

}  // namespace engine
