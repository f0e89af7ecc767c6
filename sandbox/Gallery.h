// SPDX-License-Identifier: GPL-3.0-or-later
// The widget gallery scene: every widget of the engine on one screen, wired so that using them
// shows what happened (a status line) and the "Beep" button plays a tone after a delay.
#pragma once
#include <string>

namespace engine {
class Scene;
class Runtime;
}  // namespace engine

namespace quorix::sandbox {

inline constexpr const char* kGalleryScene = "gallery";
// The delay between a click on "Beep" and its tone, seconds.
inline constexpr double kBeepDelay = 0.25;

void buildGallery(engine::Scene& scene);
void registerGallery(engine::Runtime& runtime);

}  // namespace quorix::sandbox
