// SPDX-License-Identifier: GPL-3.0-or-later
// BandUpdate: keeps the random symbol range of the key screen in order every frame and shows it
// in the range label as "first-last" (K-R for symbols 1..4).
#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace quorix {

class KeyMover;

class BandUpdate : public engine::Component {
public:
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

    // Shown text of symbol number n of the Koch list; "" outside 1..55.
    static std::string_view CoderSymbol(int nsymbol);

    engine::Text* bandText = nullptr;
    engine::Slider* bandSliderStart = nullptr;
    engine::Slider* bandSlider = nullptr;
    KeyMover* keyMover = nullptr;
};

}  // namespace quorix
