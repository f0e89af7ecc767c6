// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text through the C library rather than the iostreams, which cost the web module
// about 26 KB gzipped. The program never sets a locale, so the C locale's point is the decimal
// mark; a comma is put back to a point all the same, should a host library set one.
#pragma once
#include <cstdio>
#include <string>

namespace engine {

namespace detail {
inline std::string withPoint(const char* text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}
}  // namespace detail

// As an ostream writes it by default (or with setprecision(significant)): %g.
inline std::string numberText(double v, int significant = 6) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, v);
    return detail::withPoint(buf);
}

// A fixed number of decimals: %f.
inline std::string fixedText(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return detail::withPoint(buf);
}

}  // namespace engine
