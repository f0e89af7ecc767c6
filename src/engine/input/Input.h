// SPDX-License-Identifier: GPL-3.0-or-later
// Input as the components see it: held state sampled at the start of each frame, plus this
// frame's events for the widgets. Written only by the Runtime from queued InputEvents.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

class Input {
public:
    // Held during this frame. MousePrimary is held wherever the pointer is pressed. A press and
    // release inside one batch (for example during a blocking wait) still counts as held for this
    // one frame, so a short tap is never lost.
    bool held(Key k) const {
        if (k != Key::MousePrimary && (keyboardCaptured_ || owned_.count(k) != 0)) return false;
        return held_.count(k) != 0 || pressed_.count(k) != 0;
    }
    bool primaryHeld() const { return held(Key::MousePrimary); }
    // Any key, button or finger held (text-field keys included): something may act on every frame.
    bool anyHeld() const { return !held_.empty() || !pressed_.empty() || !fingers_.empty(); }
    // Went down during this frame's events.
    bool pressedThisFrame(Key k) const { return pressed_.count(k) != 0; }
    // Last known pointer position, screen pixels.
    Vec2 pointer() const { return pointer_; }
    // Fingers on the screen besides the pointer's, during this frame, at their last positions; a
    // finger put down and lifted within one batch still counts for this one frame.
    struct Finger {
        std::int64_t id;
        Vec2 pos;
    };
    const std::vector<Finger>& fingers() const { return fingers_; }
    // Committed text typed during this frame.
    const std::string& textThisFrame() const { return text_; }
    const std::vector<InputEvent>& eventsThisFrame() const { return events_; }

    // Frame start: apply the events queued since the last frame.
    void beginFrame(std::vector<InputEvent> events);
    // While a text field has the keyboard, its keys are the field's: the components see them as
    // not held, so editing a text never keys Morse. A key that went down while the field had the
    // keyboard stays the field's until it is released (an Escape that ends the edit does not
    // also leave the screen).
    void setKeyboardCaptured(bool captured) { keyboardCaptured_ = captured; }
    bool keyboardCaptured() const { return keyboardCaptured_; }
    // A component that acted on a key takes it: until it is released it reads as neither held nor
    // pressed, for everyone and on the next screen too, so one press does not act twice.
    void claim(Key k) {
        if (held_.count(k) != 0) owned_.insert(k);
        pressed_.erase(k);
    }

private:
    std::set<Key> held_;
    std::set<Key> pressed_;
    Vec2 pointer_;
    std::map<std::int64_t, Vec2> fingersDown_;
    std::vector<Finger> fingers_;
    std::string text_;
    std::vector<InputEvent> events_;
    bool keyboardCaptured_ = false;
    std::set<Key> owned_;  // went down while captured, or claimed; not released yet
};

}  // namespace engine
