// SPDX-License-Identifier: GPL-3.0-or-later
// When the audio device closes at rest and opens again.
#include "engine/audio/DeviceRest.h"

#include <algorithm>

namespace engine {

DeviceRest::DeviceRest(bool open, double idleSeconds)
    : state_(open ? State::Open : State::Failed), idle_(std::max(0.0, idleSeconds)) {}

void DeviceRest::observe(double now, bool quiet, double due) {
    due_ = due;
    if (!quiet) {
        restSince_ = kNever;
    } else if (restSince_ == kNever) {
        restSince_ = now;
    }
}

double DeviceRest::closeAt() const {
    if (state_ != State::Open || restSince_ == kNever) return kNever;
    const double at = restSince_ + idle_;
    // Something due soon may sound: the device stays until it has passed (the loop observes again).
    return due_ < at + idle_ ? kNever : at;
}

bool DeviceRest::wake() {
    restSince_ = kNever;
    return state_ == State::Closed;
}

}  // namespace engine
