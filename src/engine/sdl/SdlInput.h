// SPDX-License-Identifier: GPL-3.0-or-later
// Turns SDL's events into the engine's InputEvents: the keys the screens and widgets use, the
// left mouse button or the first finger as the primary pointer (in viewport pixels), further
// fingers as fingers of their own, the wheel,
// committed text, IME composition and Ctrl+V as a paste of the clipboard. Mouse events that SDL
// synthesises from touches are dropped, since the fingers are translated themselves.
#pragma once
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/TouchFingers.h"
#include "engine/sdl/Letterbox.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    void setLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }

    // Appends the engine events for one SDL event (none for events that are not input).
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    Letterbox box_;
    Vec2 pointer_;
    TouchFingers fingers_;
};

}  // namespace engine
