// SPDX-License-Identifier: GPL-3.0-or-later
// The half-band filter: every even tap but the centre is zero, so each output costs eight
// multiply-adds of pairs; Blackman-windowed, so 700 Hz tones pass at unity and what lies above
// 14 kHz is more than 70 dB down.
#include "app/encoders/HalfRate.h"

#include <cmath>

namespace quorix {

HalfRate::HalfRate() {
    constexpr double kPi = 3.14159265358979323846;
    const double last = static_cast<double>(kWindow - 1);
    double sum = 0.5;
    for (std::size_t k = 0; k < kPairs; ++k) {
        const double d = static_cast<double>(2 * k + 1);
        const double ideal = std::sin(kPi * d / 2) / (kPi * d);
        const double i = d + static_cast<double>(kReach);  // place in the window, 0 .. kWindow - 1
        const double w = 0.42 - 0.5 * std::cos(2 * kPi * i / last) + 0.08 * std::cos(4 * kPi * i / last);
        taps_[k] = static_cast<float>(ideal * w);
        sum += 2 * ideal * w;
    }
    // Unity gain at 0 Hz, whatever the window took away.
    for (float& t : taps_) t = static_cast<float>(t / sum);
    centre_ = static_cast<float>(0.5 / sum);
}

void HalfRate::take(float x, std::vector<float>& out) {
    ring_[at_] = x;
    ring_[at_ + kWindow] = x;
    at_ = (at_ + 1) % kWindow;
    ++seen_;
    // The last kWindow inputs, oldest first, are ring_[at_ .. at_ + kWindow) (zeros before the
    // start): the window of the output centred on input seen_ - 1 - kReach.
    const long long centre = seen_ - 1 - static_cast<long long>(kReach);
    if (centre < 0 || (centre & 1) != 0) return;
    const float* w = ring_.data() + at_;
    float y = centre_ * w[kReach];
    for (std::size_t k = 0; k < kPairs; ++k) y += taps_[k] * (w[kReach - 1 - 2 * k] + w[kReach + 1 + 2 * k]);
    out.push_back(y);
}

void HalfRate::push(const float* in, int count, std::vector<float>& out) {
    for (int i = 0; i < count; ++i) take(in[i], out);
}

void HalfRate::flush(std::vector<float>& out) {
    for (std::size_t i = 0; i < kReach; ++i) take(0.0f, out);
}

}  // namespace quorix
