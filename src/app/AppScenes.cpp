#include "app/AppScenes.h"

#include "engine/runtime/Runtime.h"

namespace quorix {

void registerAppScenes(engine::Runtime&) {}

std::string firstSceneName() { return "key"; }

}  // namespace quorix
