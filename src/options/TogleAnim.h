// SPDX-License-Identifier: GPL-3.0-or-later
// TogleAnim: the animation toggle, on the menu's options page and the key screen's options panel.
// On means the menu's demonstration and the key screen's tour run (setanimate 1); every change is
// stored at once in the persistent preference "setAnimate", so it outlives the process.
//
// Wiring: the toggle's onValueChanged -> ChangeAnim. The label is the first Text on this
// component's object or its children when the component is added, so add it after the label.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace quorix {

class TogleAnim : public engine::Component {
public:
    static constexpr engine::Color kOnColor{101, 231, 137, 255};
    static constexpr engine::Color kOffColor{221, 147, 101, 255};

    void awake() override;
    void start() override;
    void ChangeAnim();

    engine::Toggle* myTogle = nullptr;
    engine::Text* myText = nullptr;
};

}  // namespace quorix
