// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager screen's controller.
#include "files/FileManager.h"

#include <algorithm>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/platform/Platform.h"
#include "engine/core/Utf8.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "state/SceneNames.h"
#include "texts/FileManagerTexts.h"
#include "files/FileName.h"
#include "files/FolderListing.h"
#include "state/VarsINI.h"

namespace quorix {

namespace {

constexpr const char* kTestFileName = "test.txt";
constexpr const char* kTestText = "CQ CQ CQ CQDX CQDX CQDX DE 0Q0QQ 0Q0QQ 0Q0QQ 0Q0QQ +K";
constexpr const char* kExtension = ".txt";
// Characters of an entry's preview line: about two lines of the entry.
constexpr std::size_t kPreviewCharacters = 90;

void show(engine::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// By reference: GCC 12 at -O3 warns falsely on the moved string's compare inside setText.
void setText(engine::Text* t, const std::string& text) {
    if (t) t->setText(text);
}

// The start of a text as one line: breaks and runs of blanks become one space, other control
// characters go, and an ellipsis marks that more follows.
std::string previewLine(std::string_view text, bool more) {
    std::string line;
    // Room for the line in one allocation: a character takes at most 4 bytes, the ellipsis 3.
    line.reserve(std::min(text.size(), kPreviewCharacters * 4) + 3);
    std::size_t characters = 0;
    bool blank = false;
    for (std::size_t i = 0; i < text.size();) {
        // Most texts are ASCII: a byte below 0x80 is its own character.
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t c = byte;
        if (byte < 0x80) ++i;
        else c = engine::utf8::decode(text, i);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            blank = !line.empty();
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        if (characters == kPreviewCharacters) {
            more = true;
            break;
        }
        if (blank) {
            line += ' ';
            ++characters;
            blank = false;
        }
        engine::utf8::append(line, c);
        ++characters;
    }
    if (more) line += "\u2026";
    return line;
}

std::string sizeLabel(std::uintmax_t bytes) {
    constexpr std::uintmax_t kKiB = 1024, kMiB = kKiB * 1024;
    if (bytes < kKiB) return std::to_string(bytes) + " B";
    if (bytes < kMiB) return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes / kMiB) + " MB";
}

// The reason sentence for a system error; "gone" only makes sense for a file being read.
FileManagerTexts::Id reasonId(std::error_code e, bool reading) {
    using std::errc;
    if (e == errc::no_space_on_device || e == errc::file_too_large) return FileManagerTexts::WhyFull;
#ifdef EDQUOT
    if (e == std::error_condition(EDQUOT, std::generic_category())) return FileManagerTexts::WhyFull;
#endif
    if (e == errc::permission_denied || e == errc::operation_not_permitted || e == errc::read_only_file_system)
        return FileManagerTexts::WhyDenied;
    if (e == errc::filename_too_long || e == errc::invalid_argument || e == errc::illegal_byte_sequence)
        return FileManagerTexts::WhyName;
    if (reading && e == errc::no_such_file_or_directory) return FileManagerTexts::WhyGone;
    return FileManagerTexts::WhyOther;
}

}  // namespace

FileManager::~FileManager() {
    if (instance == this) instance = nullptr;
}

void FileManager::awake() { instance = this; }

void FileManager::start() { LoadAvatarsList(); }

TextSet FileManager::textSet() const { return currentTextSet(runtime().platform()); }

void FileManager::LoadAvatarsList() {
    // Run again, the list starts afresh: the old entries cannot be destroyed, only hidden, and a
    // hidden entry takes no room in the list.
    for (engine::SceneObject* entry : instanceObjs) show(entry, false);
    releaseRows();
    entries_.clear();
    show(emptyDir, false);
    show(overObj, false);
    hideMessage();
    dirInfo = TextFileStore(runtime().platform().dataFolder() + "/quorix");
    Translate();
    const bool saveMode = VarsINI::setSave;
    // The listing below takes a crashed save's leftovers away.
    std::error_code error = dirInfo.createFolder(false);

    const TextSet set = textSet();
    setText(Title,
            saveMode ? savingTitle() : FileManagerTexts::text(FileManagerTexts::TitleOpen, set) + dirInfo.path());
    show(fileListPan, true);

    // Kept open for reading every listed file's start.
    FolderListing listing;
    if (!error) error = dirInfo.list(files, listing);
    if (!error && !saveMode && files.empty()) {
        show(emptyDir, true);
        error = dirInfo.write(kTestFileName, kTestText);
        if (!error) error = dirInfo.list(files, listing);
        // A notice of a file that is not there would be a false report.
        if (error) show(emptyDir, false);
    }
    if (error) {
        files.clear();
        showMessage(
            dirInfo.folderIsDanglingLink()
                ? FileManagerTexts::joinSentences(set, FileManagerTexts::text(FileManagerTexts::FolderFailed, set),
                                                  FileManagerTexts::text(FileManagerTexts::WhyDanglingLink, set))
                : failure(FileManagerTexts::FolderFailed, error));
    }
    instanceObjs.assign(files.size(), nullptr);
    engine::logLine("File manager: " + std::to_string(files.size()) + " files listed");

    show(saveObj, saveMode);
    if (BtCc) BtCc->object().setActive(!saveMode);
    setText(hintText, FileManagerTexts::text(saveMode ? FileManagerTexts::HintSave : FileManagerTexts::HintOpen, set));
    show(listEmptyObj, files.empty());
    createEntries(listing);
}

void FileManager::createEntries(FolderListing& listing) {
    if (!filePrefab || !fileContent) return;
    const TextSet set = textSet();
    entries_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileScript& entry = filePrefab(*fileContent);
        entry.index = static_cast<std::int32_t>(i);
        entry.setName(readableFileName(files[i].name));
        // Only the start of each file is read here, so a folder of large files opens at once;
        // the whole text is read when the file is chosen. The read gives the size.
        const TextRead& start = listing.start(files[i]);
        entry.setSizeLabel(sizeLabel(files[i].size));
        if (start.problem == ReadProblem::None && start.text.empty())
            entry.showPreview(FileManagerTexts::text(FileManagerTexts::PreviewEmpty, set), false);
        else if (start.problem == ReadProblem::None) entry.showPreview(previewLine(start.text, start.more), false);
        else entry.showPreview(readProblem(start), true);
        instanceObjs[i] = &entry.object();
        entries_.push_back(&entry);
    }
    drawRowsInView();
}

void FileManager::releaseRows() {
    for (const std::unique_ptr<FileRow>& row : rows_) {
        if (row->entry) row->entry->drawIn(nullptr);
        row->entry = nullptr;
        show(row->object, false);
    }
}

void FileManager::drawRowsInView() {
    if (!fileList || !rowPrefab || entries_.size() != instanceObjs.size()) return;
    // The positions in view; entries of an earlier listing (hidden) are never among them.
    std::int64_t first = -1, last = -1;
    for (const engine::SceneObject* o : fileList->entriesInView()) {
        const FileScript* e = o->getComponent<FileScript>();
        if (!e || e->index < 0 || static_cast<std::size_t>(e->index) >= entries_.size() ||
            entries_[static_cast<std::size_t>(e->index)] != e)
            continue;
        first = first < 0 ? e->index : std::min<std::int64_t>(first, e->index);
        last = std::max<std::int64_t>(last, e->index);
    }
    if (last >= 0) {
        first = std::max<std::int64_t>(0, first - kRowsBeyond);
        last = std::min<std::int64_t>(static_cast<std::int64_t>(entries_.size()) - 1, last + kRowsBeyond);
    }
    const auto wanted = [&](const FileScript* e) { return e && e->index >= first && e->index <= last; };
    std::vector<FileRow*> spare;
    for (const std::unique_ptr<FileRow>& row : rows_) {
        if (row->entry && !wanted(row->entry)) {
            row->entry->drawIn(nullptr);
            row->entry = nullptr;
            show(row->object, false);
        }
        if (!row->entry) spare.push_back(row.get());
    }
    for (std::int64_t i = first; i >= 0 && i <= last; ++i) {
        FileScript* e = entries_[static_cast<std::size_t>(i)];
        if (e->row()) continue;
        FileRow* row = nullptr;
        if (!spare.empty()) {
            row = spare.back();
            spare.pop_back();
        } else {
            rows_.push_back(std::make_unique<FileRow>(rowPrefab(e->object())));
            row = rows_.back().get();
        }
        row->entry = e;
        e->drawIn(row);
    }
}

void FileManager::Translate() {
    const TextSet set = textSet();
    const std::string notice = FileManagerTexts::text(FileManagerTexts::EmptyFolder, set);
    setText(emptyText, FileManagerTexts::fill(notice, "folder", dirInfo.path()));
    setText(btCcText, FileManagerTexts::text(FileManagerTexts::Close, set));
    setText(overText, FileManagerTexts::text(FileManagerTexts::Overwrite, set));
    setText(saveText, FileManagerTexts::text(FileManagerTexts::Save, set));
    setText(cancelText, FileManagerTexts::text(FileManagerTexts::Cancel, set));
    setText(overYesText, FileManagerTexts::text(FileManagerTexts::OverwriteYes, set));
    setText(overNoText, FileManagerTexts::text(FileManagerTexts::OverwriteNo, set));
    setText(namePlaceholder, FileManagerTexts::text(FileManagerTexts::NamePlaceholder, set));
    setText(listEmptyText, FileManagerTexts::text(FileManagerTexts::ListEmpty, set));
}

void FileManager::SelectAvatar(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= files.size()) return;
    const std::string& name = files[static_cast<std::size_t>(index)].name;
    if (VarsINI::setSave) {
        // The listed names all end in ".txt" or ".bck".
        if (inpField) inpField->setText(name.substr(0, name.size() - 4));
        return;
    }
    TextRead read = dirInfo.read(name);
    if (read.problem != ReadProblem::None) {
        showMessage(readProblem(read));
        return;
    }
    VarsINI::file = std::move(read.text);
    if (TitleIMG) TitleIMG->object().setActive(false);
    show(fileListPan, false);
    // The scene is discarded at the load; hiding the entries is all that is left of destroying them.
    for (engine::SceneObject* entry : instanceObjs) show(entry, false);
    instanceObjs.clear();
    if (!VarsINI::file.empty()) VarsINI::isFileLoaded = true;
    runtime().loadScene(scenes::kKey);
}

void FileManager::update() {
    engine::Input& input = runtime().input();
    // While the name field has the keyboard, Escape ends the edit instead (the field keeps it).
    if (!input.held(engine::Key::Escape)) return;
    // Taken: the key screen this leads to must not see it still held and leave for the menu.
    input.claim(engine::Key::Escape);
    cancelLoad();
}

void FileManager::cancelLoad() {
    VarsINI::setSave = false;
    if (!VarsINI::file.empty()) VarsINI::isFileLoaded = true;
    runtime().loadScene(scenes::kKey);
}

std::string FileManager::typedName() const { return inpField ? inpField->text() : std::string(); }

std::string FileManager::savingTitle() const {
    return FileManagerTexts::text(FileManagerTexts::TitleSave, textSet()) + dirInfo.path() + "/" + typedName() +
           kExtension;
}

void FileManager::EditName() {
    setText(Title, savingTitle());
    // A message about the old name no longer applies.
    hideMessage();
}

bool FileManager::refuseTypedName() {
    FileManagerTexts::Id id = FileManagerTexts::NameCharacters;
    switch (checkFileName(typedName(), kExtension)) {
        case FileNameProblem::None: return false;
        case FileNameProblem::Characters: id = FileManagerTexts::NameCharacters; break;
        case FileNameProblem::Dots: id = FileManagerTexts::NameDots; break;
        case FileNameProblem::TooLong: id = FileManagerTexts::NameTooLong; break;
        case FileNameProblem::Reserved: id = FileManagerTexts::NameReserved; break;
    }
    showMessage(FileManagerTexts::text(id, textSet()));
    return true;
}

void FileManager::saveFile() {
    hideMessage();
    if (refuseTypedName()) return;
    show(saveObj, false);
    const std::string name = typedName() + kExtension;
    std::error_code error;
    const EntryKind kind = dirInfo.kindOf(name, error);
    if (error) {
        showMessage(failure(FileManagerTexts::SaveFailed, error));
        show(saveObj, true);
        return;
    }
    if (kind == EntryKind::RegularFile) {
        setText(overNameText, name);
        show(overObj, true);
        return;
    }
    if (kind == EntryKind::Other) {
        showMessage(FileManagerTexts::text(FileManagerTexts::NameTaken, textSet()));
        show(saveObj, true);
        return;
    }
    if (writeTarget()) leaveSaved();
}

void FileManager::overWriteFile() {
    show(overObj, false);
    hideMessage();
    if (refuseTypedName()) {
        show(saveObj, true);
        return;
    }
    if (writeTarget()) leaveSaved();
}

void FileManager::keepOldFile() {
    show(overObj, false);
    show(saveObj, true);
}

bool FileManager::writeTarget() {
    const std::string name = typedName() + kExtension;
    const std::error_code error = dirInfo.write(name, VarsINI::file);
    if (!error) return true;
    showMessage(failure(FileManagerTexts::SaveFailed, error));
    show(saveObj, true);
    return false;
}

void FileManager::leaveSaved() {
    VarsINI::setSave = false;
    VarsINI::isFileLoaded = true;
    cancelLoad();
}

std::string FileManager::failure(FileManagerTexts::Id id, std::error_code error) const {
    const TextSet set = textSet();
    const FileManagerTexts::Id why = reasonId(error, id == FileManagerTexts::ReadFailed);
    std::string reason = FileManagerTexts::text(why, set);
    if (why == FileManagerTexts::WhyOther) reason = FileManagerTexts::fill(std::move(reason), "error", error.message());
    return FileManagerTexts::joinSentences(set, FileManagerTexts::text(id, set), reason);
}

std::string FileManager::readProblem(const TextRead& read) const {
    const TextSet set = textSet();
    switch (read.problem) {
        case ReadProblem::None: return {};
        case ReadProblem::TooLarge: return FileManagerTexts::text(FileManagerTexts::TooLarge, set);
        case ReadProblem::Binary: return FileManagerTexts::text(FileManagerTexts::Binary, set);
        case ReadProblem::NotRegular:
            return FileManagerTexts::joinSentences(set, FileManagerTexts::text(FileManagerTexts::ReadFailed, set),
                                                   FileManagerTexts::text(FileManagerTexts::WhyNotRegular, set));
        case ReadProblem::Failed: return failure(FileManagerTexts::ReadFailed, read.error);
    }
    return {};
}

void FileManager::showMessage(const std::string& text) {
    setText(messageText, text);
    show(messageObj, true);
}

void FileManager::hideMessage() { show(messageObj, false); }

}  // namespace quorix
