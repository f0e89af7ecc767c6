// SPDX-License-Identifier: GPL-3.0-or-later
// File-system work of the text folder: listing on POSIX calls (the type of what a name holds),
// reading and saving through the engine's file layer, which never blocks on a FIFO and never
// loses the old file.
#include "files/TextFileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/RegularFile.h"
#include "files/TextDecoding.h"

namespace quorix {

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code TextFileStore::createFolder() const {
    if (std::error_code e = engine::injectedFault(engine::FileStep::CreateFolder, folder_)) return e;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return ec;
    if (!std::filesystem::is_directory(folder_, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    engine::removeStaleTemporaries(folder_);
    return {};
}

std::error_code TextFileStore::list(std::vector<TextFileInfo>& files) const {
    files.clear();
    if (std::error_code e = engine::injectedFault(engine::FileStep::List, folder_)) return e;
    // On the folder's own descriptor: each look at an entry resolves only its name.
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return lastError();
    std::vector<TextFileInfo> backups;
    std::error_code failed;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0) failed = lastError();
            break;
        }
        const std::string_view name = entry->d_name;
        const bool text = endsWith(name, ".txt");
        if (!text && !endsWith(name, ".bck")) continue;
        struct stat st {};
        // A broken link or an entry gone since the listing is simply not there.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        TextFileInfo info{std::string(name), static_cast<std::uintmax_t>(st.st_size)};
        (text ? files : backups).push_back(std::move(info));
    }
    ::closedir(dir);
    if (failed) {
        files.clear();
        return failed;
    }
    files.insert(files.end(), std::make_move_iterator(backups.begin()), std::make_move_iterator(backups.end()));
    return {};
}

TextRead TextFileStore::load(const std::string& path, std::size_t limit, bool whole, bool listed) {
    TextRead r;
    engine::FileBytes file = engine::readRegularFile(path, limit, whole, listed);
    r.size = file.size;
    r.more = file.more;
    if (file.error == engine::FileError::NotRegular) {
        r.problem = ReadProblem::NotRegular;
        return r;
    }
    if (file.error == engine::FileError::TooLarge) {
        r.problem = ReadProblem::TooLarge;
        return r;
    }
    if (file.error) {
        r.problem = ReadProblem::Failed;
        r.error = file.error;
        return r;
    }
    r.text = decodeText(file.bytes, !r.more);
    if (looksBinary(r.text)) {
        r.problem = ReadProblem::Binary;
        r.text.clear();
        return r;
    }
    if (r.size > kMaxTextBytes) r.problem = ReadProblem::TooLarge;
    return r;
}

TextRead TextFileStore::read(std::string_view name) const { return load(pathOf(name), kMaxTextBytes, true); }

TextRead TextFileStore::preview(std::string_view name, bool listed) const {
    return load(pathOf(name), kPreviewBytes, false, listed);
}

TextRead TextFileStore::readPath(const std::string& path) { return load(path, kMaxTextBytes, true); }

EntryKind TextFileStore::kindOf(std::string_view name, std::error_code& error) const {
    error.clear();
    struct stat st {};
    if (::lstat(pathOf(name).c_str(), &st) != 0) {
        if (errno == ENOENT) return EntryKind::None;
        error = lastError();
        return EntryKind::Other;
    }
    if (S_ISLNK(st.st_mode)) {
        // A link to a regular file is replaced like one; a dangling link counts as a name in use.
        if (::stat(pathOf(name).c_str(), &st) != 0) return EntryKind::Other;
    }
    return S_ISREG(st.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

std::error_code TextFileStore::write(std::string_view name, std::string_view text) const {
    return engine::writeFileAtomically(pathOf(name), text);
}

}  // namespace quorix
