// SPDX-License-Identifier: GPL-3.0-or-later
// readRegularFile's limit at its edges: exactly the file's size, one under it, and no limit at
// all (the largest size_t, whose "one byte past" once wrapped to an empty read).
#include "engine/platform/RegularFile.h"

#include "engine/platform/FileFaults.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

TEST(RegularFile, TheLimitAtItsEdges) {
    const fs::path path = fs::temp_directory_path() / ("quorix-regular-" + std::to_string(::getpid()) + ".txt");
    const std::string text = "CQ CQ DE QUORIX\n";
    std::ofstream(path, std::ios::binary) << text;
    struct Case {
        std::size_t limit;
        bool whole;
        std::string bytes;
        bool tooLarge, more;
    } cases[] = {
        {text.size(), true, text, false, false},
        {text.size() - 1, true, "", true, false},
        {4, false, "CQ C", false, true},
        {std::numeric_limits<std::size_t>::max(), true, text, false, false},
        {std::numeric_limits<std::size_t>::max(), false, text, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << (c.whole ? " whole" : " start"));
        const engine::FileBytes r = engine::readRegularFile(path.string(), c.limit, c.whole);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.error == engine::FileError::TooLarge, c.tooLarge) << r.error.message();
        EXPECT_EQ(r.more, c.more);
    }
    fs::remove(path);
}

}  // namespace
