// The preferences file: a text the reader accepts writes back to a text that reads as the same
// values, and writing is a fixed point; values built from any bytes survive the round trip.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "engine/platform/Preferences.h"

using engine::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> read;
    if (Preferences::parse(text, read)) {
        const std::string written = Preferences::serialize(read);
        std::map<std::string, int> again;
        FUZZ_CHECK(Preferences::parse(written, again));
        FUZZ_CHECK(again == read);
        FUZZ_CHECK(Preferences::serialize(again) == written);
    }
    // The same bytes as keys and values: each key up to a 0 byte, then four bytes of value.
    std::map<std::string, int> built;
    for (std::size_t i = 0; i < size;) {
        std::string key;
        while (i < size && data[i] != 0) key += static_cast<char>(data[i++]);
        ++i;
        int value = 0;
        if (i + 4 <= size) std::memcpy(&value, data + i, 4);
        i += 4;
        if (Preferences::validKey(key)) built[key] = value;
    }
    std::map<std::string, int> back;
    FUZZ_CHECK(Preferences::parse(Preferences::serialize(built), back));
    FUZZ_CHECK(back == built);
    return 0;
}
