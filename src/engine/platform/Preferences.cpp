// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, checking and saving the preferences file.
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfigFiles.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// An exclusive lock on a folder for as long as it lives, so that two instances' read-merge-write
// of the preferences do not interleave. Waits a short while at most: a holder that hangs must not
// stop a save, which is whole either way (AtomicFile).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(10000);
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

constexpr const char* kHeader = "# quorix preferences v1";
constexpr const char* kHeaderReals = "# quorix preferences v2";
constexpr std::string_view kRealTag = "real:";

// The C locale's form, whatever the process locale says.
std::string realText(float v) { return numberText(v, 9); }

bool parseReal(std::string_view text, float& out) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    const std::string whole(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(whole.c_str(), &end);
    // Overflow refuses the file; a value so small it comes back subnormal is kept as it is.
    if (end != whole.c_str() + whole.size() || (errno == ERANGE && std::isinf(v))) return false;
    out = v;
    return true;
}

// One "key=value" per line after the header; a value is an integer or (second format) "real:"
// and a decimal. Anything else makes the whole file unusable, so a half-written or foreign file
// never yields half-right values.
}  // namespace

bool Preferences::parse(const std::string& text, std::map<std::string, int>& ints,
                        std::map<std::string, float>& reals) {
    std::size_t at = 0;
    std::string line;
    // Lines as getline gives them: split at '\n', the last one without it.
    const auto nextLine = [&] {
        if (at >= text.size()) return false;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        line.assign(text, at, end - at);
        at = end + 1;
        return true;
    };
    if (!nextLine() || (line != kHeader && line != kHeaderReals)) return false;
    const bool realsAllowed = line == kHeaderReals;
    while (nextLine()) {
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
    return save(key);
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
    return save(key);
}

bool Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) + reals_.erase(key) == 0) return true;
    return save(key);
}

bool Preferences::save(const std::string& key) const {
    std::error_code ec;
    std::filesystem::create_directories(folderOf(path_), ec);
    const FolderLock lock(folderOf(path_));
    // What the file holds now, other instances' changes included; a file that cannot be read or
    // used gives way to this instance's own copy, as before.
    std::map<std::string, int> ints = values_;
    std::map<std::string, float> reals = reals_;
    const FileBytes file = readRegularFile(path_, kSettingsFileLimit);
    std::map<std::string, int> onDisk;
    std::map<std::string, float> onDiskReals;
    if (!file.error && parse(file.bytes, onDisk, onDiskReals)) {
        ints = std::move(onDisk);
        reals = std::move(onDiskReals);
        ints.erase(key);
        reals.erase(key);
        if (const auto it = values_.find(key); it != values_.end()) ints[key] = it->second;
        if (const auto it = reals_.find(key); it != reals_.end()) reals[key] = it->second;
    }
    if (const std::error_code e = writeFileAtomically(path_, serialize(ints, reals))) {
        logLine("preferences: cannot save " + path_ + ": " + e.message());
        return false;
    }
    return true;
}

}  // namespace engine
