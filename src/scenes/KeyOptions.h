// The key's options in the lower area of the "Band and key" page (bindings, MIDI, keyer,
// latency). The area is an empty object whose size is the room it has.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

void buildKeyOptions(engine::SceneObject& area);

}  // namespace quorix
