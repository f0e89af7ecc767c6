// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's files live, and the one-time move of preferences and settings from the data
// folder to the config folder: nothing is lost whatever was found.
#include "engine/platform/ConfigFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/platform/FileFaults.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(UserFolders, FromTheXdgVariablesOrHomeAndNeverRelative) {
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char* data;
        const char* config;
        const char* error;  // part of the message, or "" for none
    } cases[] = {
        {"home only", {{"HOME", "/home/u"}}, "/home/u/.local/share/quorix", "/home/u/.config/quorix", ""},
        {"xdg wins",
         {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d/"}, {"XDG_CONFIG_HOME", "/c"}},
         "/d/quorix",
         "/c/quorix",
         ""},
        {"empty xdg means unset",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}},
         "/h/.local/share/quorix",
         "/h/.config/quorix",
         ""},
        {"no home, both xdg", {{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}}, "/d/quorix", "/c/quorix", ""},
        {"nothing", {}, "", "", "HOME is not set"},
        {"empty home", {{"HOME", ""}}, "", "", "HOME is not set"},
        {"no home, data only", {{"XDG_DATA_HOME", "/d"}}, "/d/quorix", "", "XDG_CONFIG_HOME"},
        {"relative data", {{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}}, "", "", "relative path 'data'"},
        {"relative config",
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "./c"}},
         "/h/.local/share/quorix",
         "",
         "relative path './c'"},
        {"relative home", {{"HOME", "home"}}, "", "", "HOME is the relative path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFolders f = userFoldersFrom([&c](const char* n) -> const char* {
            const auto it = c.env.find(n);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        if (*c.error) {
            EXPECT_NE(f.error.find(c.error), std::string::npos) << f.error;
            continue;
        }
        EXPECT_EQ(f.error, "");
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.config, c.config);
    }
}

struct ConfigMoveTest : ::testing::Test {
    fs::path root, data, config;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorix-move-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root / "data";
        config = root / "config";
        fs::create_directories(data);
        fileFaultForTests = nullptr;
    }
    void TearDown() override {
        fileFaultForTests = nullptr;
        fs::remove_all(root);
    }
};

TEST_F(ConfigMoveTest, OldFilesMoveOverOnceAndNothingIsLost) {
    const std::string oldPrefs = "# quorix preferences v1\nsetAnimate=0\n";
    const std::string newPrefs = "# quorix preferences v1\nsetAnimate=1\n";
    const struct {
        const char* name;
        std::optional<std::string> old;    // at the old place
        std::optional<std::string> fresh;  // at the new place
        bool unreadable = false;           // the old one cannot be read
        std::optional<std::string> expectNew;
        std::optional<std::string> expectAside;  // old kept as preferences.ini.old
    } cases[] = {
        {"only old", oldPrefs, std::nullopt, false, oldPrefs, std::nullopt},
        {"only new", std::nullopt, newPrefs, false, newPrefs, std::nullopt},
        {"both", oldPrefs, newPrefs, false, newPrefs, oldPrefs},
        {"unreadable old", oldPrefs, std::nullopt, true, std::nullopt, oldPrefs},
        {"neither", std::nullopt, std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(config);
        fs::remove_all(data);
        fs::create_directories(data);
        if (c.old) writeFile(data / "preferences.ini", *c.old);
        if (c.fresh) {
            fs::create_directories(config);
            writeFile(config / "preferences.ini", *c.fresh);
        }
        const std::string oldPath = (data / "preferences.ini").string();
        // Root reads every file, so the refusal is injected.
        if (c.unreadable)
            fileFaultForTests = [oldPath](FileStep step, const std::string& p) {
                return step == FileStep::Open && p == oldPath ? std::make_error_code(std::errc::permission_denied)
                                                              : std::error_code{};
            };
        const std::string line = moveFileOnce(oldPath, (config / "preferences.ini").string());
        fileFaultForTests = nullptr;
        EXPECT_EQ(line.empty(), !c.old) << line;
        EXPECT_FALSE(fs::exists(data / "preferences.ini")) << "the old place is cleared";
        if (c.expectNew) EXPECT_EQ(readFile(config / "preferences.ini"), *c.expectNew);
        else EXPECT_FALSE(fs::exists(config / "preferences.ini"));
        if (c.expectAside) {
            EXPECT_EQ(readFile(data / "preferences.ini.old"), *c.expectAside);
            EXPECT_NE(line.find("preferences.ini.old"), std::string::npos) << line;
        } else {
            EXPECT_FALSE(fs::exists(data / "preferences.ini.old"));
        }
        // Once: a second start finds nothing to do.
        EXPECT_EQ(moveFileOnce(oldPath, (config / "preferences.ini").string()), "");
    }
}

TEST_F(ConfigMoveTest, BothFilesOfTheDataFolderMove) {
    writeFile(data / "preferences.ini", "p");
    writeFile(data / "settings.ini", "ad_app_key=0123456789\n");
    moveConfigFiles(data.string(), config.string());
    EXPECT_EQ(readFile(config / "preferences.ini"), "p");
    EXPECT_EQ(readFile(config / "settings.ini"), "ad_app_key=0123456789\n");
    EXPECT_TRUE(fs::is_empty(data));
}

TEST_F(ConfigMoveTest, AFailedMoveLeavesTheOldFileWhereItIs) {
    writeFile(data / "preferences.ini", "p");
    fileFaultForTests = [](FileStep step, const std::string&) {
        return step == FileStep::Write ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
    };
    const std::string line = moveFileOnce((data / "preferences.ini").string(), (config / "preferences.ini").string());
    EXPECT_NE(line.find("stays where it is"), std::string::npos) << line;
    EXPECT_EQ(readFile(data / "preferences.ini"), "p");
    EXPECT_FALSE(fs::exists(config / "preferences.ini"));
}

TEST_F(ConfigMoveTest, AnOldCopyThatCannotBeRemovedIsNotCalledMoved) {
    writeFile(data / "preferences.ini", "p");
    const std::string oldPath = (data / "preferences.ini").string();
    // Root removes files from any folder, so the refusal is injected.
    fileFaultForTests = [oldPath](FileStep step, const std::string& p) {
        return step == FileStep::Remove && p == oldPath ? std::make_error_code(std::errc::read_only_file_system)
                                                        : std::error_code{};
    };
    const std::string line = moveFileOnce(oldPath, (config / "preferences.ini").string());
    fileFaultForTests = nullptr;
    EXPECT_EQ(line.find("moved"), std::string::npos) << line;
    EXPECT_NE(line.find("could not remove the old copy"), std::string::npos) << line;
    EXPECT_EQ(readFile(config / "preferences.ini"), "p");
    EXPECT_EQ(readFile(data / "preferences.ini"), "p");
    // The next start finds both: the new place wins and the old copy is set aside.
    const std::string next = moveFileOnce(oldPath, (config / "preferences.ini").string());
    EXPECT_NE(next.find("preferences.ini.old"), std::string::npos) << next;
}

TEST_F(ConfigMoveTest, KeepingAsideNeverReplacesAnything) {
    writeFile(data / "x", "third");
    writeFile(data / "x.old", "first");
    writeFile(data / "x.old-2", "second");
    EXPECT_EQ(keepAside((data / "x").string(), "old"), (data / "x.old-3").string());
    EXPECT_EQ(readFile(data / "x.old"), "first");
    EXPECT_EQ(readFile(data / "x.old-2"), "second");
    EXPECT_EQ(readFile(data / "x.old-3"), "third");
    EXPECT_FALSE(fs::exists(data / "x"));
}

}  // namespace
