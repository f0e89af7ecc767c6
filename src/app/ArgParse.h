// Whole-string number parsing for the command line: "3x", "" and "1e999" are refused, not read
// in part.
#pragma once
#include <string>

namespace quorix {

bool parseInt(const std::string& s, int& out);
// Finite numbers only.
bool parseDouble(const std::string& s, double& out);

}  // namespace quorix
