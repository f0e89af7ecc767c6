// SPDX-License-Identifier: GPL-3.0-or-later
// Registers every screen of the trainer with a runtime, and names the one it opens with.
#pragma once
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace quorix {

struct AppState;

// The screens get state by reference: it must outlive the runtime.
void registerAppScenes(engine::Runtime& runtime, AppState& state);
std::string firstSceneName();
// The screens' names in the order the command line lists them.
std::vector<std::string> appSceneNames();
// Empty when the name is a screen's; else the message that says so and lists the screens.
std::string unknownSceneMessage(const std::string& name);

}  // namespace quorix
