// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's own files live on a desktop, and the care its small files get: a broken
// file is kept aside under a new name rather than replaced, and a file from the place older
// versions used is moved over once, losing nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct UserFolders {
    std::string data;    // texts and practice data: $XDG_DATA_HOME/quorix, ~/.local/share/quorix
    std::string config;  // preferences and settings: $XDG_CONFIG_HOME/quorix, ~/.config/quorix
    std::string error;   // non-empty: no usable place (no HOME, a relative XDG path); say it and stop
};

// The folders from the environment (getenv's contract: null when unset). Relative paths are
// refused rather than resolved against whatever folder the program was started in.
UserFolders userFoldersFrom(const std::function<const char*(const char*)>& getenv);

// Renames the file at path to path + "." + tag (or path + "." + tag + "-2", ... when that is
// taken), never replacing anything. Returns the new path, or "" when the rename failed.
std::string keepAside(const std::string& path, std::string_view tag);

// Moves a small file from its old place to its new one, once: only the old one there: its bytes
// are written at the new place and the old one removed; both there: the new one wins and the old
// one is kept aside; an old one that cannot be read is kept aside. Returns what happened as a log
// line, or "" when there was nothing to do.
std::string moveFileOnce(const std::string& oldPath, const std::string& newPath);

// The preferences and settings files, from the data folder (where older versions kept them) to
// the config folder; each move is logged.
void moveConfigFiles(const std::string& dataFolder, const std::string& configFolder);

}  // namespace engine
