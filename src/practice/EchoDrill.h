// SPDX-License-Identifier: GPL-3.0-or-later
// EchoDrill: the echo drill's rules. The key sends one item at a time (a character, a word or a
// call); the learner keys it back; a run of answers right in a row (5 unless set) raises the speed
// one step, two wrong in a row lower it, and each step starts the counts again. The speed steps
// are the callsign trainer's (CallsignTrainer::raise/lower). Items come from the key's sources.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "practice/CallsignTrainer.h"
#include "practice/SourceChoice.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

class EchoDrill {
public:
    static constexpr int kDefaultStreak = 5;
    static constexpr int kMinStreak = 2, kMaxStreak = 10;
    static constexpr int kWrongToSlow = 2;
    // The next item to send; empty when there is none.
    using Items = std::function<std::string()>;
    enum class Step { None, Up, Down };

    EchoDrill(Items items, CallSpeed start, int apiLevel, int streak = kDefaultStreak);

    const std::string& item() const { return item_; }
    CallSpeed speed() const { return speed_; }
    CallSpeed top() const { return top_; }
    int streak() const { return streak_; }
    int right() const { return right_; }
    int tried() const { return tried_; }
    int rightInRow() const { return rightInRow_; }

    // Counts the answer to item(), moves the speed where the counts say so and draws the next item.
    Step answer(bool right);

private:
    Items items_;
    std::string item_;
    CallSpeed speed_, top_;
    int apiLevel_;
    int streak_;
    int right_ = 0, tried_ = 0, rightInRow_ = 0, wrongInRow_ = 0;
};

// The items of the learner's chosen source in an alphabet and lesson (1..55, 0 free mode): single
// characters of the lesson for groups, else one word, call or QSO word at a time (a QSO starts
// over when it ends). Calls are International whatever the alphabet, as the key sends them.
EchoDrill::Items echoItems(const SourceChoice& choice, const morse::Alphabet& alphabet, int lesson, std::uint32_t seed);

}  // namespace quorix::practice
