// SPDX-License-Identifier: GPL-3.0-or-later
// Work that belongs to the app rather than to one screen (a store that must finish after the
// screen that asked for it is gone). The runtime keeps each service for its own life, one of a
// type, and steps it once a frame after the scene's components, on the main thread.
#pragma once
#include <limits>

namespace engine {

class AppService {
public:
    static constexpr double kDueNever = std::numeric_limits<double>::infinity();
    static constexpr double kDueEveryFrame = -std::numeric_limits<double>::infinity();

    virtual ~AppService() = default;
    // Once a frame, on the main thread, after the scene's components.
    virtual void update() {}
    // The earliest instant (engine time) at which update() has work without new input; an
    // instant already passed counts as every frame.
    virtual double nextDue() const { return kDueNever; }
};

}  // namespace engine
