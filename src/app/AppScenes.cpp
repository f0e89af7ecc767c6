#include "app/AppScenes.h"

#include "engine/runtime/Runtime.h"
#include "scenes/FileManagerScene.h"
#include "scenes/KeyScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProgressScene.h"

namespace quorix {

void registerAppScenes(engine::Runtime& runtime) {
    runtime.registerScene("key", buildKeyScene);
    runtime.registerScene("filemanager", buildFileManagerScene);
    runtime.registerScene("MenuScene", buildMenuScene);
    runtime.registerScene("MainScene", buildMainScene);
    runtime.registerScene("progress", buildProgressScene);
}

std::string firstSceneName() { return "MenuScene"; }

}  // namespace quorix
