// SPDX-License-Identifier: GPL-3.0-or-later
// Tour: the machinery of a guided tour, shared by the menu's demonstration and the key screen's
// tour. A tour is a list of steps; each turns and moves the pointer, changes the tip, does what
// else the screen shows (a slider set, a page opened) and waits. The tour ends after its last step.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace quorix::tour {

// What a step does to the tip panel: nothing (the default), or show the text (an empty one clears
// the tip). The
// text is read when the step runs, so a screen may still translate its tips after building the tour.
struct Tip {
    const std::string* text = nullptr;
};
Tip clear();
inline Tip show(const std::string& text) { return {&text}; }

struct Step {
    float turn = 0;                  // degrees added to the pointer's turn
    std::optional<engine::Vec2> to;  // the pointer's new position in its parent
    engine::Vec2 by{};               // then moved by this much
    Tip tip;
    std::function<void()> act;  // the rest of the step, after the pointer and the tip
    double wait = 0;            // real-time seconds before the next step; the last step's is unused
    int times = 1;              // the step runs this many times in a row, waiting after each
};

class Tour : public engine::Routine {
public:
    // Either object may be null where a test scene has none.
    Tour(engine::SceneObject* pointer, engine::Text* tipText, std::vector<Step> steps)
        : pointer_(pointer), tipText_(tipText), steps_(std::move(steps)) {}

    std::optional<double> step() override;

private:
    engine::SceneObject* pointer_;
    engine::Text* tipText_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int done_ = 0;  // runs of steps_[next_] so far
};

}  // namespace quorix::tour
