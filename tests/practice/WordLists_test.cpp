// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a word list from its file, as the desktop program and the web app do: the list whole,
// and a clear no (naming the file) for one that is missing, not a regular file or far too large,
// without blocking on a FIFO.
#include "practice/WordLists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quorix::practice;

namespace {

TEST(WordListFile, ReadsTheListOrSaysWhyNot) {
    const fs::path dir = fs::temp_directory_path() / ("quorix-words-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "de.txt", std::ios::binary) << "HAUS\nBAUM\n";
    std::ofstream(dir / "fr.txt", std::ios::binary) << std::string(5 * 1024 * 1024, 'A');
    fs::create_directory(dir / "es.txt");
    std::vector<std::string> refused = {"en", "fr", "es"};
#ifndef __EMSCRIPTEN__  // the browser's folders hold no FIFOs
    ASSERT_EQ(::mkfifo((dir / "it.txt").c_str(), 0600), 0);
    refused.push_back("it");
#endif

    std::string text, error;
    ASSERT_TRUE(readWordListFile(dir.string(), "de", text, error)) << error;
    EXPECT_EQ(text, "HAUS\nBAUM\n");
    for (const std::string& lang : refused) {
        SCOPED_TRACE(lang);
        text.clear();
        error.clear();
        EXPECT_FALSE(readWordListFile(dir.string(), lang, text, error));
        EXPECT_TRUE(text.empty());
        EXPECT_NE(error.find((dir / (lang + ".txt")).string()), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

}  // namespace
