// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing files safely on POSIX calls: the standard library cannot create a file exclusively
// without following links, keep a lock on it or sync a folder.
#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>

#include "engine/platform/FileFaults.h"

namespace engine {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// The mode a new file gets from open(): 0666 less the process's umask.
mode_t newFileMode() {
#ifdef __EMSCRIPTEN__
    // There the umask starts at 0777 and masks nothing the file system does; taken as it is, it
    // would make every new file unreadable.
    return 0644;
#endif
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Random enough that two processes (or a planted name) practically never meet; a meeting only
// costs another try, since the name is created exclusively.
std::string randomSuffix() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seq{device(), device(), static_cast<unsigned>(::getpid()), static_cast<unsigned>(now)};
        return std::mt19937_64(seq);
    }();
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s(12, 'x');
    for (char& c : s) c = kLetters[generator() % kLetters.size()];
    return s;
}

std::error_code writeAll(int fd, const char* p, std::size_t n, const std::string& path) {
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    while (n > 0) {
        if (std::error_code e = injectedFault(FileStep::Write, path)) return e;
        const ssize_t w = ::write(fd, p, n < kChunk ? n : kChunk);
        if (w < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (w == 0) return std::make_error_code(std::errc::io_error);
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return {};
}

void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    // A folder that cannot be synced does not undo a rename that has happened.
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

AtomicFile::~AtomicFile() { abandon(); }

std::error_code AtomicFile::open(const std::string& target) {
    abandon();
    error_.clear();
    target_ = target;
    if (target.empty() || target.back() == '/') return error_ = std::make_error_code(std::errc::is_a_directory);
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            // The link is replaced; the new file takes the mode of a regular file it named.
            struct stat named {};
            mode_ =
                ::stat(target.c_str(), &named) == 0 && S_ISREG(named.st_mode) ? (named.st_mode & 07777) : newFileMode();
        } else if (S_ISREG(old.st_mode)) {
            mode_ = old.st_mode & 07777;
        } else {
            // Renaming over a device node or a FIFO would remove it.
            return error_ = S_ISDIR(old.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                                 : make_error_code(FileError::NotRegular);
        }
    } else if (errno != ENOENT) {
        return error_ = lastError();
    } else {
        mode_ = newFileMode();
    }
    const std::string prefix = folderOf(target) + "/" + std::string(kTempPrefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + randomSuffix();
        if (std::error_code e = injectedFault(FileStep::Create, candidate)) return error_ = e;
        // O_EXCL with O_NOFOLLOW: a link or file already at the name is never opened.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return error_ = lastError();
        }
        fd_ = fd;
        appended_ = handedOn_ = 0;
        temp_ = std::move(candidate);
        // Held until the rename, so that a sweep for leftovers never takes a live temporary.
        ::flock(fd_, LOCK_EX | LOCK_NB);
        // Created private; given its final mode before it can be seen under the target's name.
        if (::fchmod(fd_, mode_) != 0) {
            const std::error_code e = lastError();
            abandon();
            return error_ = e;
        }
        return {};
    }
    return error_ = std::make_error_code(std::errc::file_exists);
}

void AtomicFile::fail(std::error_code e) {
    if (!error_) error_ = e;
}

std::error_code AtomicFile::write(const void* data, std::size_t size) {
    if (error_) return error_;
    if (fd_ < 0) return error_ = std::make_error_code(std::errc::bad_file_descriptor);
    fail(writeAll(fd_, static_cast<const char*>(data), size, temp_));
    appended_ += size;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // A long file is handed to the device as it grows, so the sync at commit does not wait for
    // all of it at once (an hour of audio is hundreds of megabytes).
    constexpr std::uint64_t kHandOnBytes = std::uint64_t{8} << 20;
    if (!error_ && appended_ - handedOn_ >= kHandOnBytes) {
        ::sync_file_range(fd_, static_cast<off_t>(handedOn_), static_cast<off_t>(appended_ - handedOn_),
                          SYNC_FILE_RANGE_WRITE);
        handedOn_ = appended_;
    }
#endif
    return error_;
}

std::error_code AtomicFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (error_) return error_;
    if (fd_ < 0) return error_ = std::make_error_code(std::errc::bad_file_descriptor);
    const off_t back = ::lseek(fd_, 0, SEEK_CUR);
    if (back < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return error_ = lastError();
    fail(writeAll(fd_, static_cast<const char*>(data), size, temp_));
    if (::lseek(fd_, back, SEEK_SET) < 0) fail(lastError());
    return error_;
}

std::error_code AtomicFile::commit() {
    if (fd_ < 0 && !error_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
    if (!error_) fail(injectedFault(FileStep::Sync, temp_));
    // On the device before the rename, so that a crash leaves the old file or the new one whole.
    if (!error_ && ::fsync(fd_) != 0) fail(lastError());
    if (!error_) fail(injectedFault(FileStep::Rename, target_));
    if (!error_ && ::rename(temp_.c_str(), target_.c_str()) != 0) fail(lastError());
    if (error_) {
        abandon();
        return error_;
    }
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    syncFolder(folderOf(target_));
    return {};
}

void AtomicFile::abandon() {
    if (fd_ < 0) return;
    ::unlink(temp_.c_str());
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
}

std::error_code writeFileAtomically(const std::string& target, std::string_view bytes) {
    AtomicFile file;
    if (std::error_code e = file.open(target)) return e;
    if (std::error_code e = file.write(bytes)) return e;
    return file.commit();
}

void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) removeIfStaleTemporary(::dirfd(dir), entry->d_name);
    ::closedir(dir);
}

bool removeIfStaleTemporary(int folderFd, const char* name) {
    if (std::string_view(name).substr(0, AtomicFile::kTempPrefix.size()) != AtomicFile::kTempPrefix) return false;
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // A temporary this fresh may belong to a writer between creating and locking it.
    constexpr long kMinAgeSeconds = 3;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    struct stat opened {
    }, named{};
    const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       now - opened.st_mtime >= kMinAgeSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
                       named.st_dev == opened.st_dev;
    const bool removed = stale && ::unlinkat(folderFd, name, 0) == 0;
    ::close(fd);
    return removed;
}

}  // namespace engine
