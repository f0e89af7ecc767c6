// SPDX-License-Identifier: GPL-3.0-or-later
// The count of drawing changes that lets a render skip an unchanged scene.
#include "engine/ui/Graphic.h"

namespace engine {

std::uint64_t Graphic::nextVersion() {
    // The engine runs on one thread; 64 bits never wrap.
    static std::uint64_t count = 0;
    return ++count;
}

void Graphic::drawChanged() { version_ = nextVersion(); }

}  // namespace engine
