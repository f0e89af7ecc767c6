// SPDX-License-Identifier: GPL-3.0-or-later
// FolderListing: the text folder held open from its listing to the reading of the files it found,
// for the file manager's start-up, which reads the start of every listed file at once. Names are
// resolved relative to the opened folder instead of from its path each time, the type that the
// folder's entry records spares a separate look at each regular file (its one look, on the opened
// file, gives the size), one buffer serves every read, and the same pass over the folder takes
// away the temporaries a crashed save left.
#pragma once
#include <dirent.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/RegularFile.h"
#include "files/TextFileStore.h"

namespace quorix {

class FolderListing {
public:
    FolderListing() = default;
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Opens the folder (closing one opened before) and lists it as TextFileStore::list does.
    // sizes = false: a regular file's size is left 0 until start() reads it.
    std::error_code list(const std::string& folder, std::vector<TextFileInfo>& files, bool sizes);
    // The start of a file of the last listing, as TextFileStore::preview gives it, and its size
    // into file.size. Valid until the next start(), which reuses its text's buffer.
    const TextRead& start(TextFileInfo& file);

private:
    void close();
    DIR* dir_ = nullptr;
    std::string folder_;
    engine::FileBytes bytes_;
    TextRead read_;
};

}  // namespace quorix
