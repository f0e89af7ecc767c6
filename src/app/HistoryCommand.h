// SPDX-License-Identifier: GPL-3.0-or-later
// quorix history [--csv | --export FILE | --import FILE]: prints the stored copy-test runs, as JSON
// or as CSV, or carries them to and from another device's history (practice/HistoryTransfer).
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quorix {

// dataFolder: where the history file lives. Exit code 0; 1 when the history cannot be read or
// written (a lock still held after waiting is said so); 2 for a usage error or an import file that
// cannot be read, is malformed or comes from a newer release. One line on err for each.
int runHistoryCommand(const std::vector<std::string>& args, const std::string& dataFolder, std::ostream& out,
                      std::ostream& err);

// One CSV cell: quoted where needed; a text that a spreadsheet would run as a formula (it begins
// with =, +, -, @, a tab or a carriage return) gets a leading apostrophe.
std::string csvCell(const std::string& text);

}  // namespace quorix
