// Held keys and pointer state, sampled once at the start of each frame from the queued events.
#include "engine/input/Input.h"

namespace engine {

void Input::beginFrame(std::vector<InputEvent> events) {
    pressed_.clear();
    text_.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                if (!e.repeat) pressed_.insert(e.key);
                if (keyboardCaptured_ && !held_.count(e.key)) owned_.insert(e.key);
                held_.insert(e.key);
                break;
            case InputEvent::Type::KeyUp:
                held_.erase(e.key);
                owned_.erase(e.key);
                break;
            case InputEvent::Type::PointerDown:
                pointer_ = e.pos;
                pressed_.insert(Key::MousePrimary);
                held_.insert(Key::MousePrimary);
                break;
            case InputEvent::Type::PointerUp:
                pointer_ = e.pos;
                held_.erase(Key::MousePrimary);
                break;
            case InputEvent::Type::PointerMove: pointer_ = e.pos; break;
            case InputEvent::Type::TextInput: text_ += e.text; break;
            default: break;
        }
    }
    events_ = std::move(events);
}

}  // namespace engine
