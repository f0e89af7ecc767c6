// SPDX-License-Identifier: GPL-3.0-or-later
// The text folder on disk: listing its "*.txt" and "*.bck" files, reading them whole or only their
// start, and saving a text so that a failure never loses the old file. Only regular files are ever
// opened; a FIFO, socket, device or folder named x.txt is neither listed nor read, so nothing here
// can block or run away with memory. Every failure comes back as an error code for the screen to
// report; nothing throws.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
struct FileBytes;
}

namespace quorix {

class FolderListing;

// One listed file: its name in the folder (with extension) and its size in bytes.
struct TextFileInfo {
    std::string name;
    std::uintmax_t size = 0;
    bool regular = true;  // false: a FIFO or device listed so that reading it can say why it cannot
};

enum class ReadProblem {
    None,
    NotRegular,  // not a regular file (any more)
    TooLarge,    // over TextFileStore::kMaxTextBytes
    Binary,      // not a text (see looksBinary)
    Failed,      // the system refused: see error
};

struct TextRead {
    ReadProblem problem = ReadProblem::None;
    std::error_code error;
    std::uintmax_t size = 0;  // bytes on disk
    std::string text;         // UTF-8: the whole text, or for a preview the decoded start
    bool more = false;        // preview: the file goes on after the text
};

enum class EntryKind { None, RegularFile, Other };

class TextFileStore {
public:
    // The largest file opened whole: a text far longer than anyone keys, and small enough that
    // reading and decoding it takes a moment, not a freeze.
    static constexpr std::uintmax_t kMaxTextBytes = std::uintmax_t{4} * 1024 * 1024;
    // Bytes read for a list entry's preview.
    static constexpr std::size_t kPreviewBytes = 2048;

    TextFileStore() = default;
    explicit TextFileStore(std::string folder) : folder_(std::move(folder)) {}

    const std::string& path() const { return folder_; }
    std::string pathOf(std::string_view name) const { return folder_ + "/" + std::string(name); }

    // Creates the folder and any missing parents; an existing folder is left as it is, less the
    // temporaries a crashed save left in it (sweep = false: a listing follows, which takes them
    // away in the same pass over the folder). A link in the folder's place that leads nowhere is
    // not replaced: no_such_file_or_directory, and folderIsDanglingLink() says why.
    std::error_code createFolder(bool sweep = true) const;
    bool folderIsDanglingLink() const;
    // What the folder itself holds: every "*.txt", then every "*.bck", each group in the order the
    // file system returns it. Links are followed to what they name; a name that holds no regular
    // file (a FIFO, a device) is listed with size 0, so that reading it says why it cannot be
    // read; a folder and a link that leads nowhere are left out. Temporaries a crashed save left
    // are taken away on the way.
    std::error_code list(std::vector<TextFileInfo>& files) const;
    // The same listing, with the folder kept open in `open` for reading the files' starts
    // (FolderListing::start), which also gives each regular file's size: until then it is 0.
    std::error_code list(std::vector<TextFileInfo>& files, FolderListing& open) const;
    // The whole text, or the reason there is none.
    TextRead read(std::string_view name) const;
    // The decoded start of the file (at most kPreviewBytes bytes of it) with the same checks,
    // except that a file over the limit still gives its start along with TooLarge. The list's
    // entries read theirs through FolderListing::start.
    TextRead preview(std::string_view name) const;
    // What the folder holds under the name.
    EntryKind kindOf(std::string_view name, std::error_code& error) const;
    // Writes the text as UTF-8 without a byte order mark through the engine's AtomicFile: on any
    // failure the target is as it was.
    std::error_code write(std::string_view name, std::string_view text) const;

    // A text file anywhere, read whole with the same checks and limit.
    static TextRead readPath(const std::string& path);

private:
    friend class FolderListing;
    // The checks and the decoding of bytes read whole or as a file's start, into r (whose text
    // keeps its buffer); plain bytes are taken over unless keepBytes.
    static void fromBytes(engine::FileBytes& file, TextRead& r, bool keepBytes);
    static TextRead load(const std::string& path, std::size_t limit, bool whole);
    std::string folder_;
};

}  // namespace quorix
