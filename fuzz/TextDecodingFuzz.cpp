// SPDX-License-Identifier: GPL-3.0-or-later
// Text file decoding: whatever the bytes, the text is valid UTF-8; a file's start decodes to a
// prefix-safe text; valid UTF-8 without a mark comes out unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "files/TextDecoding.h"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string whole = decodeText(bytes, true);
    FUZZ_CHECK(fuzzcheck::validUtf8(whole));
    const std::string start = decodeText(bytes, false);
    FUZZ_CHECK(fuzzcheck::validUtf8(start));
    looksBinary(whole);
    std::size_t mark = 0;
    if (detectEncoding(bytes, mark) == TextEncoding::Utf8 && mark == 0 && fuzzcheck::validUtf8(bytes))
        FUZZ_CHECK(whole == bytes);
    return 0;
}
