// The key options' area: nothing of its own yet.
#include "scenes/KeyOptions.h"

namespace quorix {

void buildKeyOptions(engine::SceneObject&) {}

}  // namespace quorix
