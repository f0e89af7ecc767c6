// SPDX-License-Identifier: GPL-3.0-or-later
// Registers every screen of the trainer with a runtime, and names the one it opens with.
#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace quorix {

void registerAppScenes(engine::Runtime& runtime);
std::string firstSceneName();

}  // namespace quorix
