// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, checking and saving the preferences file.
#include "engine/platform/Preferences.h"

#include <cmath>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfigFiles.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

constexpr const char* kHeader = "# quorix preferences v1";
constexpr const char* kHeaderReals = "# quorix preferences v2";
constexpr std::string_view kRealTag = "real:";

// The C locale's form, whatever the process locale says.
std::string realText(float v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(9) << v;
    return out.str();
}

bool parseReal(std::string_view text, float& out) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// One "key=value" per line after the header; a value is an integer or (second format) "real:"
// and a decimal. Anything else makes the whole file unusable, so a half-written or foreign file
// never yields half-right values.
}  // namespace

bool Preferences::parse(const std::string& text, std::map<std::string, int>& ints,
                        std::map<std::string, float>& reals) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || (line != kHeader && line != kHeaderReals)) return false;
    const bool realsAllowed = line == kHeaderReals;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        const std::string key = line.substr(0, eq);
        const std::string_view rest = std::string_view(line).substr(eq + 1);
        if (realsAllowed && rest.substr(0, kRealTag.size()) == kRealTag) {
            float v = 0;
            if (!parseReal(rest.substr(kRealTag.size()), v)) return false;
            reals[key] = v;
            ints.erase(key);
            continue;
        }
        int value = 0;
        const char* first = rest.data();
        const char* last = rest.data() + rest.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last || first == last) return false;
        ints[key] = value;
        reals.erase(key);
    }
    return true;
}

std::string Preferences::serialize(const std::map<std::string, int>& ints, const std::map<std::string, float>& reals) {
    std::string text = std::string(reals.empty() ? kHeader : kHeaderReals) + "\n";
    for (const auto& [k, v] : ints) text += k + "=" + std::to_string(v) + "\n";
    for (const auto& [k, v] : reals) text += k + "=" + std::string(kRealTag) + realText(v) + "\n";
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
    std::map<std::string, float> parsedReals;
    // An empty file holds no keys to lose.
    if (!file.error && (file.bytes.empty() || parse(file.bytes, parsed, parsedReals))) {
        values_ = std::move(parsed);
        reals_ = std::move(parsedReals);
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
    reals_.erase(key);
    return save();
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    if (const auto it = reals_.find(key); it != reals_.end()) return it->second;
    if (const auto it = values_.find(key); it != values_.end()) return static_cast<float>(it->second);
    return fallback;
}

bool Preferences::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        logLine("preferences: refusing a value that is not a finite number for '" + key + "'");
        return false;
    }
    if (!validKey(key)) {
        logLine("preferences: refusing the key '" + key + "'");
        return false;
    }
    reals_[key] = value;
    values_.erase(key);
    return save();
}

bool Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) + reals_.erase(key) == 0) return true;
    return save();
}

bool Preferences::save() const {
    std::error_code ec;
    std::filesystem::create_directories(folderOf(path_), ec);
    if (const std::error_code e = writeFileAtomically(path_, serialize(values_, reals_))) {
        logLine("preferences: cannot save " + path_ + ": " + e.message());
        return false;
    }
    return true;
}

}  // namespace engine
