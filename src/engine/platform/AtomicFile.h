// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program replaces a file: a temporary with a unique name is created in the
// target's folder (never following a link planted there), written, flushed to the device and
// renamed over the target, and the folder is synced. On any failure the temporary is removed and
// whatever was at the target is untouched. A target that is a FIFO, device, socket or folder is
// refused rather than replaced; a link at the target is replaced by the file, not written through.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class AtomicFile {
public:
    // Temporaries start with this, so they are hidden, never listed as texts, and recognised as
    // leftovers after a crash.
    static constexpr std::string_view kTempPrefix = ".quorix-save-";

    AtomicFile() = default;
    ~AtomicFile();  // abandons an uncommitted temporary
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary beside target. The new file will get the old file's mode, or that of a
    // plain new file.
    std::error_code open(const std::string& target);
    bool isOpen() const { return fd_ >= 0; }
    // Appends; after the first failure every call returns that failure and writes nothing.
    std::error_code write(const void* data, std::size_t size);
    std::error_code write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // Overwrites bytes already written (a header whose sizes are known only at the end).
    std::error_code writeAt(std::uint64_t offset, const void* data, std::size_t size);
    // The first failure so far.
    std::error_code error() const { return error_; }
    // The temporary's descriptor, for libraries that write through stdio; report their failures
    // with fail().
    int fd() const { return fd_; }
    void fail(std::error_code e);
    // Syncs, renames over the target and syncs the folder; on failure the target is as it was.
    std::error_code commit();
    // Removes the temporary; the target stays as it was.
    void abandon();

    const std::string& target() const { return target_; }
    const std::string& tempPath() const { return temp_; }

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    // Appended bytes, and how many of them the device has been asked to write out already.
    std::uint64_t appended_ = 0, handedOn_ = 0;
    unsigned mode_ = 0;
    std::error_code error_;
};

// The whole file in one call.
std::error_code writeFileAtomically(const std::string& target, std::string_view bytes);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

// Removes temporaries that a crashed writer left in the folder: only those no live writer holds
// (each writer locks its temporary) and that are a few seconds old.
void removeStaleTemporaries(const std::string& folder);
// The same for one name in the folder open as folderFd, for a caller that goes through the
// folder's names anyway: true when it was such a temporary and is gone.
bool removeIfStaleTemporary(int folderFd, const char* name);

}  // namespace engine
