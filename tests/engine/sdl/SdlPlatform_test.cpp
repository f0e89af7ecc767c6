// SPDX-License-Identifier: GPL-3.0-or-later
// Platform services on the desktop: the language from the locale variables, the folders,
// the OS description and pause notifications.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/sdl/SdlPlatform.h"

using engine::SdlPlatform;

namespace {

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Saves the variables the platform reads and puts them back afterwards.
class SdlPlatformTest : public ::testing::Test {
protected:
    static constexpr std::array<const char*, 7> kVars{"LANGUAGE",      "LC_ALL",          "LC_MESSAGES", "LANG",
                                                      "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"};
    SdlPlatformTest() {
        for (const char* v : kVars) {
            const char* value = std::getenv(v);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    }
    ~SdlPlatformTest() override {
        for (std::size_t i = 0; i < kVars.size(); ++i) {
            if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
            else unsetenv(kVars[i]);
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SdlPlatformTest, LanguageFollowsTheLocaleVariablesInTheirUsualOrder) {
    struct Case {
        const char* name;
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    const Case cases[] = {
        {"LANGUAGE first, its first entry", "uk:ru", "de_DE.UTF-8", nullptr, "fr_FR.UTF-8", 38},
        {"LC_ALL before LANG", nullptr, "de_DE.UTF-8", nullptr, "fr_FR.UTF-8", 15},
        {"LC_MESSAGES before LANG", nullptr, nullptr, "pl_PL.UTF-8", "fr_FR.UTF-8", 27},
        {"LANG alone", nullptr, nullptr, nullptr, "ja_JP.UTF-8", 22},
        {"empty variables are skipped", "", "", nullptr, "ru_RU.UTF-8", 30},
        {"C means English", nullptr, nullptr, nullptr, "C", 10},
        {"POSIX means English", nullptr, "POSIX", nullptr, "ru_RU.UTF-8", 10},
        {"Taiwan is traditional Chinese", nullptr, nullptr, nullptr, "zh_TW.UTF-8", 41},
        {"mainland is simplified Chinese", nullptr, nullptr, nullptr, "zh_CN.UTF-8", 40},
        {"Belarusian", nullptr, nullptr, nullptr, "be_BY.UTF-8", 3},
        {"an unlisted language", nullptr, nullptr, nullptr, "nl_NL.UTF-8", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<const char*, const char*> vars[] = {
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        for (const auto& [name, value] : vars) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        EXPECT_EQ(SdlPlatform().languageNumber(), c.expected);
    }
}

TEST_F(SdlPlatformTest, AnOverrideBeatsTheEnvironment) {
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SdlPlatform(22).languageNumber(), 22);
    EXPECT_EQ(SdlPlatform(-1).languageNumber(), 30);
}

TEST_F(SdlPlatformTest, FoldersFollowTheXdgVariablesAndOldPreferencesMoveOver) {
    sdltest::ScratchFolder xdg("xdg");
    setenv("XDG_DATA_HOME", (xdg.path() + "/data/").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (xdg.path() + "/config").c_str(), 1);
    std::filesystem::create_directories(xdg.path() + "/data/quorix");
    const std::string prefs = "# quorix preferences v1\nsetAnimate=0\n";
    writeFile(xdg.path() + "/data/quorix/preferences.ini", prefs);
    const SdlPlatform platform;
    EXPECT_EQ(platform.folderError(), "");
    EXPECT_EQ(platform.dataFolder(), xdg.path() + "/data/quorix");
    EXPECT_EQ(platform.configFolder(), xdg.path() + "/config/quorix");
    EXPECT_EQ(readFile(xdg.path() + "/config/quorix/preferences.ini"), prefs);
    EXPECT_FALSE(std::filesystem::exists(xdg.path() + "/data/quorix/preferences.ini"));
}

TEST_F(SdlPlatformTest, WithoutAHomeTheFoldersAreAnErrorNotTheCurrentFolder) {
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    const SdlPlatform platform;
    EXPECT_NE(platform.folderError().find("HOME is not set"), std::string::npos);
}

TEST_F(SdlPlatformTest, DescribesTheSystemFromUname) {
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(SdlPlatform().osDescription(), std::string("Linux ") + u.release + " " + u.machine);
}

TEST_F(SdlPlatformTest, PauseIsReportedOnlyWhenItChanges) {
    SdlPlatform platform;
    std::vector<bool> seen;
    platform.onPause = [&](bool paused) { seen.push_back(paused); };
    for (bool paused : {true, true, false, false, true}) platform.notifyPaused(paused);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(SdlPlatformTest, QuitAndNeverSleepAreRemembered) {
    SdlPlatform platform;
    EXPECT_FALSE(platform.quitRequested());
    platform.setNeverSleep(true);  // without video this only records the wish
    EXPECT_TRUE(platform.neverSleep());
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
