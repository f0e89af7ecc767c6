// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition drill's answer window.
#include "practice/ReactionTimer.h"

#include <cmath>
#include <limits>
#include <utility>

namespace quorix::practice {

void ReactionTimer::arm(std::string expected) {
    expected_ = std::move(expected);
    endsAt_.reset();
    armed_ = true;
}

void ReactionTimer::open(double endsAt) {
    if (armed_) endsAt_ = endsAt;
}

double ReactionTimer::deadline() const { return open() ? *endsAt_ + limit_ : std::numeric_limits<double>::infinity(); }

std::optional<ReactionOutcome> ReactionTimer::answer(std::string_view typed, double eventTime) {
    if (!armed_) return std::nullopt;
    armed_ = false;
    ReactionOutcome o;
    o.expected = expected_;
    const double after = endsAt_ ? eventTime - *endsAt_ : 0.0;
    if (after > limit_) return o;  // too late: missed, whatever it was
    o.answer = std::string(typed);
    o.kind = typed == expected_ ? ReactionOutcome::Kind::Right : ReactionOutcome::Kind::Wrong;
    // Whole milliseconds, rounded: the time stamps are finer than that on every host.
    o.reactionMs = after <= 0 ? 0 : static_cast<int>(std::lround(after * 1000));
    return o;
}

std::optional<ReactionOutcome> ReactionTimer::expire(double now) {
    if (!open() || now <= deadline()) return std::nullopt;
    armed_ = false;
    ReactionOutcome o;
    o.expected = expected_;
    return o;
}

}  // namespace quorix::practice
