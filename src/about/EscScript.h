// SPDX-License-Identifier: GPL-3.0-or-later
// EscScript: Escape (the Android Back key), held in any frame, leaves the screen it sits on for
// the scene "MainScene". A free-mode lesson number (idLesson 0) becomes lesson 1 first, so that
// the menu never shows lesson 0. It acts only while its object is shown.
#pragma once
#include "engine/scene/Component.h"

namespace quorix {

class EscScript : public engine::Component {
public:
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }
};

}  // namespace quorix
