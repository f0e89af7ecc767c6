// SPDX-License-Identifier: GPL-3.0-or-later
// CallsignGenerator: callsigns of the usual shapes (a one- or two-character prefix from the prefix
// table, drawn by its weight, a digit, one to three letters), with portable, mobile, maritime and
// QRP suffixes and prefixed forms (DL/G4ABC) when asked, and only the lesson's characters when
// asked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "practice/CallsignPrefixes.h"
#include "practice/SeededDraw.h"

namespace quorix::practice {

struct CallsignOptions {
    bool affixes = false;                   // /P, /M, /MM, /QRP and prefixed forms now and then
    std::optional<std::u32string> limitTo;  // only these characters (the lesson's)
};

// A call taken apart: which table row it comes from and its shape; nullopt when it fits no row.
struct CallShape {
    std::size_t row = 0;
    std::size_t prefixLength = 0;
    std::size_t suffixLength = 0;
    std::string visiting;  // the prefix before "/", if any
    std::string portable;  // the suffix after "/", if any
};
std::optional<CallShape> parseCallsign(const std::string& call);

class CallsignGenerator {
public:
    CallsignGenerator(CallsignOptions options, std::uint32_t seed);

    // False when the lesson's characters make no call (no digit, or no row's prefix).
    bool possible() const { return !rows_.empty(); }
    // The next call; empty when none is possible.
    std::string next();
    // A call of the given row (QSO texts pick the country first).
    std::string callOf(std::size_t row);
    // The table row of the last call drawn.
    std::size_t lastRow() const { return lastRow_; }

private:
    bool allowed(char c) const;
    char letter();

    CallsignOptions options_;
    std::vector<std::size_t> rows_;  // the table rows the characters allow
    std::vector<std::uint32_t> weights_;
    std::string digits_;
    std::string letters_;
    std::size_t lastRow_ = 0;
    SeededDraw draw_;
};

}  // namespace quorix::practice
