// Reading the advertising app key from the environment or the settings file.
#include "menu/AdAppKey.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"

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
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view l = trim(line);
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

std::string adSettingsPath(const std::string& dataFolder) { return dataFolder + "/settings.ini"; }

std::string readAdAppKey(const std::string& dataFolder) {
    const std::string path = adSettingsPath(dataFolder);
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
