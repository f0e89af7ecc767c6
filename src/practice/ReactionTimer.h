// SPDX-License-Identifier: GPL-3.0-or-later
// ReactionTimer: the answer window of one character in the recognition drill. Armed when the
// character starts, opened at the end of its last element (as scheduled, on the audio clock), it
// judges the first answer by its input event's own time stamp, on the same clock, so that the
// frame an answer is seen in never adds to the time. An answer before the end (during the last
// element) takes 0 ms; one later than the limit, or none by then, is missed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quorix::practice {

struct ReactionOutcome {
    enum class Kind { Right, Wrong, Missed };
    Kind kind = Kind::Missed;
    std::string expected;
    std::string answer;   // empty when missed
    int reactionMs = -1;  // from the end of the last element; -1 when missed
};

class ReactionTimer {
public:
    static constexpr double kDefaultLimit = 1.5;  // seconds

    explicit ReactionTimer(double limitSeconds = kDefaultLimit) : limit_(limitSeconds) {}

    // A character is on its way: answers count from now on.
    void arm(std::string expected);
    // Its last element ends at endsAt (audio clock, seconds).
    void open(double endsAt);
    bool armed() const { return armed_; }
    bool open() const { return armed_ && endsAt_.has_value(); }
    // When an answer stops counting; infinity until the window opened.
    double deadline() const;
    double limit() const { return limit_; }

    // The answer typed or tapped, folded as the alphabet sends it, with its event's time.
    // Nothing when no character waits for one; the window closes with the outcome.
    std::optional<ReactionOutcome> answer(std::string_view typed, double eventTime);
    // Missed once now has passed the deadline without an answer.
    std::optional<ReactionOutcome> expire(double now);
    void cancel() { armed_ = false; }

private:
    double limit_;
    bool armed_ = false;
    std::optional<double> endsAt_;
    std::string expected_;
};

}  // namespace quorix::practice
