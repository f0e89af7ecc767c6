// SPDX-License-Identifier: GPL-3.0-or-later
// The typed file name check: a name it accepts, with its extension, names a file inside the text
// folder itself; a listed name's shown form is one line of valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "files/FileName.h"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string shown = readableFileName(name);
    FUZZ_CHECK(fuzzcheck::validUtf8(shown));
    for (const char c : shown) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (checkFileName(name) != FileNameProblem::None) return 0;
    const std::filesystem::path folder = "/data/quorix";
    const std::filesystem::path file = (folder / (name + ".txt")).lexically_normal();
    FUZZ_CHECK(file.parent_path() == folder);
    FUZZ_CHECK(file.filename().string() == name + ".txt");
    FUZZ_CHECK(name.size() + 4 <= kMaxFileNameBytes);
    return 0;
}
