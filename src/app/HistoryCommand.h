// SPDX-License-Identifier: GPL-3.0-or-later
// quorix history [--csv]: prints the stored copy-test runs, as JSON or as CSV.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quorix {

// dataFolder: where the history file lives. Exit code 0, or 2 with one line on err.
int runHistoryCommand(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                      std::ostream& err);

// One CSV cell: quoted where needed; a text that a spreadsheet would run as a formula (it begins
// with =, +, -, @, a tab or a carriage return) gets a leading apostrophe.
std::string csvCell(const std::string& text);

}  // namespace quorix
