// SPDX-License-Identifier: GPL-3.0-or-later
// Strict number reading for the command line (the rule is in the header).
#include "app/ArgParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace quorix {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at i.
std::size_t digitsFrom(std::string_view s, std::size_t i) {
    std::size_t n = 0;
    while (i + n < s.size() && isDigit(s[i + n])) ++n;
    return n;
}

std::size_t signLength(std::string_view s) { return !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0; }

}  // namespace

bool parseInt64(std::string_view s, std::int64_t& out) {
    const std::size_t sign = signLength(s);
    if (digitsFrom(s, sign) != s.size() - sign || s.size() == sign) return false;
    // from_chars takes a minus but not a plus.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool parseInt(std::string_view s, int& out) {
    std::int64_t v = 0;
    if (!parseInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseDouble(std::string_view s, double& out) {
    const std::size_t sign = signLength(s);
    const std::size_t whole = digitsFrom(s, sign);
    std::size_t end = sign + whole, fraction = 0;
    if (end < s.size() && s[end] == '.') {
        fraction = digitsFrom(s, end + 1);
        end += 1 + fraction;
    }
    if (end != s.size() || whole + fraction == 0) return false;
    // The classic locale reads '.' as the decimal point whatever the user's locale says.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace quorix
