// SPDX-License-Identifier: GPL-3.0-or-later
// Folder lookup after the XDG base directory rules, and the moves and set-asides of small files.
#include "engine/platform/ConfigFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// One XDG base folder: the variable when set, else HOME + fallback; error names what is missing.
std::string baseFolder(const std::function<const char*(const char*)>& getenv, const char* variable,
                       const char* fallback, std::string& error) {
    const char* value = getenv(variable);
    if (value && *value) {
        if (*value != '/') {
            error = std::string(variable) + " is the relative path '" + value +
                    "'; set it to an absolute path (or unset it) and start again";
            return {};
        }
        return value;
    }
    const char* home = getenv("HOME");
    if (!home || !*home) {
        error = std::string("HOME is not set, so there is no place for the program's files; set HOME (or ") + variable +
                ") and start again";
        return {};
    }
    if (*home != '/') {
        error = std::string("HOME is the relative path '") + home + "'; set it to an absolute path and start again";
        return {};
    }
    return std::string(home) + fallback;
}

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

UserFolders userFoldersFrom(const std::function<const char*(const char*)>& getenv) {
    UserFolders f;
    std::string base = baseFolder(getenv, "XDG_DATA_HOME", "/.local/share", f.error);
    if (!f.error.empty()) return f;
    f.data = trimmed(base) + "/quorix";
    base = baseFolder(getenv, "XDG_CONFIG_HOME", "/.config", f.error);
    if (!f.error.empty()) return f;
    f.config = trimmed(base) + "/quorix";
    return f;
}

std::string keepAside(const std::string& path, std::string_view tag) {
    const std::string base = path + "." + std::string(tag);
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (exists(candidate)) continue;
        // A hard link cannot replace anything; where links are refused, a rename after the look.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            return candidate;
        }
        if (errno == EEXIST) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        return {};
    }
    return {};
}

std::string moveFileOnce(const std::string& oldPath, const std::string& newPath) {
    if (oldPath == newPath || !exists(oldPath)) return {};
    if (exists(newPath)) {
        const std::string aside = keepAside(oldPath, "old");
        if (aside.empty()) return "files: " + newPath + " is used; could not set aside the older " + oldPath;
        return "files: " + newPath + " is used; the older " + oldPath + " was kept as " + aside;
    }
    const FileBytes old = readRegularFile(oldPath, kSettingsFileLimit);
    if (old.error) {
        const std::string aside = keepAside(oldPath, "old");
        return "files: could not read " + oldPath + " (" + old.error.message() + ")" +
               (aside.empty() ? std::string("; left it there") : "; kept it as " + aside) + " and started without it";
    }
    std::error_code ec;
    std::filesystem::create_directories(folderOf(newPath), ec);
    if (const std::error_code e = writeFileAtomically(newPath, old.bytes))
        return "files: could not move " + oldPath + " to " + newPath + " (" + e.message() + "); it stays where it is";
    std::error_code removed = injectedFault(FileStep::Remove, oldPath);
    if (!removed && ::unlink(oldPath.c_str()) != 0) removed = {errno, std::generic_category()};
    // The copy at the new place wins from now on; the old one is set aside at the next start.
    if (removed)
        return "files: copied " + oldPath + " to " + newPath + " but could not remove the old copy (" +
               removed.message() + "); it stays where it is";
    return "files: moved " + oldPath + " to " + newPath;
}

void moveConfigFiles(const std::string& dataFolder, const std::string& configFolder) {
    for (const char* name : {"/preferences.ini", "/settings.ini"}) {
        const std::string line = moveFileOnce(dataFolder + name, configFolder + name);
        if (!line.empty()) logLine(line);
    }
}

}  // namespace engine
