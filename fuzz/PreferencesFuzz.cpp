// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: a text the reader accepts writes back to a text that reads as the same
// values, and writing is a fixed point; integers and reals built from any bytes survive the
// round trip, the reals bit for bit.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "engine/platform/Preferences.h"

using engine::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> ints;
    std::map<std::string, float> reals;
    if (Preferences::parse(text, ints, reals)) {
        const std::string written = Preferences::serialize(ints, reals);
        std::map<std::string, int> intsAgain;
        std::map<std::string, float> realsAgain;
        FUZZ_CHECK(Preferences::parse(written, intsAgain, realsAgain));
        FUZZ_CHECK(intsAgain == ints);
        FUZZ_CHECK(realsAgain == reals);
        FUZZ_CHECK(Preferences::serialize(intsAgain, realsAgain) == written);
    }
    // The same bytes as keys and values: each key up to a 0 byte, then four bytes of value, an
    // integer or (for keys of odd length) a finite float.
    std::map<std::string, int> built;
    std::map<std::string, float> builtReals;
    for (std::size_t i = 0; i < size;) {
        std::string key;
        while (i < size && data[i] != 0) key += static_cast<char>(data[i++]);
        ++i;
        int value = 0;
        if (i + 4 <= size) std::memcpy(&value, data + i, 4);
        i += 4;
        if (!Preferences::validKey(key) || built.count(key) || builtReals.count(key)) continue;
        float real = 0;
        std::memcpy(&real, &value, 4);
        if (key.size() % 2 == 1 && std::isfinite(real)) builtReals[key] = real;
        else built[key] = value;
    }
    std::map<std::string, int> back;
    std::map<std::string, float> backReals;
    FUZZ_CHECK(Preferences::parse(Preferences::serialize(built, builtReals), back, backReals));
    FUZZ_CHECK(back == built);
    // Bit for bit, so that -0 and 0 are told apart.
    FUZZ_CHECK(backReals.size() == builtReals.size());
    for (const auto& [k, v] : builtReals) FUZZ_CHECK(std::memcmp(&backReals[k], &v, 4) == 0);
    return 0;
}
