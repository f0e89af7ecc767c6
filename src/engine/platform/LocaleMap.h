// SPDX-License-Identifier: GPL-3.0-or-later
// Maps locale names (BCP 47 or POSIX: "ru", "ru_RU.UTF-8", "zh-Hant-TW", "zh_CN") to the platform's
// language numbers: ru 30, uk 38, de 15, it 21, es 34, fr 14, zh-Hans or zh-CN/SG 40,
// zh-Hant or zh-TW/HK/MO 41, zh alone 6, ja 22, pl 27, be 3, bg 4, en 10, anything else 42.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLanguageUnknown = 42;
inline constexpr int kLanguageEnglish = 10;

int languageNumberForLocale(std::string_view locale);

// The locale that a Linux desktop's environment selects: the first entry of LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" mean English. getenv is passed in for tests.
std::string localeFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
