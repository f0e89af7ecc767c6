// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a typed file name.
#include "files/FileName.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorix;

namespace {

TEST(FileNameTest, NamesThatWouldLeaveTheFolderOrThatFileSystemsRefuseAreCaught) {
    using P = FileNameProblem;
    // The name is a std::string because one case holds a zero byte, which a plain pointer would
    // cut off. Reserved names count in any letter case, before an extension ("prn.log") and with a
    // blank after them ("aux "), but "com10" and "lpt" are free. At 251 bytes a name reaches 255
    // with ".txt", the usual limit of file systems; 252 makes 256.
    const struct {
        std::string name;
        P problem;
    } cases[] = {
        {"", P::None},
        {"notes", P::None},
        {"my notes 2", P::None},
        {"заметки", P::None},
        {"a.b", P::None},
        {".", P::None},
        {".hidden", P::None},
        {"CONSOLE", P::None},
        {"com10", P::None},
        {"lpt", P::None},
        {"a/b", P::Characters},
        {"/abs", P::Characters},
        {"a\\b", P::Characters},
        {std::string("a\0b", 3), P::Characters},
        {"line\nbreak", P::Characters},
        {"del\x7F", P::Characters},
        {"star*", P::Characters},
        {"pipe|", P::Characters},
        {"\"quoted\"", P::Characters},
        {"<tag>", P::Characters},
        {"drive:", P::Characters},
        {"..", P::Dots},
        {"a..b", P::Dots},
        {"...", P::Dots},
        {"CON", P::Reserved},
        {"con", P::Reserved},
        {"Nul", P::Reserved},
        {"prn.log", P::Reserved},
        {"aux ", P::Reserved},
        {"COM1", P::Reserved},
        {"lpt9", P::Reserved},
        {std::string(251, 'a'), P::None},
        {std::string(252, 'a'), P::TooLong},
        {std::string(300, 'a'), P::TooLong},
    };
    for (const auto& c : cases) {
        // Printed through the test library so that control characters and zero bytes stay readable
        // in a failure.
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(checkFileName(c.name), c.problem);
    }
}

// Where char is signed, such bytes are negative, so a plain test for values below a blank would
// wrongly take them for control characters.
TEST(FileNameTest, MultiByteCharactersNeverLookLikeForbiddenOnes) {
    // Every byte of these is 0x80 or above; a byte-wise check must not see '/' or '\' in them.
    for (const char* name : {"\xE2\x88\x95", "\xEF\xBC\x8F", "\xE5\x9C\xB0\xE5\x9B\xBE", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(checkFileName(name), FileNameProblem::None);
    }
}

TEST(FileNameTest, AListedNameIsShownOnOneLineWithNothingHidden) {
    // Control characters become visible symbols at U+2400 plus their code, so a line feed, 0x0A,
    // becomes U+240A; delete has its own, U+2421. The byte 0xFF never occurs in UTF-8 and becomes
    // the replacement character, while valid letters pass unchanged.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"two\nlines.txt", "two\u240Alines.txt"},
        {"tab\tand\rreturn.txt", "tab\u2409and\u240Dreturn.txt"},
        {"del\x7F.txt", "del\u2421.txt"},
        {"bad\xFF.txt", "bad\uFFFD.txt"},
        {"Привет.txt", "Привет.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(readableFileName(c.name), c.shown);
    }
}

}  // namespace
