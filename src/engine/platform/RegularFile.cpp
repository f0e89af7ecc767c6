// SPDX-License-Identifier: GPL-3.0-or-later
// Reading regular files on POSIX calls: the descriptor's own type is what counts, since the name
// can be swapped for a FIFO between a look and the open.
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/platform/FileFaults.h"

namespace engine {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads the file at folderFd/name (AT_FDCWD: name is a path) into r; path names it to the fault
// hooks, built only when a hook is set.
template <typename PathOf>
void readAt(int folderFd, const char* name, const PathOf& path, std::size_t limit, bool whole, bool seenRegular,
            FileBytes& r) {
    r.error.clear();
    r.size = 0;
    r.more = false;
    r.bytes.clear();
    const auto fault = [&](FileStep step) {
        return fileFaultForTests ? injectedFault(step, path()) : std::error_code{};
    };
    if ((r.error = fault(FileStep::Open))) return;
    // Looking first keeps devices from ever being opened (opening some has effects); the look at
    // the opened descriptor below is the one that counts.
    struct stat st {};
    if (!seenRegular && ::fstatat(folderFd, name, &st, 0) != 0) {
        r.error = lastError();
        return;
    }
    if (!seenRegular && !S_ISREG(st.st_mode)) {
        r.error = FileError::NotRegular;
        return;
    }
    Fd fd(::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        r.error = lastError();
        return;
    }
    if (::fstat(fd.get(), &st) != 0) {
        r.error = lastError();
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = FileError::NotRegular;
        return;
    }
    r.size = static_cast<std::uintmax_t>(st.st_size);
    if (whole && r.size > limit) {
        r.error = FileError::TooLarge;
        return;
    }
    // One byte past the limit tells whether the file goes on; the buffer starts at the size fstat
    // gave and grows only if the file grew since.
    std::string& bytes = r.bytes;
    const std::size_t cap = limit + 1;
    bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(r.size + 1, cap)));
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() == cap) break;
            bytes.resize(std::min(cap, bytes.size() * 2));
        }
        if ((r.error = fault(FileStep::Read))) {
            bytes.clear();
            return;
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = lastError();
            bytes.clear();
            return;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        // The start of a file that held no more when opened: no read to find its end.
        if (!whole && got == r.size) break;
    }
    r.more = got > limit;
    if (r.more && whole) {
        r.error = FileError::TooLarge;
        bytes.clear();
        return;
    }
    bytes.resize(std::min(got, limit));
}

}  // namespace

FileBytes readRegularFile(const std::string& path, std::size_t limit, bool whole) {
    FileBytes r;
    const auto pathOf = [&path]() -> const std::string& { return path; };
    readAt(AT_FDCWD, path.c_str(), pathOf, limit, whole, false, r);
    return r;
}

void readRegularFileAt(int folderFd, const std::string& folder, const char* name, std::size_t limit, bool whole,
                       bool seenRegular, FileBytes& into) {
    readAt(
        folderFd, name, [&] { return folder + "/" + name; }, limit, whole, seenRegular, into);
}

namespace {

class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "quorix-file"; }
    std::string message(int code) const override {
        switch (static_cast<FileError>(code)) {
            case FileError::NotRegular: return "not a regular file";
            case FileError::TooLarge: return "larger than files of its kind can be";
        }
        return "file error";
    }
};

}  // namespace

const std::error_category& fileErrorCategory() {
    static const FileErrorCategory category;
    return category;
}

}  // namespace engine
