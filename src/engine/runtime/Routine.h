// SPDX-License-Identifier: GPL-3.0-or-later
// A step routine: a sequence of steps separated by waits of real time (the screens' tours).
// step() does one step and returns the wait before the next one, in seconds of real time, or
// nothing when the routine has finished. The next step runs in the first frame whose real time is
// at or after the wait's end; a wait shorter than a frame lasts one frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Routine {
public:
    virtual ~Routine() = default;
    virtual std::optional<double> step() = 0;
};

// A routine from a function called with the step number 0, 1, 2, ...
class FunctionRoutine : public Routine {
public:
    using Step = std::function<std::optional<double>(int step)>;
    explicit FunctionRoutine(Step fn) : fn_(std::move(fn)) {}
    std::optional<double> step() override { return fn_(next_++); }

private:
    Step fn_;
    int next_ = 0;
};

inline std::unique_ptr<Routine> makeRoutine(FunctionRoutine::Step fn) {
    return std::make_unique<FunctionRoutine>(std::move(fn));
}

}  // namespace engine
