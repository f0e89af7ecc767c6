// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers on a touch screen as the backends deliver them: the first finger down is the pointer
// (as a mouse would be, so a screen that needs one pointer sees nothing new), and every further
// finger is a finger of its own until it is lifted, even if the pointer's finger is lifted first.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class TouchFingers {
public:
    enum class Edge { Down, Move, Up };
    // Appends the event for one finger's edge at pos (viewport pixels); none for a finger that is
    // not down (a move or lift of an unknown finger, a second down of the same finger).
    void touch(Edge edge, std::int64_t finger, Vec2 pos, std::vector<InputEvent>& out);
    bool anyDown() const { return pointer_.has_value() || !others_.empty(); }

private:
    std::optional<std::int64_t> pointer_;
    std::set<std::int64_t> others_;
};

}  // namespace engine
