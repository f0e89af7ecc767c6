#include "app/AppScenes.h"

#include "engine/runtime/Runtime.h"
#include "scenes/KeyScene.h"

namespace quorix {

void registerAppScenes(engine::Runtime& runtime) { runtime.registerScene("key", buildKeyScene); }

std::string firstSceneName() { return "key"; }

}  // namespace quorix
