// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's screens by name, registered with a runtime, and the one it opens with.
#include "app/AppScenes.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "scenes/FileManagerScene.h"
#include "scenes/KeyScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProgressScene.h"
#include "state/SceneNames.h"

namespace quorix {

void registerAppScenes(engine::Runtime& runtime) {
    runtime.registerScene(scenes::kKey, buildKeyScene);
    runtime.registerScene(scenes::kFileManager, buildFileManagerScene);
    runtime.registerScene(scenes::kMenu, buildMenuScene);
    runtime.registerScene(scenes::kAbout, buildMainScene);
    runtime.registerScene(scenes::kProgress, buildProgressScene);
}

std::string firstSceneName() { return scenes::kMenu; }

std::vector<std::string> appSceneNames() {
    return {scenes::kMenu, scenes::kKey, scenes::kFileManager, scenes::kAbout, scenes::kProgress};
}

std::string unknownSceneMessage(const std::string& name) {
    const std::vector<std::string> names = appSceneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return {};
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return "there is no screen named '" + name + "'; the screens are: " + list;
}

}  // namespace quorix
