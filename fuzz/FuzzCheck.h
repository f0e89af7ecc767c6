// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target checks besides not crashing: a property that fails loudly.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Utf8.h"

#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace fuzzcheck {

inline bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        bool ok = true;
        engine::utf8::decode(s, i, &ok);
        if (!ok) return false;
    }
    return true;
}

inline std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) engine::utf8::decode(s, i);
    return n;
}

}  // namespace fuzzcheck
