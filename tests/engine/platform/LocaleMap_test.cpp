// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's language numbers from locale names and from a Linux environment.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/LocaleMap.h"

using namespace engine;

TEST(LocaleMapTest, LocaleNamesMapToLanguageNumbers) {
    const struct {
        const char* locale;
        int number;
    } cases[] = {
        {"ru", 30},         {"ru_RU.UTF-8", 30}, {"uk_UA", 38},       {"de-DE", 15}, {"it", 21},
        {"es_MX", 34},      {"fr_CA.utf8", 14},  {"zh-Hans", 40},     {"zh_CN", 40}, {"zh-SG", 40},
        {"zh-Hant", 41},    {"zh_TW", 41},       {"zh-HK", 41},       {"zh_MO", 41}, {"zh-Hant-CN", 41},
        {"zh-Hans-HK", 40}, {"zh", 6},           {"ja_JP.UTF-8", 22}, {"pl", 27},    {"be_BY", 3},
        {"bg", 4},          {"en_US.UTF-8", 10}, {"en", 10},          {"C", 10},     {"POSIX", 10},
        {"C.UTF-8", 10},    {"pt_BR", 42},       {"ko", 42},          {"", 42},      {"sr@latin", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(languageNumberForLocale(c.locale), c.number);
    }
}

TEST(LocaleMapTest, EnvironmentFollowsTheUsualOrder) {
    const struct {
        const char* name;
        std::map<std::string, std::string> env;
        const char* locale;
    } cases[] = {
        {"LANGUAGE first entry wins", {{"LANGUAGE", "uk:ru"}, {"LANG", "de_DE.UTF-8"}}, "uk"},
        {"LC_ALL over LANG", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "ja_JP.UTF-8"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "pl_PL"}, {"LANG", "de_DE"}}, "pl_PL"},
        {"empty LANGUAGE ignored", {{"LANGUAGE", ""}, {"LANG", "bg_BG"}}, "bg_BG"},
        {"nothing set", {}, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto get = [&](const char* k) -> const char* {
            const auto it = c.env.find(k);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(localeFromEnvironment(get), c.locale);
    }
}
