#include "engine/platform/Preferences.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"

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
bool parse(const std::string& text, std::map<std::string, int>& ints, std::map<std::string, float>& reals) {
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

bool validKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string::npos;
}

}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // not there yet: empty
    std::ostringstream buf;
    buf << in.rdbuf();
    std::map<std::string, int> parsed;
    std::map<std::string, float> parsedReals;
    if (parse(buf.str(), parsed, parsedReals)) {
        values_ = std::move(parsed);
        reals_ = std::move(parsedReals);
    }
    else logLine("preferences: " + path_ + " is unreadable or corrupt; starting with empty preferences");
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
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = path_ + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logLine("preferences: cannot write " + tmp + ": " + std::strerror(errno));
        return false;
    }
    std::string text = std::string(reals_.empty() ? kHeader : kHeaderReals) + "\n";
    for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
    for (const auto& [k, v] : reals_) text += k + "=" + std::string(kRealTag) + realText(v) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    // On disk before the rename, so that a crash leaves the old file or the new one, never an
    // empty one.
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(tmp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        logLine("preferences: cannot save " + path_);
        fs::remove(tmp, ec);
    }
    return ok;
}

}  // namespace engine
