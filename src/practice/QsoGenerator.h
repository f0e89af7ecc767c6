// SPDX-License-Identifier: GPL-3.0-or-later
// QsoGenerator: practice exchanges of the common form (a CQ, the answer, then each side's report,
// name, town, rig, power and weather, and the 73), in English with the usual abbreviations and
// the prosigns <AR> <BT> <KN> <SK>, varied from tables of names, towns, rigs and weather.
#pragma once
#include <cstdint>
#include <string>

#include "practice/CallsignGenerator.h"
#include "practice/SeededDraw.h"

namespace quorix::practice {

class QsoGenerator {
public:
    explicit QsoGenerator(std::uint32_t seed);
    // One whole exchange, its transmissions separated by spaces (words, calls and prosigns never
    // split), upper case.
    std::string next();

private:
    std::string pick(std::string_view spaceSeparated);
    std::string report();

    SeededDraw draw_;
    CallsignGenerator calls_;
};

}  // namespace quorix::practice
