// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file whole, or its start, without ever blocking or running away with memory: only a
// regular file is read (checked on the opened descriptor, opened so that a FIFO cannot block),
// and never more than the limit of its kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

// Limits by kind: settings and preferences are a few lines.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{64} * 1024;

struct FileBytes {
    // Empty: the bytes are there. FileError::NotRegular, FileError::TooLarge, or the system's
    // errno (no_such_file_or_directory when there is nothing at the path).
    std::error_code error;
    std::uintmax_t size = 0;  // bytes on disk, when the file could be looked at
    std::string bytes;
    bool more = false;  // the file goes on past the bytes read
};

// whole = true: a file over limit bytes is refused with TooLarge and no bytes. whole = false: its
// first limit bytes are read and more tells that it goes on (from the size the opened file had:
// a start read does not look again for what was appended since).
FileBytes readRegularFile(const std::string& path, std::size_t limit, bool whole = true);

// The same for the file `name` in a folder already open as folderFd: the name is resolved
// relative to it, so the folder's own path is not walked again for each of many files. folder is
// that folder's path, used only to name the file to the fault hooks. seenRegular: the caller has
// just seen a regular file there (the type a listing found), so the look before opening is
// skipped; the opened descriptor is checked all the same. The bytes go into `into`, whose buffer
// is reused, so that reading many files allocates it once.
void readRegularFileAt(int folderFd, const std::string& folder, const char* name, std::size_t limit, bool whole,
                       bool seenRegular, FileBytes& into);

}  // namespace engine
