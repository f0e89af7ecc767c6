// SPDX-License-Identifier: GPL-3.0-or-later
// HiddenSoundOption: the options page's toggle that chooses what a run does while the screen is
// hidden (a phone's lock screen over the browser page): sound on (on, the default) or pause
// between characters until it is shown again. Shown only where the screen can hide while the
// program runs; it reads and writes the preference (engine/platform/HiddenSound.h).
//
// Wiring: the toggle's onValueChanged -> Change. The label is the first Text on this component's
// object or its children when the component is added, so add it after the label.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class HiddenSoundOption : public engine::Component {
public:
    void awake() override;
    void start() override;
    void Change();

    engine::Toggle* myToggle = nullptr;
    engine::Text* myText = nullptr;
};

}  // namespace quorix
