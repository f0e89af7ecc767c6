// SPDX-License-Identifier: GPL-3.0-or-later
// The own-key controls in the lower area of the "Band and key" options page: the iambic keyer
// and its mode, the straight key, the keys a paddle adapter sends (bound by pressing them), MIDI
// and the measured latency. The area is an empty object whose size is the room it has.
#pragma once

namespace engine {
class SceneObject;
}

namespace quorix {

struct KeySettings;

// Builds the controls under `area` (canvas units, rows from the top down) and wires them to the
// key settings (read from the preferences first), which are saved there on every change.
void buildKeyOptions(engine::SceneObject& area, KeySettings& keys);

}  // namespace quorix
