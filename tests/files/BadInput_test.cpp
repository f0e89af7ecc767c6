// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input at the file manager: typed names that would leave the folder or that file systems
// refuse, files that are not plain UTF-8 text or are too large, special files, and failing
// storage. In every row nothing already on disk is lost and the screen stays usable.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

#include "FilesFixture.h"

namespace filestest {
namespace {

using BadInputTest = FilesFixture;

std::string repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

TEST_F(BadInputTest, RefusedNamesWriteNothingAndKeepTheScreenAndTheText) {
    const struct {
        std::string name;
        FileManagerTexts::Id message;
    } cases[] = {
        {"a/b", FileManagerTexts::NameCharacters},
        {"../evil", FileManagerTexts::NameCharacters},
        {"..\\evil", FileManagerTexts::NameCharacters},
        {"a\\b", FileManagerTexts::NameCharacters},
        {"/etc/passwd", FileManagerTexts::NameCharacters},
        {std::string("a\0b", 3), FileManagerTexts::NameCharacters},
        {"bell\x07", FileManagerTexts::NameCharacters},
        {"tab\there", FileManagerTexts::NameCharacters},
        {"what?", FileManagerTexts::NameCharacters},
        {"a:b", FileManagerTexts::NameCharacters},
        {"..", FileManagerTexts::NameDots},
        {"a..b", FileManagerTexts::NameDots},
        {std::string(300, 'x'), FileManagerTexts::NameTooLong},
        {std::string(252, 'x'), FileManagerTexts::NameTooLong},
        // 126 two-byte letters: 252 bytes, with ".txt" one over the limit.
        {repeat("ж", 126), FileManagerTexts::NameTooLong},
        {"CON", FileManagerTexts::NameReserved},
        {"nul", FileManagerTexts::NameReserved},
        {"com1", FileManagerTexts::NameReserved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        put("keep.txt", "old");
        FileManager& m = openScreen(true, "pending text");
        typeName(c.name);
        press(button("Save"));
        EXPECT_FALSE(onKeyScreen());
        EXPECT_TRUE(messageSays(c.message)) << message();
        EXPECT_TRUE(shown(m.saveObj));
        EXPECT_FALSE(shown(m.overObj));
        EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"keep.txt"});
        EXPECT_EQ(contentOf("keep.txt"), "old");
        EXPECT_FALSE(fs::exists(fs::path(host.dataFolder()) / "evil.txt"));
        EXPECT_TRUE(VarsINI::setSave);
        EXPECT_EQ(VarsINI::file, "pending text");
        // Editing the name clears the refusal, and a good name then saves.
        typeName("fine");
        EXPECT_FALSE(messageShown());
        press(button("Save"));
        EXPECT_TRUE(onKeyScreen());
        EXPECT_EQ(contentOf("fine.txt"), "pending text");
        fs::remove(folder() / "fine.txt");
    }
}

TEST_F(BadInputTest, NamesAtTheEdgeOfTheRulesAreAccepted) {
    std::string longest(251, 'x');  // 255 bytes with ".txt"
    for (const std::string& name : {longest, repeat("ж", 125), std::string("."), std::string("CONSOLE"),
                                    std::string("com10"), std::string("  spaced  "), std::string("日本語")}) {
        SCOPED_TRACE(name);
        openScreen(true, "t");
        typeName(name);
        press(button("Save"));
        EXPECT_TRUE(onKeyScreen()) << message();
        EXPECT_TRUE(fs::is_regular_file(folder() / (name + ".txt")));
    }
}

TEST_F(BadInputTest, FilesOpenAsTheirEncodingSaysOrGetAMessage) {
    using namespace std::string_literals;
    const std::string big(10u * 1024 * 1024, 'E');
    const struct {
        const char* what;
        std::string bytes;
        std::string text;                               // the text handed over, when the file opens
        std::optional<FileManagerTexts::Id> message{};  // else the message shown
    } cases[] = {
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF"
         "CQ \xD0\x96"s,
         "CQ Ж"},
        {"UTF-16 LE",
         "\xFF\xFE"
         "C\0Q\0 \0\x16\x04"s,
         "CQ Ж"},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0C\0Q\0 \x04\x16"s,
         "CQ Ж"},
        {"UTF-16 LE, a pair",
         "\xFF\xFE"
         "\x3D\xD8\x00\xDE"s,
         "\xF0\x9F\x98\x80"},
        {"UTF-32 LE",
         "\xFF\xFE\0\0"
         "C\0\0\0\x16\x04\0\0"s,
         "CЖ"},
        {"UTF-32 BE",
         "\0\0\xFE\xFF"
         "\0\0\0C\0\0\x04\x16"s,
         "CЖ"},
        {"no mark, UTF-8", "CQ\nDE\r\n"s, "CQ\nDE\r\n"},
        {"invalid UTF-8", "CQ \xC3\x28 DE \xFF K"s, "CQ \xEF\xBF\xBD( DE \xEF\xBF\xBD K"},
        {"binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\0\0\x01\0\x08\x06\0\0\0\x5C\x72\xA8\x66"s, "",
         FileManagerTexts::Binary},
        {"UTF-16 without a mark", "C\0Q\0 \0D\0E\0"s, "", FileManagerTexts::Binary},
        {"size 0", ""s, ""},
        {"10 MiB", big, "", FileManagerTexts::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("x.txt", c.bytes);
        FileManager& m = openScreen(false, "earlier");
        ASSERT_EQ(listedNames(), std::vector<std::string>{"x.txt"});
        if (c.message) {
            EXPECT_EQ(entry(0).FileText->text(), english(*c.message));
            EXPECT_EQ(entry(0).FileText->color(), entry(0).problemColor);
        }
        press(*m.instanceObjs[0]);
        if (!c.message) {
            EXPECT_TRUE(onKeyScreen());
            EXPECT_EQ(VarsINI::file, c.text);
        } else {
            EXPECT_FALSE(onKeyScreen());
            EXPECT_TRUE(messageSays(*c.message)) << message();
            EXPECT_EQ(VarsINI::file, "earlier");
            press(m.BtCc);
            EXPECT_TRUE(onKeyScreen());
        }
        EXPECT_EQ(contentOf("x.txt"), c.bytes);
    }
}

TEST_F(BadInputTest, SpecialFilesNamedLikeTextsAreListedWithAMessageAndNeverOpened) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's data folder holds no FIFOs or devices";
#endif
    makeFolder();
    ASSERT_EQ(::mkfifo((folder() / "x.txt").c_str(), 0644), 0);
    fs::create_directories(folder() / "dir.txt");
    fs::create_symlink("/dev/zero", folder() / "zero.txt");
    fs::create_symlink(folder() / "missing", folder() / "dangling.txt");
    put("real.txt", "real");
    // Opening the FIFO for reading would wait for a writer for ever; reaching the asserts at all
    // shows it was left alone.
    FileManager& m = openScreen(false, "earlier");
    std::vector<std::string> names = listedNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"real.txt", "x.txt", "zero.txt"}))
        << "a folder and a link that leads nowhere are left out; the other files are listed";
    const std::vector<std::string> listed = listedNames();
    for (const char* name : {"x.txt", "zero.txt"}) {
        SCOPED_TRACE(name);
        const auto at = static_cast<std::size_t>(std::find(listed.begin(), listed.end(), name) - listed.begin());
        ASSERT_LT(at, listed.size());
        EXPECT_NE(entry(at).FileText->text().find(english(FileManagerTexts::WhyNotRegular)), std::string::npos)
            << entry(at).FileText->text();
        press(*m.instanceObjs[at]);
        EXPECT_FALSE(onKeyScreen());
        EXPECT_TRUE(messageSays(FileManagerTexts::ReadFailed)) << message();
        EXPECT_NE(message().find(english(FileManagerTexts::WhyNotRegular)), std::string::npos) << message();
        EXPECT_EQ(VarsINI::file, "earlier");
    }
}

TEST_F(BadInputTest, ATextFolderThatIsALinkLeadingNowhereSaysSo) {
    fs::create_directories(folder().parent_path());
    fs::create_symlink(folder().parent_path() / "gone", folder());
    openScreen(false);
    EXPECT_TRUE(messageSays(FileManagerTexts::FolderFailed)) << message();
    EXPECT_NE(message().find(english(FileManagerTexts::WhyDanglingLink)), std::string::npos) << message();
    EXPECT_EQ(message().find("File exists"), std::string::npos) << message();
    EXPECT_TRUE(fs::is_symlink(folder())) << "the link is left as it is";
}

TEST_F(BadInputTest, SavingOverAFolderOrAFifoIsRefusedWithAMessage) {
    makeFolder();
    fs::create_directories(folder() / "dir.txt");
    ASSERT_EQ(::mkfifo((folder() / "pipe.txt").c_str(), 0644), 0);
    for (const char* name : {"dir", "pipe"}) {
        SCOPED_TRACE(name);
        FileManager& m = openScreen(true, "text");
        typeName(name);
        press(button("Save"));
        EXPECT_FALSE(onKeyScreen());
        EXPECT_FALSE(shown(m.overObj));
        EXPECT_TRUE(messageSays(FileManagerTexts::NameTaken)) << message();
        EXPECT_TRUE(shown(m.saveObj));
    }
    EXPECT_TRUE(fs::is_directory(folder() / "dir.txt"));
    EXPECT_TRUE(fs::is_fifo(folder() / "pipe.txt"));
}

TEST_F(BadInputTest, AnUnreadableFileSaysSoInItsEntryAndWhenChosen) {
    if (runningAsRoot()) GTEST_SKIP() << "root reads every file";
    put("locked.txt", "secret");
    fs::permissions(folder() / "locked.txt", fs::perms::none);
    FileManager& m = openScreen(false, "earlier");
    EXPECT_TRUE(entry(0).FileText->text().starts_with(english(FileManagerTexts::ReadFailed)));
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::ReadFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyDenied)), std::string::npos);
    EXPECT_EQ(VarsINI::file, "earlier");
}

TEST_F(BadInputTest, AReadFailureSaysSoInItsEntryAndWhenChosen) {
    // The same path as an unreadable file, for runs as root: the system's refusal is injected.
    put("locked.txt", "secret");
    engine::fileFaultForTests = [](engine::FileStep step, const std::string& path) {
        return step == engine::FileStep::Read && path.ends_with("locked.txt")
                   ? std::make_error_code(std::errc::permission_denied)
                   : std::error_code{};
    };
    FileManager& m = openScreen(false, "earlier");
    EXPECT_TRUE(entry(0).FileText->text().starts_with(english(FileManagerTexts::ReadFailed)));
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::ReadFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyDenied)), std::string::npos);
    EXPECT_EQ(VarsINI::file, "earlier");
}

TEST_F(BadInputTest, AReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    if (runningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    put("x.txt", "old");
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    FileManager& m = openScreen(true, "new");
    typeName("x");
    press(button("Save"));
    press(button("Overwrite"));
    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::SaveFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyDenied)), std::string::npos);
    EXPECT_TRUE(shown(m.saveObj));
    EXPECT_EQ(contentOf("x.txt"), "old");
}

// Storage failures at each step of a save, injected: the message names the cause, the old file
// and the pending text survive, nothing is left behind, and the same save works once the cause
// is gone.
TEST_F(BadInputTest, AFailedSaveLosesNothingAndCanBeRetried) {
    using Step = engine::FileStep;
    const struct {
        Step step;
        std::errc error;
        FileManagerTexts::Id reason;
    } cases[] = {
        {Step::Write, std::errc::no_space_on_device, FileManagerTexts::WhyFull},
        {Step::Sync, std::errc::io_error, FileManagerTexts::WhyOther},
        {Step::Rename, std::errc::read_only_file_system, FileManagerTexts::WhyDenied},
        {Step::Create, std::errc::permission_denied, FileManagerTexts::WhyDenied},
        {Step::Rename, std::errc::invalid_argument, FileManagerTexts::WhyName},
    };
    const std::string text(300 * 1024, 'K');  // several write chunks
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        put("x.txt", "old");
        engine::fileFaultForTests = [&c](Step step, const std::string&) {
            return step == c.step ? std::make_error_code(c.error) : std::error_code{};
        };
        FileManager& m = openScreen(true, text);
        typeName("x");
        press(button("Save"));
        press(button("Overwrite"));
        EXPECT_FALSE(onKeyScreen());
        EXPECT_TRUE(messageSays(FileManagerTexts::SaveFailed)) << message();
        EXPECT_NE(message().find(english(c.reason).substr(0, 20)), std::string::npos) << message();
        EXPECT_TRUE(shown(m.saveObj));
        EXPECT_EQ(contentOf("x.txt"), "old");
        EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"x.txt"});
        EXPECT_EQ(VarsINI::file, text);
        EXPECT_TRUE(VarsINI::setSave);

        engine::fileFaultForTests = nullptr;
        press(button("Save"));
        press(button("Overwrite"));
        EXPECT_TRUE(onKeyScreen());
        EXPECT_EQ(contentOf("x.txt"), text);
    }
}

TEST_F(BadInputTest, AFileSizeLimitHitMidWriteLeavesTheOldFileWhole) {
    // A real short write from the kernel: the process may not grow a file past 64 KiB.
    put("x.txt", "old");
    FileManager& m = openScreen(true, std::string(1024 * 1024, 'Q'));
    typeName("x");
    press(button("Save"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    press(button("Overwrite"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::SaveFailed)) << message();
    EXPECT_TRUE(shown(m.saveObj));
    EXPECT_EQ(contentOf("x.txt"), "old");
    EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"x.txt"});
}

}  // namespace
}  // namespace filestest
