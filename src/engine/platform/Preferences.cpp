// Reading, checking and saving the preferences file.
#include "engine/platform/Preferences.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfigFiles.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

constexpr const char* kHeader = "# quorix preferences v1";

}  // namespace

// One "key=value" per line after the header; anything else makes the whole file unusable, so a
// half-written or foreign file never yields half-right values.
bool Preferences::parse(const std::string& text, std::map<std::string, int>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        int value = 0;
        const char* first = line.data() + eq + 1;
        const char* last = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last || first == last) return false;
        out[line.substr(0, eq)] = value;
    }
    return true;
}

std::string Preferences::serialize(const std::map<std::string, int>& values) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values) text += k + "=" + std::to_string(v) + "\n";
    return text;
}

bool Preferences::validKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string::npos;
}

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {
    removeStaleTemporaries(folderOf(path_));
    const FileBytes file = readRegularFile(path_, kSettingsFileLimit);
    if (file.error == std::errc::no_such_file_or_directory) return;  // not there yet: empty
    std::map<std::string, int> parsed;
    // An empty file holds no keys to lose.
    if (!file.error && (file.bytes.empty() || parse(file.bytes, parsed))) {
        values_ = std::move(parsed);
        return;
    }
    // Replacing it at the next change would lose every key in it.
    const std::string why = file.error ? file.error.message() : "not a preferences file";
    keptAside_ = keepAside(path_, "broken");
    logLine("preferences: " + path_ + " could not be used (" + why + "); " +
            (keptAside_.empty() ? "it could not be set aside" : "kept it as " + keptAside_) +
            "; starting with empty preferences");
}

int Preferences::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Preferences::setInt(const std::string& key, int value) {
    if (!validKey(key)) {
        logLine("preferences: refusing the key '" + key + "'");
        return false;
    }
    values_[key] = value;
    return save();
}

bool Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return true;
    return save();
}

bool Preferences::save() const {
    std::error_code ec;
    const std::string folder = folderOf(path_);
    std::filesystem::create_directories(folder, ec);
    if (const std::error_code e = writeFileAtomically(path_, serialize(values_))) {
        logLine("preferences: cannot save " + path_ + ": " + e.message());
        return false;
    }
    return true;
}

}  // namespace engine
