// SPDX-License-Identifier: GPL-3.0-or-later
// Held keys and pointer state, sampled once at the start of each frame from the queued events.
#include "engine/input/Input.h"

namespace engine {

void Input::beginFrame(std::vector<InputEvent> events) {
    pressed_.clear();
    text_.clear();
    std::set<std::int64_t> downNow;       // went down within this batch
    std::map<std::int64_t, Vec2> tapped;  // down and up within this batch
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
            case InputEvent::Type::FingerDown:
                fingersDown_[e.finger] = e.pos;
                downNow.insert(e.finger);
                break;
            case InputEvent::Type::FingerMove: {
                auto it = fingersDown_.find(e.finger);
                if (it != fingersDown_.end()) it->second = e.pos;
                break;
            }
            case InputEvent::Type::FingerUp:
                if (fingersDown_.erase(e.finger) != 0 && downNow.count(e.finger) != 0) tapped[e.finger] = e.pos;
                break;
            case InputEvent::Type::TextInput: text_ += e.text; break;
            default: break;
        }
    }
    fingers_.clear();
    for (const auto& [id, pos] : fingersDown_) fingers_.push_back({id, pos});
    for (const auto& [id, pos] : tapped)
        if (fingersDown_.count(id) == 0) fingers_.push_back({id, pos});
    events_ = std::move(events);
}

}  // namespace engine
