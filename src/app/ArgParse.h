// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule for numbers on the command line: plain decimal digits with an optional sign, and
// for real numbers an optional decimal point ("7", "+5", "-2", "2.5", ".5", "3."). Nothing else
// is read, and nothing is read in part: no spaces, no hexadecimal, no exponent, no inf or nan,
// nothing outside the type's range. The same text gives the same number in every locale.
#pragma once
#include <cstdint>
#include <string_view>

namespace quorix {

bool parseInt(std::string_view s, int& out);
bool parseInt64(std::string_view s, std::int64_t& out);
bool parseDouble(std::string_view s, double& out);

}  // namespace quorix
