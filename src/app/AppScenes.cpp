// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's screens by name, registered with a runtime, and the one it opens with.
#include "app/AppScenes.h"

#include "engine/runtime/Runtime.h"
#include "scenes/CallTrainerScene.h"
#include "scenes/FileManagerScene.h"
#include "scenes/KeyScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProgressScene.h"
#include "scenes/SourcesScene.h"
#include "state/SceneNames.h"

namespace quorix {

void registerAppScenes(engine::Runtime& runtime) {
    runtime.registerScene(scenes::kKey, buildKeyScene);
    runtime.registerScene(scenes::kFileManager, buildFileManagerScene);
    runtime.registerScene(scenes::kMenu, buildMenuScene);
    runtime.registerScene(scenes::kAbout, buildMainScene);
    runtime.registerScene(scenes::kProgress, buildProgressScene);
    runtime.registerScene(scenes::kSources, buildSourcesScene);
    runtime.registerScene(scenes::kCallTrainer, buildCallTrainerScene);
}

std::string firstSceneName() { return scenes::kMenu; }

}  // namespace quorix
