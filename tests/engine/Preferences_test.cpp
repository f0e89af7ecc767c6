// Persistent integer preferences: survival across restarts, corrupt and unreadable files, failed
// writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
    std::string readFile() {
        std::ifstream in(path, std::ios::binary);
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
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PreferencesTest, CorruptFileReadsAsEmptyAndIsReplacedWholeOnTheNextWrite) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n\0\0binary"},
        {"no header", "setAnimate=1\n"},
        {"truncated value", "# quorix preferences v1\nsetAnimate=\n"},
        {"not a number", "# quorix preferences v1\nsetAnimate=yes\n"},
        {"overflow", "# quorix preferences v1\nsetAnimate=99999999999999\n"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        Preferences p(path);
        EXPECT_FALSE(p.hasKey("setAnimate"));
        ASSERT_TRUE(p.setInt("volume", 3));
        Preferences again(path);
        EXPECT_FALSE(again.hasKey("setAnimate"));
        EXPECT_EQ(again.getInt("volume"), 3);
        EXPECT_EQ(readFile(), "# quorix preferences v1\nvolume=3\n");
    }
}

TEST_F(PreferencesTest, UnreadableFileReadsAsEmpty) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    writeFile("# quorix preferences v1\nsetAnimate=0\n");
    chmod(path.c_str(), 0);
    Preferences p(path);
    EXPECT_FALSE(p.hasKey("setAnimate"));
}

TEST_F(PreferencesTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    writeFile("# quorix preferences v1\nsetAnimate=1\n");
    Preferences p(path);
    // A directory where the temporary file would go makes the write fail even for root.
    fs::create_directory(path + ".tmp");
    EXPECT_FALSE(p.setInt("setAnimate", 0));
    EXPECT_EQ(p.getInt("setAnimate"), 0);  // kept in memory
    EXPECT_EQ(readFile(), "# quorix preferences v1\nsetAnimate=1\n");
}

TEST_F(PreferencesTest, CreatesMissingFolders) {
    const std::string nested = (dir / "a" / "b" / "prefs.ini").string();
    Preferences p(nested);
    EXPECT_TRUE(p.setInt("k", 5));
    EXPECT_EQ(Preferences(nested).getInt("k"), 5);
}

}  // namespace
