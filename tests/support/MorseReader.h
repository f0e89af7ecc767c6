// SPDX-License-Identifier: GPL-3.0-or-later
// Reads Morse back from the tones a recording holds, independently of the trainer's own decoder:
// tone lengths split into dots and dashes at the widest jump between them, gaps into element,
// character and word gaps likewise, and the patterns looked up in a table of the tests' own.
#pragma once
#include <string>
#include <vector>

#include "support/ToneDetector.h"

namespace quorix::testing {

// The letters, digits and common signs; a pattern the table lacks reads as '#'. Word gaps read as
// one space when wordSpaces is on.
std::string readMorse(const std::vector<DetectedTone>& tones, bool wordSpaces = true);

}  // namespace quorix::testing
