// File-system work of the text folder, on POSIX calls where the standard library cannot say
// enough: opening without blocking and checking the opened file's type (a FIFO swapped in after
// the listing must not hang the screen), and a temporary file flushed and renamed for saving.
#include "files/TextFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "files/TextDecoding.h"

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code injected(TextFileStore::Step step, const std::string& path) {
    if (!TextFileStore::faultForTests) return {};
    return TextFileStore::faultForTests(step, path);
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Closes a descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded (it can report a delayed write error).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The mode a new file gets from open(): 0666 less the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::error_code TextFileStore::createFolder() const {
    if (std::error_code e = injected(Step::CreateFolder, folder_)) return e;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return ec;
    if (!std::filesystem::is_directory(folder_, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::error_code TextFileStore::list(std::vector<TextFileInfo>& files) const {
    files.clear();
    if (std::error_code e = injected(Step::List, folder_)) return e;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) return ec;
    std::vector<TextFileInfo> backups;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        const bool text = endsWith(name, ".txt");
        if (!text && !endsWith(name, ".bck")) continue;
        struct stat st {};
        // A broken link or an entry gone since the listing is simply not there.
        if (::stat(pathOf(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        TextFileInfo info{std::move(name), static_cast<std::uintmax_t>(st.st_size)};
        (text ? files : backups).push_back(std::move(info));
    }
    if (ec) {
        files.clear();
        return ec;
    }
    files.insert(files.end(), std::make_move_iterator(backups.begin()), std::make_move_iterator(backups.end()));
    return {};
}

TextRead TextFileStore::load(std::string_view name, std::size_t limit, bool whole) const {
    TextRead r;
    const std::string path = pathOf(name);
    const auto fail = [&r](std::error_code e) {
        r.problem = ReadProblem::Failed;
        r.error = e;
        return r;
    };
    if (std::error_code e = injected(Step::Open, path)) return fail(e);
    // Looking before opening keeps devices from ever being opened; looking again at what was
    // opened closes the gap in which the name could have been swapped for a FIFO.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(lastError());
    if (!S_ISREG(st.st_mode)) {
        r.problem = ReadProblem::NotRegular;
        return r;
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return fail(lastError());
    if (::fstat(fd.get(), &st) != 0) return fail(lastError());
    if (!S_ISREG(st.st_mode)) {
        r.problem = ReadProblem::NotRegular;
        return r;
    }
    r.size = static_cast<std::uintmax_t>(st.st_size);
    if (whole && r.size > kMaxTextBytes) {
        r.problem = ReadProblem::TooLarge;
        return r;
    }
    // Reading one byte more than the limit tells whether the file goes on; the buffer starts at
    // the size fstat gave and grows only if the file grew since.
    const std::size_t cap = limit + 1;
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(r.size + 1, cap)), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() == cap) break;
            bytes.resize(std::min(cap, bytes.size() * 2));
        }
        if (std::error_code e = injected(Step::Read, path)) return fail(e);
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(lastError());
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    r.more = got > limit;
    if (r.more && whole) {
        r.problem = ReadProblem::TooLarge;
        return r;
    }
    bytes.resize(std::min(got, limit));
    r.text = decodeText(bytes, !r.more);
    if (looksBinary(r.text)) {
        r.problem = ReadProblem::Binary;
        r.text.clear();
        return r;
    }
    if (r.size > kMaxTextBytes) r.problem = ReadProblem::TooLarge;
    return r;
}

TextRead TextFileStore::read(std::string_view name) const { return load(name, kMaxTextBytes, true); }

TextRead TextFileStore::preview(std::string_view name) const { return load(name, kPreviewBytes, false); }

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
    const std::string target = pathOf(name);
    // Hidden and without a listed extension, so a leftover after a crash never shows in the list.
    std::string temp = folder_ + "/.quorix-save-XXXXXX";
    if (std::error_code e = injected(Step::Open, temp)) return e;
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return lastError();
    const auto fail = [&temp](std::error_code e) {
        ::unlink(temp.c_str());
        return e;
    };
    // mkstemp makes the file private; give it the mode a plain new file would have, or the old
    // file's when it is replaced.
    struct stat old {};
    const mode_t mode =
        ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : newFileMode();
    if (::fchmod(fd.get(), mode) != 0) return fail(lastError());

    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t done = 0;
    while (done < text.size()) {
        if (std::error_code e = injected(Step::Write, temp)) return fail(e);
        const std::size_t n = std::min(kChunk, text.size() - done);
        const ssize_t w = ::write(fd.get(), text.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(lastError());
        }
        if (w == 0) return fail(std::make_error_code(std::errc::io_error));
        done += static_cast<std::size_t>(w);
    }
    if (std::error_code e = injected(Step::Sync, temp)) return fail(e);
    if (::fsync(fd.get()) != 0) return fail(lastError());
    if (!fd.close()) return fail(lastError());
    if (std::error_code e = injected(Step::Rename, target)) return fail(e);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(lastError());
    // The rename itself reaches the device with the folder; a folder that cannot be synced does
    // not undo a save that has happened.
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}
