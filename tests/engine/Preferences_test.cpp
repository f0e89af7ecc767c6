// Persistent integer preferences: survival across restarts, corrupt and unreadable files, failed
// writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <limits>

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

}  // namespace
