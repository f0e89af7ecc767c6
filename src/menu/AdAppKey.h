// SPDX-License-Identifier: GPL-3.0-or-later
// The advertising app key: a setting of the operator's advertising account, never part of the
// program. The environment variable QUORIX_AD_APP_KEY wins over the settings file in the config
// folder (settings.ini, a line "ad_app_key=<key>"). A key is 9 lowercase hexadecimal characters;
// anything else is reported in the log and ignored, and so is the lack of a key. The key never
// appears in a log in full.
#pragma once
#include <string>
#include <string_view>

namespace quorix {

inline constexpr const char* kAdAppKeyVariable = "QUORIX_AD_APP_KEY";
inline constexpr const char* kAdAppKeySetting = "ad_app_key";

bool isValidAdAppKey(std::string_view key);
// The key as a log may show it: its first two characters, the rest as '*'.
std::string maskedAdAppKey(std::string_view key);
std::string adSettingsPath(const std::string& configFolder);
// The configured key, or "" (with a log line saying where to set one, once per run).
std::string readAdAppKey(const std::string& configFolder);
// Tests: forget which hints were logged, so that each case sees its own.
void forgetAdAppKeyHints();

}  // namespace quorix
