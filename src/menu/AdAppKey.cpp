// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the advertising app key from the environment or the settings file, and the form of it
// that may appear in a log.
#include "menu/AdAppKey.h"

#include <cstdlib>
#include <algorithm>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace quorix {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The value of the key's line in the settings file, if the file has one.
std::optional<std::string> fromSettingsFile(const std::string& path) {
    const engine::FileBytes file = engine::readRegularFile(path, engine::kSettingsFileLimit);
    if (file.error) {
        if (file.error != std::errc::no_such_file_or_directory)
            engine::logLine("advertising: cannot read " + path + ": " + file.error.message());
        return std::nullopt;
    }
    const std::string& text = file.bytes;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view l = trim(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (l.empty() || l.front() == '#') continue;
        const auto eq = l.find('=');
        if (eq == std::string_view::npos || trim(l.substr(0, eq)) != kAdAppKeySetting) continue;
        return std::string(trim(l.substr(eq + 1)));
    }
    return std::nullopt;
}

// Every menu start reads the key again; a hint is worth one line per run, not one per start.
std::mutex hintsMutex;
std::set<std::string> hintsLogged;

void hintOnce(const std::string& line) {
    {
        std::lock_guard lock(hintsMutex);
        if (!hintsLogged.insert(line).second) return;
    }
    engine::logLine(line);
}

}  // namespace

void forgetAdAppKeyHints() {
    std::lock_guard lock(hintsMutex);
    hintsLogged.clear();
}

bool isValidAdAppKey(std::string_view key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string maskedAdAppKey(std::string_view key) {
    // Enough to tell two keys apart, too little to use one.
    constexpr std::size_t kShown = 2;
    if (key.size() <= kShown * 2) return std::string(key.size(), '*');
    return std::string(key.substr(0, kShown)) + std::string(key.size() - kShown, '*');
}

std::string adSettingsPath(const std::string& configFolder) { return configFolder + "/settings.ini"; }

std::string readAdAppKey(const std::string& configFolder) {
    const std::string path = adSettingsPath(configFolder);
    std::string key, source;
    if (const char* env = std::getenv(kAdAppKeyVariable); env && *env) {
        key = std::string(trim(env));
        source = std::string("the environment variable ") + kAdAppKeyVariable;
    } else if (auto fromFile = fromSettingsFile(path)) {
        key = std::move(*fromFile);
        source = path;
    }
    if (!key.empty() && isValidAdAppKey(key)) return key;
    if (!key.empty())
        hintOnce("advertising: ignoring the app key in " + source + ": it must be 9 lowercase hexadecimal characters");
    hintOnce(std::string("advertising: no app key set; set ") + kAdAppKeyVariable + " or add the line " +
             kAdAppKeySetting + "=<9 lowercase hex digits> to " + path);
    return {};
}

}  // namespace quorix
