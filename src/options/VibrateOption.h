// SPDX-License-Identifier: GPL-3.0-or-later
// VibrateOption: the options page's toggle that vibrates the phone with each element in lamp
// mode. Shown only where the platform can vibrate (the runtime's vibrate hook is set); it reads
// and writes the preference (state/LampVibration.h) and colours its label as the Koch toggle's.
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

class VibrateOption : public engine::Component {
public:
    void awake() override;
    void start() override;
    void Change();

    engine::Toggle* myToggle = nullptr;
    engine::Text* myText = nullptr;
};

}  // namespace quorix
