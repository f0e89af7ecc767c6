// SPDX-License-Identifier: GPL-3.0-or-later
// MenuReturn: leaves its screen for the menu ("MenuScene") on a press of Escape (the Android Back
// key) that began on this screen. A key still held from the screen before does not count, so one
// press of Back never leaves two screens.
#pragma once
#include "engine/scene/Component.h"

namespace quorix {

class MenuReturn : public engine::Component {
public:
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

private:
    bool armed_ = false;  // Escape has been seen up since the screen started
};

}  // namespace quorix
