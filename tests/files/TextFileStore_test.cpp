// SPDX-License-Identifier: GPL-3.0-or-later
// The text folder on disk: listing, reading with its limits, and saves that never lose the old
// file, whatever step fails.
#include "files/TextFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "FilesFixture.h"
#include "files/FolderListing.h"

using namespace quorix;

namespace filestest {
namespace {

// Runs TextFileStore against a real folder inside the headless host's temporary data folder,
// without loading any screen. Store calls that return an error code are checked as booleans, where
// false means success; read and preview report a ReadProblem instead. Tests lay out files
// directly, call the store, then look at the disk itself. To make a chosen step fail they set the
// global hook engine::fileFaultForTests, which is cleared before and after each test so that a
// fault cannot leak into the next one.
struct TextFileStoreTest : ::testing::Test {
    engine::HeadlessHost host;  // only for its temporary folder
    // Members are built in this order: dir needs the host's folder and store needs dir, so host
    // must stay first.
    fs::path dir = fs::path(host.dataFolder()) / "quorix";
    TextFileStore store{dir.string()};

    void SetUp() override {
        engine::fileFaultForTests = nullptr;
        ASSERT_FALSE(store.createFolder());
    }
    void TearDown() override { engine::fileFaultForTests = nullptr; }
    // Writes through a plain stream, not the store, so neither the hook nor a fault in the store's
    // own write affects the set-up.
    void put(const std::string& name, std::string_view bytes) { writeBytes(dir / name, bytes); }
};

TEST_F(TextFileStoreTest, CreatingTheFolderMakesItsParentsAndLeavesAnExistingOneAlone) {
    put("kept.txt", "kept");
    EXPECT_FALSE(store.createFolder());
    EXPECT_EQ(readBytes(dir / "kept.txt"), "kept");
    TextFileStore deep((dir / "a" / "b" / "c").string());
    EXPECT_FALSE(deep.createFolder());
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
}

// A link is listed with its target's size, here the 3 bytes of "abc". The extension match is
// case-sensitive, so b.TXT is left out. The result is sorted because the test relies on no listing
// order.
TEST_F(TextFileStoreTest, ListsRegularFilesAndLinksToThemWithTheirSizes) {
    put("a.txt", "12345");
    writeBytes(fs::path(host.dataFolder()) / "outside.txt", "abc");
    fs::create_symlink(fs::path(host.dataFolder()) / "outside.txt", dir / "link.txt");
    put("b.TXT", "upper case is another extension");
    std::vector<TextFileInfo> files;
    ASSERT_FALSE(store.list(files));
    std::vector<std::pair<std::string, std::uintmax_t>> got;
    for (const auto& f : files) got.emplace_back(f.name, f.size);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::uintmax_t>>{{"a.txt", 5}, {"link.txt", 3}}));
}

// The file manager's listing takes each entry's type from the folder and its size from reading
// its start; it must come to what a look at every name gives: the same names in the same order,
// the same kinds, and once read the same sizes.
TEST_F(TextFileStoreTest, TheListingKeptOpenForReadingFindsWhatLookingAtEachNameFinds) {
    const fs::path outside = fs::path(host.dataFolder()) / "outside";
    writeBytes(outside.string() + ".txt", "abc");
    fs::create_directories(outside);
    put("a.txt", "12345");
    put("b.bck", std::string(5000, 'B'));
    put("empty.txt", "");
    fs::create_symlink(outside.string() + ".txt", dir / "link.txt");
    fs::create_symlink(dir / "missing", dir / "dangling.txt");
    fs::create_symlink(outside, dir / "folderlink.txt");
    fs::create_directories(dir / "folder.bck");
#ifndef __EMSCRIPTEN__
    // The browser's folders hold no FIFOs.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    fs::create_symlink(dir / "fifo.txt", dir / "fifolink.bck");
#endif
    std::vector<TextFileInfo> looked, kept;
    ASSERT_FALSE(store.list(looked));
    FolderListing listing;
    ASSERT_FALSE(store.list(kept, listing));
    ASSERT_EQ(kept.size(), looked.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(looked[i].name);
        EXPECT_EQ(kept[i].name, looked[i].name);
        EXPECT_EQ(kept[i].regular, looked[i].regular);
        const TextRead& start = listing.start(kept[i]);
        EXPECT_EQ(kept[i].size, looked[i].size);
        EXPECT_EQ(start.problem == ReadProblem::NotRegular, !looked[i].regular);
    }
    std::vector<std::string> names;
    for (const TextFileInfo& f : looked) names.push_back(f.name);
    std::sort(names.begin(), names.end());
#ifdef __EMSCRIPTEN__
    const std::vector<std::string> expected{"a.txt", "b.bck", "empty.txt", "link.txt"};
#else
    const std::vector<std::string> expected{"a.txt", "b.bck", "empty.txt", "fifo.txt", "fifolink.bck", "link.txt"};
#endif
    EXPECT_EQ(names, expected);
}

TEST_F(TextFileStoreTest, AListingFailureIsReportedAndListsNothing) {
    put("a.txt", "a");
    engine::fileFaultForTests = [](engine::FileStep s, const std::string&) {
        return s == engine::FileStep::List ? std::make_error_code(std::errc::io_error) : std::error_code{};
    };
    // The stale entry shows that a failed listing empties the caller's vector and does not just
    // leave it untouched.
    std::vector<TextFileInfo> files{{"stale", 1}};
    EXPECT_EQ(store.list(files), std::errc::io_error);
    EXPECT_TRUE(files.empty());
    TextFileStore missing((dir / "nope").string());
    engine::fileFaultForTests = nullptr;
    EXPECT_TRUE(missing.list(files));
}

// The limit is inclusive: exactly kMaxTextBytes is read, one byte more is refused with no partial
// text. The preview still reports TooLarge but delivers its first kPreviewBytes.
TEST_F(TextFileStoreTest, AFileOverTheLimitIsRefusedWholeButPreviewed) {
    std::string big(TextFileStore::kMaxTextBytes + 1, 'A');
    put("big.txt", big);
    put("edge.txt", std::string(TextFileStore::kMaxTextBytes, 'B'));
    const TextRead whole = store.read("big.txt");
    EXPECT_EQ(whole.problem, ReadProblem::TooLarge);
    EXPECT_TRUE(whole.text.empty());
    const TextRead start = store.preview("big.txt");
    EXPECT_EQ(start.problem, ReadProblem::TooLarge);
    EXPECT_EQ(start.text, std::string(TextFileStore::kPreviewBytes, 'A'));
    EXPECT_TRUE(start.more);
    const TextRead edge = store.read("edge.txt");
    EXPECT_EQ(edge.problem, ReadProblem::None);
    EXPECT_EQ(edge.text.size(), TextFileStore::kMaxTextBytes);
}

TEST_F(TextFileStoreTest, APreviewReadsOnlyTheStartAndKeepsWholeCharacters) {
    // A two-byte letter straddles the preview's end.
    std::string text(TextFileStore::kPreviewBytes - 1, 'a');
    // The letter is D0 96 in UTF-8, so D0 is the last byte inside the preview and 96 the first
    // outside. The half letter is dropped, which leaves kPreviewBytes - 1 bytes, while size still
    // counts the whole file.
    text += "Ж and more";
    put("t.txt", text);
    const TextRead start = store.preview("t.txt");
    EXPECT_EQ(start.problem, ReadProblem::None);
    EXPECT_EQ(start.text, std::string(TextFileStore::kPreviewBytes - 1, 'a'));
    EXPECT_TRUE(start.more);
    EXPECT_EQ(start.size, text.size());
    put("short.txt", "short");
    EXPECT_FALSE(store.preview("short.txt").more);
}

// Opening a FIFO for reading can block until a writer comes, and /dev/zero never ends, so the type
// has to be known before any read. The link to /dev/zero is judged by its target. A missing file
// is a different problem, Failed, and carries the system's error.
TEST_F(TextFileStoreTest, SpecialFilesAreNotOpened) {
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    fs::create_directories(dir / "dir.txt");
    fs::create_symlink("/dev/zero", dir / "zero.txt");
    for (const char* name : {"fifo.txt", "dir.txt", "zero.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.read(name).problem, ReadProblem::NotRegular);
        EXPECT_EQ(store.preview(name).problem, ReadProblem::NotRegular);
    }
    const TextRead missing = store.read("missing.txt");
    EXPECT_EQ(missing.problem, ReadProblem::Failed);
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
}

TEST_F(TextFileStoreTest, KindsOfNamesInUse) {
    put("file.txt", "x");
    fs::create_directories(dir / "dir.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    fs::create_symlink(dir / "file.txt", dir / "link.txt");
    // A link to nothing still occupies its name, so it is Other and not None. A free name is an
    // ordinary answer, with no error set.
    fs::create_symlink(dir / "missing", dir / "dangling.txt");
    const struct {
        const char* name;
        EntryKind kind;
    } cases[] = {{"none.txt", EntryKind::None},        {"file.txt", EntryKind::RegularFile},
                 {"link.txt", EntryKind::RegularFile}, {"dir.txt", EntryKind::Other},
                 {"fifo.txt", EntryKind::Other},       {"dangling.txt", EntryKind::Other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        EXPECT_EQ(store.kindOf(c.name, ec), c.kind);
        EXPECT_FALSE(ec);
    }
}

TEST_F(TextFileStoreTest, WritesExactlyTheTextAndReplacesTheOldFile) {
    // The old text is longer than the new one, so a save that overwrote in place without
    // truncating would leave its tail behind.
    put("x.txt", "a much longer old text than the new one");
    ASSERT_FALSE(store.write("x.txt", "new"));
    EXPECT_EQ(readBytes(dir / "x.txt"), "new");
    ASSERT_FALSE(store.write("empty.txt", ""));
    EXPECT_EQ(fs::file_size(dir / "empty.txt"), 0u);
    const std::string text = "Ж\n日本\r\n";
    ASSERT_FALSE(store.write("utf8.txt", text));
    EXPECT_EQ(readBytes(dir / "utf8.txt"), text);
    EXPECT_EQ(entriesOf(dir), (std::vector<std::string>{"empty.txt", "utf8.txt", "x.txt"}));
}

TEST_F(TextFileStoreTest, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn) {
    // The mask belongs to the whole process; fixing it at 022 makes the expected rw-r--r--
    // independent of the environment.
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(store.write("new.txt", "n"));
    put("old.txt", "o");
    // This is 0640, unlike the 0644 of a new file, so a replacement that did not take over the old
    // mode would let others read it.
    fs::permissions(dir / "old.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(store.write("old.txt", "p"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "new.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status(dir / "old.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFileStoreTest, SavingUnderALinkReplacesTheLinkNotWhatItPointsTo) {
    const fs::path outside = fs::path(host.dataFolder()) / "outside.txt";
    writeBytes(outside, "outside");
    fs::create_symlink(outside, dir / "link.txt");
    ASSERT_FALSE(store.write("link.txt", "inside"));
    EXPECT_EQ(readBytes(outside), "outside");
    EXPECT_FALSE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readBytes(dir / "link.txt"), "inside");
}

TEST_F(TextFileStoreTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBehind) {
    using Step = engine::FileStep;
    // Longer than one chunk of the writer (1 MiB), so that a write can fail halfway.
    const std::string text(std::size_t{3} << 20, 'x');
    for (const Step failing : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        put("x.txt", "old");
        // The count runs on across both saves of a round: in the Write round x.txt fails at its
        // second chunk, and new.txt already at its first.
        int writes = 0;
        // The hook refers to this round's failing and writes, so it may only be called while they
        // exist. The next round sets a new hook before its first save, and TearDown clears the
        // last one.
        engine::fileFaultForTests = [&](Step s, const std::string&) {
            // A write fails after the first chunk has gone out, as a disk that fills up would.
            if (s == Step::Write && failing == Step::Write)
                return ++writes > 1 ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
            return s == failing ? std::make_error_code(std::errc::io_error) : std::error_code{};
        };
        EXPECT_TRUE(store.write("x.txt", text));
        EXPECT_EQ(readBytes(dir / "x.txt"), "old");
        EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"x.txt"});
        EXPECT_TRUE(store.write("new.txt", text));
        EXPECT_FALSE(fs::exists(dir / "new.txt"));
    }
}

TEST_F(TextFileStoreTest, AReadOnlyFolderRefusesTheSaveAndKeepsTheOldFile) {
    if (runningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    put("x.txt", "old");
    // The folder can still be entered and listed but takes no new entries. The old file itself
    // stays writable, so the refusal comes from the folder, and writing straight into the file
    // would have got through.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::error_code e = store.write("x.txt", "new");
    // Restored before the checks, so that the host can remove its temporary folder even when one
    // of them fails.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(e, std::errc::permission_denied);
    EXPECT_EQ(readBytes(dir / "x.txt"), "old");
}

}  // namespace
}  // namespace filestest
