#include "engine/platform/Preferences.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "# quorix preferences v1";

// One "key=value" per line after the header; anything else makes the whole file unusable, so a
// half-written or foreign file never yields half-right values.
bool parse(const std::string& text, std::map<std::string, int>& out) {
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
    if (parse(buf.str(), parsed)) values_ = std::move(parsed);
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
    return save();
}

bool Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return true;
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
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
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
