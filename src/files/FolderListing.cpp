// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the text folder on its own descriptor and reading the files found relative to it.
#include "files/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <iterator>
#include <string_view>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileFaults.h"

namespace quorix {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

FolderListing::~FolderListing() { close(); }

void FolderListing::close() {
    if (dir_) ::closedir(dir_);
    dir_ = nullptr;
}

std::error_code FolderListing::list(const std::string& folder, std::vector<TextFileInfo>& files, bool sizes) {
    close();
    files.clear();
    folder_ = folder;
    if (std::error_code e = engine::injectedFault(engine::FileStep::List, folder_)) return e;
    dir_ = ::opendir(folder_.c_str());
    if (!dir_) return lastError();
    const int fd = ::dirfd(dir_);
    std::vector<TextFileInfo> backups;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(dir_);
        if (!entry) {
            if (errno == 0) break;
            files.clear();
            return lastError();
        }
        const std::string_view name = entry->d_name;
        if (engine::removeIfStaleTemporary(fd, entry->d_name)) continue;
        const bool text = endsWith(name, ".txt");
        if (!text && !endsWith(name, ".bck")) continue;
        TextFileInfo info{std::string(name), 0, true};
        switch (entry->d_type) {
            case DT_DIR: continue;
            case DT_REG:
                if (sizes) {
                    struct stat st {};
                    // Gone since the listing: not there.
                    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                    info.size = static_cast<std::uintmax_t>(st.st_size);
                }
                break;
            case DT_FIFO:
            case DT_CHR:
            case DT_BLK:
            case DT_SOCK: info.regular = false; break;
            default: {
                // A link, or a file system that does not record the type: what the name leads to.
                // A broken link, an entry gone since the listing or a folder is simply not there;
                // any other file is listed, and reading it says what it is.
                struct stat st {};
                if (::fstatat(fd, entry->d_name, &st, 0) != 0 || S_ISDIR(st.st_mode)) continue;
                info.regular = S_ISREG(st.st_mode);
                info.size = info.regular ? static_cast<std::uintmax_t>(st.st_size) : 0;
            }
        }
        (text ? files : backups).push_back(std::move(info));
    }
    files.insert(files.end(), std::make_move_iterator(backups.begin()), std::make_move_iterator(backups.end()));
    return {};
}

const TextRead& FolderListing::start(TextFileInfo& file) {
    if (!dir_) {
        read_ = TextRead{};
        read_.problem = ReadProblem::Failed;
        read_.error = std::make_error_code(std::errc::bad_file_descriptor);
        return read_;
    }
    const int fd = ::dirfd(dir_);
    // Only a regular file the listing saw is opened without a look first; a FIFO or device is
    // looked at and refused, never opened.
    engine::readRegularFileAt(fd, folder_, file.name.c_str(), TextFileStore::kPreviewBytes, false, file.regular,
                              bytes_);
    TextFileStore::fromBytes(bytes_, read_, true);
    // A file that could not be opened still has the size the folder knows of it.
    struct stat st {};
    if (read_.size == 0 && read_.problem == ReadProblem::Failed && ::fstatat(fd, file.name.c_str(), &st, 0) == 0 &&
        S_ISREG(st.st_mode))
        read_.size = static_cast<std::uintmax_t>(st.st_size);
    file.size = read_.size;
    return read_;
}

}  // namespace quorix
