// SPDX-License-Identifier: GPL-3.0-or-later
// Persistent integer preferences: survival across restarts, files that cannot be used, failed
// writes, and two instances changing different keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PreferencesTest : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorix-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "preferences.ini").string();
    }
    void TearDown() override {
        chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }
    void writeFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string readFile() { return readFile(path); }
    static std::string readFile(const std::string& at) {
        std::ifstream in(at, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        Preferences p(path);
        EXPECT_FALSE(p.hasKey("setAnimate"));
        EXPECT_EQ(p.getInt("setAnimate", 7), 7);
        EXPECT_TRUE(p.setInt("setAnimate", 1));
        EXPECT_TRUE(p.setInt("other", -42));
        EXPECT_TRUE(p.setInt("setAnimate", 0));
    }
    Preferences again(path);
    EXPECT_TRUE(again.hasKey("setAnimate"));
    EXPECT_EQ(again.getInt("setAnimate", 7), 0);
    EXPECT_EQ(again.getInt("other"), -42);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PreferencesTest, AFileThatCannotBeUsedIsKeptAsideSaidOnceAndTheRestGoesOn) {
    const struct {
        const char* name;
        std::string bytes;
        bool fifo = false;
    } cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0binary", 16)},
        {"no header", "setAnimate=1\n"},
        {"truncated value", "# quorix preferences v1\nsetAnimate=\n"},
        {"not a number", "# quorix preferences v1\nsetAnimate=yes\n"},
        {"overflow", "# quorix preferences v1\nsetAnimate=99999999999999\n"},
        {"too large", "# quorix preferences v1\n" + std::string(70 * 1024, '#')},
        {"a FIFO", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef __EMSCRIPTEN__
        if (c.fifo) continue;  // the browser's data folder holds no FIFOs
#endif
        fs::remove(path);
        fs::remove(path + ".broken");
        if (c.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else writeFile(c.bytes);
        std::vector<std::string> log;
        setLogSink([&log](const std::string& line) { log.push_back(line); });
        Preferences p(path);
        setLogSink({});
        EXPECT_FALSE(p.hasKey("setAnimate"));
        EXPECT_EQ(p.keptAside(), path + ".broken");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(path + ".broken"), std::string::npos);
        if (c.fifo) EXPECT_TRUE(fs::is_fifo(path + ".broken"));
        else EXPECT_EQ(readFile(path + ".broken"), c.bytes);
        ASSERT_TRUE(p.setInt("volume", 3));
        EXPECT_EQ(readFile(), "# quorix preferences v1\nvolume=3\n");
        EXPECT_EQ(Preferences(path).keptAside(), "");
    }
    // A second broken file does not replace the first one kept aside.
    writeFile("junk");
    EXPECT_EQ(Preferences(path).keptAside(), path + ".broken-2");
    EXPECT_EQ(readFile(path + ".broken-2"), "junk");
}

TEST_F(PreferencesTest, AnEmptyFileIsEmptyPreferences) {
    writeFile("");
    Preferences p(path);
    EXPECT_EQ(p.keptAside(), "");
    EXPECT_FALSE(p.hasKey("setAnimate"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAside) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    writeFile("# quorix preferences v1\nsetAnimate=0\n");
    chmod(path.c_str(), 0);
    Preferences p(path);
    EXPECT_FALSE(p.hasKey("setAnimate"));
    EXPECT_EQ(p.keptAside(), path + ".broken");
}

TEST_F(PreferencesTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    writeFile("# quorix preferences v1\nsetAnimate=1\n");
    Preferences p(path);
    fileFaultForTests = [](FileStep step, const std::string&) {
        return step == FileStep::Write ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
    };
    EXPECT_FALSE(p.setInt("setAnimate", 0));
    fileFaultForTests = nullptr;
    EXPECT_EQ(p.getInt("setAnimate"), 0);  // kept in memory
    EXPECT_EQ(readFile(), "# quorix preferences v1\nsetAnimate=1\n");
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "preferences.ini");
}

TEST_F(PreferencesTest, CreatesMissingFolders) {
    const std::string nested = (dir / "a" / "b" / "prefs.ini").string();
    Preferences p(nested);
    EXPECT_TRUE(p.setInt("k", 5));
    EXPECT_EQ(Preferences(nested).getInt("k"), 5);
}

TEST_F(PreferencesTest, RealsComeBackBitForBitBesideIntegers) {
    const float values[] = {0.7f, 1.0f, 0.1f, 1.25f, 0.5f, 3.4028235e38f, 1e-45f, -2.75f, 1.558244f};
    {
        Preferences p(path);
        ASSERT_TRUE(p.setInt("setAnimate", 0));
        for (std::size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(p.setFloat("r" + std::to_string(i), values[i]));
        EXPECT_FALSE(p.setFloat("bad", std::numeric_limits<float>::quiet_NaN()));
    }
    Preferences p(path);
    EXPECT_EQ(p.getInt("setAnimate", 1), 0);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        const float back = p.getFloat("r" + std::to_string(i));
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << back;
    }
    EXPECT_FALSE(p.hasKey("bad"));
    EXPECT_EQ(p.getFloat("setAnimate", 5), 0.0f);
    EXPECT_EQ(readFile().rfind("# quorix preferences v2\n", 0), 0u);
}

TEST_F(PreferencesTest, FilesOfTheFirstFormatStillReadAndIntegersAloneKeepIt) {
    writeFile("# quorix preferences v1\nsetAnimate=0\n");
    Preferences p(path);
    EXPECT_EQ(p.getInt("setAnimate", 1), 0);
    ASSERT_TRUE(p.setInt("lesson", 7));
    EXPECT_EQ(readFile(), "# quorix preferences v1\nlesson=7\nsetAnimate=0\n");
    // A real in a file of the first format is not something that release wrote: the file is corrupt.
    writeFile("# quorix preferences v1\nvolume=real:0.5\n");
    EXPECT_FALSE(Preferences(path).hasKey("volume"));
    writeFile("# quorix preferences v2\nvolume=real:0.5x\n");
    EXPECT_FALSE(Preferences(path).hasKey("volume"));
}

TEST_F(PreferencesTest, AnInstanceSavesItsChangeWithoutUndoingAnothersChanges) {
    Preferences first(path), second(path);  // two windows, each with the file as it was at its start
    ASSERT_TRUE(first.setInt("volume", 3));
    ASSERT_TRUE(second.setFloat("wordK", 1.5f));
    ASSERT_TRUE(first.deleteKey("absent"));
    ASSERT_TRUE(second.setInt("lesson", 9));
    ASSERT_TRUE(first.setInt("koch", 1));
    Preferences after(path);
    EXPECT_EQ(after.getInt("volume"), 3) << "the second instance wrote back its old copy";
    EXPECT_EQ(after.getFloat("wordK"), 1.5f);
    EXPECT_EQ(after.getInt("lesson"), 9) << "the first instance wrote back its old copy";
    EXPECT_EQ(after.getInt("koch"), 1);
    ASSERT_TRUE(second.setInt("koch", 0));
    ASSERT_TRUE(second.deleteKey("koch"));
    EXPECT_FALSE(Preferences(path).hasKey("koch"));
    EXPECT_EQ(Preferences(path).getInt("volume"), 3);
}

TEST_F(PreferencesTest, TwoProcessesChangingDifferentKeysAtOnceLoseNone) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes in the browser; one tab owns the data there";
#endif
    constexpr int kChanges = 150;
    Preferences(path).setInt("start", 1);
    // Each process changes its own keys as fast as it can, while the other does the same.
    const auto changer = [this](char who) {
        Preferences prefs(path);
        for (int i = 0; i < kChanges; ++i)
            if (!prefs.setInt(std::string(1, who) + std::to_string(i), i)) return 1;
        return 0;
    };
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (char who : {'a', 'b'}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char go = 0;
            close(ready[1]);
            // Both start together, when the parent closes the pipe.
            while (read(ready[0], &go, 1) > 0) {
            }
            _exit(changer(who));
        }
        children.push_back(pid);
    }
    close(ready[0]);
    close(ready[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Preferences after(path);
    EXPECT_EQ(after.getInt("start"), 1);
    int lost = 0;
    for (char who : {'a', 'b'})
        for (int i = 0; i < kChanges; ++i) lost += after.getInt(std::string(1, who) + std::to_string(i), -1) != i;
    EXPECT_EQ(lost, 0) << "changes one process wrote over the other's";
}

}  // namespace
