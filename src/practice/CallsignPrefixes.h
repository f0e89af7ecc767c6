// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign prefixes the callsign generator draws from: ITU prefix blocks as data, each with
// how often it is heard on the air, the suffix lengths its calls have, and places for QSO texts.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorix::practice {

struct CallPrefix {
    std::string_view prefix;         // letters (or a letter and a digit) before the call's digit
    std::uint32_t weight;            // relative share of the calls heard
    std::string_view suffixLengths;  // letters after the digit, e.g. "23": two or three
    std::string_view places;         // towns for the QTH of an exchange, space separated
};

const std::vector<CallPrefix>& callPrefixes();

}  // namespace quorix::practice
