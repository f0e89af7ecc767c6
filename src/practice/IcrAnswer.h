// SPDX-License-Identifier: GPL-3.0-or-later
// One answer of the recognition drill as the history keeps it (table icr_answers): the
// character sent, what the learner answered, whether it was right and how long it took.
#pragma once
#include <cstdint>
#include <string>

namespace quorix::practice {

struct IcrAnswer {
    std::int64_t id = 0;    // the row in this file; 0 until stored
    std::string uid;        // a random UUID per answer, the same in every history it reaches
    std::string session;    // the drill's UUID, shared by its answers
    std::int64_t time = 0;  // seconds since 1970, UTC
    int lesson = 0;         // 1..55; 0 when the drill took the whole alphabet
    std::string alphabet = "en";
    int wpm = 0;            // the character speed it was sent at
    std::string character;  // as sent ("A", "Я", "<AR>")
    std::string answer;     // empty when missed
    bool correct = false;
    int reactionMs = -1;  // from the end of the last element to the answer; -1 when missed
};

}  // namespace quorix::practice
