// SPDX-License-Identifier: GPL-3.0-or-later
// TogleScript: the Koch toggle of the menu's options page. It writes VarsINI::Koch on every change
// (kept across starts with the other remembered settings) and colours its label.
//
// Wiring: the toggle's onValueChanged -> ChangeKoch. The label is the first Text on this
// component's object or its children when the component is added, so add it after the label.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class TogleScript : public engine::Component {
public:
    static constexpr engine::Color kOnColor{202, 223, 255, 255};
    static constexpr engine::Color kOffColor{142, 146, 168, 255};

    void awake() override;
    void start() override;
    void ChangeKoch();

    engine::Toggle* myTogle = nullptr;
    engine::Text* myText = nullptr;
};

}  // namespace quorix
