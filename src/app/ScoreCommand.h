// SPDX-License-Identifier: GPL-3.0-or-later
// quorix score SENT.txt COPIED.txt [--json]: scores a copy against what was sent with the copy
// test's own scoring, and prints the accuracy, the distance, the group spacing and the
// per-character results.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quorix {

// Exit code 0; 1 when the sent text has nothing to score; 2 with one line on err for bad arguments
// or files.
int runScoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The longest text that is scored: the alignment's memory grows with length x distance.
inline constexpr std::size_t kMaxScoredCharacters = 20000;

}  // namespace quorix
