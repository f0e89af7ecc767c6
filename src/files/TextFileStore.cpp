// SPDX-License-Identifier: GPL-3.0-or-later
// File-system work of the text folder: listing through FolderListing, reading and saving through
// the engine's file layer, which never blocks on a FIFO and never loses the old file.
#include "files/TextFileStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/RegularFile.h"
#include "files/FolderListing.h"
#include "files/TextDecoding.h"

namespace quorix {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code TextFileStore::createFolder(bool sweep) const {
    if (std::error_code e = engine::injectedFault(engine::FileStep::CreateFolder, folder_)) return e;
    if (folderIsDanglingLink()) return std::make_error_code(std::errc::no_such_file_or_directory);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return ec;
    if (!std::filesystem::is_directory(folder_, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    if (sweep) engine::removeStaleTemporaries(folder_);
    return {};
}

bool TextFileStore::folderIsDanglingLink() const {
    struct stat st {};
    return ::lstat(folder_.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(folder_.c_str(), &st) != 0 &&
           errno == ENOENT;
}

std::error_code TextFileStore::list(std::vector<TextFileInfo>& files) const {
    FolderListing listing;
    return listing.list(folder_, files, true);
}

std::error_code TextFileStore::list(std::vector<TextFileInfo>& files, FolderListing& open) const {
    return open.list(folder_, files, false);
}

TextRead TextFileStore::load(const std::string& path, std::size_t limit, bool whole) {
    engine::FileBytes file = engine::readRegularFile(path, limit, whole);
    TextRead r;
    fromBytes(file, r, false);
    return r;
}

void TextFileStore::fromBytes(engine::FileBytes& file, TextRead& r, bool keepBytes) {
    r.problem = ReadProblem::None;
    r.error.clear();
    r.size = file.size;
    r.more = file.more;
    r.text.clear();
    if (file.error == engine::FileError::NotRegular) {
        r.problem = ReadProblem::NotRegular;
        return;
    }
    if (file.error == engine::FileError::TooLarge) {
        r.problem = ReadProblem::TooLarge;
        return;
    }
    if (file.error) {
        r.problem = ReadProblem::Failed;
        r.error = file.error;
        return;
    }
    if (!isPlainText(file.bytes)) {
        r.text = decodeText(file.bytes, !r.more);
        if (looksBinary(r.text)) {
            r.problem = ReadProblem::Binary;
            r.text.clear();
            return;
        }
    } else if (keepBytes) {
        r.text.assign(file.bytes);
    } else {
        r.text = std::move(file.bytes);
    }
    if (r.size > kMaxTextBytes) r.problem = ReadProblem::TooLarge;
}

TextRead TextFileStore::read(std::string_view name) const { return load(pathOf(name), kMaxTextBytes, true); }

TextRead TextFileStore::preview(std::string_view name) const { return load(pathOf(name), kPreviewBytes, false); }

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
