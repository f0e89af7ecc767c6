// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a guided tour's steps, one per call.
#include "tour/Tour.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace quorix::tour {

Tip clear() {
    static const std::string empty;
    return {&empty};
}

std::optional<double> Tour::step() {
    if (next_ >= steps_.size()) return std::nullopt;
    const Step& s = steps_[next_];
    if (pointer_) {
        pointer_->localEulerAngles.z += s.turn;
        if (s.to) pointer_->localPosition = {s.to->x, s.to->y, 0};
        pointer_->localPosition.x += s.by.x;
        pointer_->localPosition.y += s.by.y;
    }
    if (s.tip.text && tipText_) tipText_->setText(*s.tip.text);
    if (s.act) s.act();
    const double wait = s.wait;
    if (++done_ >= s.times) {
        done_ = 0;
        ++next_;
    }
    if (next_ >= steps_.size()) return std::nullopt;
    return wait;
}

}  // namespace quorix::tour
