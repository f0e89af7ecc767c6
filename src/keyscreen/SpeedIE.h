// SPDX-License-Identifier: GPL-3.0-or-later
// SpeedIE: the key screen's guided tour of its controls, a step routine of KeyMover. It moves the
// pointer from control to control, shows each control's tip, works the controls itself (the
// generator, the speed, tone and range sliders, the light button, both sides of the key) and
// ends by hiding the tip panel and opening the options panel.
#pragma once
#include <vector>

#include "tour/Tour.h"

namespace quorix {

class KeyMover;

class SpeedIE : public tour::Tour {
public:
    explicit SpeedIE(KeyMover& controller);

private:
    static std::vector<tour::Step> steps(KeyMover& km);
};

}  // namespace quorix
