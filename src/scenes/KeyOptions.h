// The own-key controls of the "Band and key" options page: the iambic keyer and its mode, the
// straight key, the keys a paddle adapter sends (bound by pressing them) and the measured latency.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

// Builds the controls under `area` (canvas units, rows from the top down) and wires them to the
// key settings, which are saved in the preferences on every change.
void buildKeyOptions(engine::SceneObject& area);

}  // namespace quorix
