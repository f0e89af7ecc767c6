// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 stepping for layout and editing: text is UTF-8 in std::string and a character is one code
// point. Invalid bytes decode as U+FFFD one byte at a time, so a scan always moves forward.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at i and moves i past it; *ok (when given) tells whether the bytes were
// valid. Overlong forms, surrogates and values above U+10FFFF are invalid.
inline char32_t decode(std::string_view s, std::size_t& i, bool* ok = nullptr) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto invalid = [&] {
        ++i;
        if (ok) *ok = false;
        return kReplacement;
    };
    if (ok) *ok = true;
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return invalid();
    }
    if (i + len > s.size()) return invalid();
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return invalid();
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid();
    i += len;
    return cp;
}

inline void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// True when s is valid UTF-8 throughout.
inline bool valid(std::string_view s) {
    bool ok = true;
    for (std::size_t i = 0; i < s.size() && ok;) decode(s, i, &ok);
    return ok;
}

// The text with every invalid byte replaced by U+FFFD.
inline std::string sanitize(std::string_view s) {
    if (valid(s)) return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) append(out, decode(s, i));
    return out;
}

inline std::size_t count(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        decode(s, i);
        ++n;
    }
    return n;
}

// Boundaries in valid UTF-8: the start of the next / previous code point.
inline std::size_t next(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    decode(s, i);
    return i;
}
inline std::size_t prev(std::string_view s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Byte length of the first n code points of s (all of s when it has fewer).
inline std::size_t prefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (n > 0 && i < s.size()) {
        decode(s, i);
        --n;
    }
    return i;
}

}  // namespace engine::utf8
