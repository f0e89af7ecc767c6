// SPDX-License-Identifier: GPL-3.0-or-later
// CallsignTrainer: the callsign trainer's rules. One call at a time; the learner types it; a right
// copy raises the speed one step and a wrong one lowers it (the tone factor within its level, then
// the level), and the trainer keeps the score and the top speed reached. The key screen sends
// call() at speed(); the results go to the history.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "practice/CallsignGenerator.h"

namespace quorix::practice {

struct CallSpeed {
    int level = 3;     // the key's speed level, 1..7
    float tone = 1.f;  // its tone factor
    int wordsPerMinute() const;
    bool operator==(const CallSpeed&) const = default;
};

class CallsignTrainer {
public:
    static constexpr float kToneStep = 0.1f;
    static constexpr float kToneMin = 0.6f;  // the tone slider's minimum

    CallsignTrainer(CallsignOptions options, std::uint32_t seed, CallSpeed start, int apiLevel);

    bool possible() const { return calls_.possible(); }
    const std::string& call() const { return call_; }
    CallSpeed speed() const { return speed_; }
    CallSpeed top() const { return top_; }
    int right() const { return right_; }
    int tried() const { return tried_; }

    // Judges the copy of call() (case and surrounding spaces aside),
    // moves the speed and draws the next call. True when it was right.
    bool submit(std::string_view typed);

    // One step faster or slower from a speed; the ends of the range stay where they are.
    static CallSpeed raise(CallSpeed s, int apiLevel);
    static CallSpeed lower(CallSpeed s, int apiLevel);

private:
    CallsignGenerator calls_;
    std::string call_;
    CallSpeed speed_;
    CallSpeed top_;
    int apiLevel_;
    int right_ = 0;
    int tried_ = 0;
};

}  // namespace quorix::practice
