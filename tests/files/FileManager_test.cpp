// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager screen driven through its real scene: the two modes, the test file, the list's
// order, the overwrite question and every way back to the key screen.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "FilesFixture.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/ScrollList.h"

namespace filestest {
namespace {

// Expected three times: as the content of the test file, as its preview in the list and as the
// text handed to the key screen.
constexpr const char* kTestText = "CQ CQ CQ CQDX CQDX CQDX DE 0Q0QQ 0Q0QQ 0Q0QQ 0Q0QQ +K";

using FileManagerTest = FilesFixture;

TEST_F(FileManagerTest, OpenModeOnAMissingFolderCreatesItWritesTheTestFileAndSaysSo) {
    // Makes sure the folder is really missing, or the check that opening creates it would prove
    // nothing.
    ASSERT_FALSE(fs::exists(folder()));
    FileManager& m = openScreen(false);

    ASSERT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(contentOf("test.txt"), kTestText);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"test.txt"});
    EXPECT_TRUE(shown(m.emptyDir));
    // The notice must name the folder, so the user can tell where the test file was written.
    EXPECT_NE(m.emptyText->text().find(folder().string()), std::string::npos) << m.emptyText->text();
    EXPECT_EQ(entry(0).fileNameText->text(), "test.txt");
    EXPECT_EQ(entry(0).FileText->text(), kTestText);
    // Open mode shows only the folder in its title; save mode adds the file name to it.
    EXPECT_EQ(m.Title->text(), "Open File - " + folder().string());
    EXPECT_TRUE(shown(&m.BtCc->object()));
    EXPECT_FALSE(shown(m.saveObj));
    EXPECT_FALSE(messageShown());

    // Choosing it hands its text to the key screen.
    press(*m.instanceObjs[0]);
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(VarsINI::file, kTestText);
    EXPECT_TRUE(VarsINI::isFileLoaded);
}

// The counterpart of the test above: save mode has no need of a file to open, so it leaves an
// empty folder empty and shows the empty-list text in place of the notice.
TEST_F(FileManagerTest, SaveModeOnAnEmptyFolderWritesNothingAndShowsNoNotice) {
    FileManager& m = openScreen(true, "CQ");
    EXPECT_TRUE(fm().files.empty());
    EXPECT_TRUE(fm().instanceObjs.empty());
    EXPECT_TRUE(entriesOf(folder()).empty());
    EXPECT_FALSE(shown(m.emptyDir));
    EXPECT_TRUE(shown(m.listEmptyObj));
    EXPECT_TRUE(shown(m.saveObj));
    EXPECT_FALSE(shown(&m.BtCc->object()));
    EXPECT_EQ(m.Title->text(), "Save File as - " + folder().string() + "/.txt");
}

TEST_F(FileManagerTest, ListsTextFilesThenBackupsAndNothingElse) {
    put("b.txt", "bee");
    put("a.bck", "ay");
    // A folder whose name ends in .txt is no text file, and the file inside it must not be listed
    // either, so the listing neither trusts the name alone nor goes into subfolders.
    fs::create_directories(folder() / "c.txt");
    writeBytes(folder() / "c.txt" / "inner.txt", "hidden");
    put("notes.md", "not listed");
    put("txt", "no extension");
    openScreen(false);
    // b.txt comes before a.bck although "a" sorts first: the kind of file decides before the name
    // does.
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"b.txt", "a.bck"}));
    EXPECT_EQ(fm().instanceObjs.size(), 2u);
    // The entry's index is its position in the whole list and does not start again at the backups.
    EXPECT_EQ(entry(1).index, 1);
    EXPECT_EQ(entry(1).FileText->text(), "ay");
    EXPECT_FALSE(shown(fm().emptyDir));
}

// The names are put down with the two kinds mixed, so the grouping cannot come from the order of
// writing. The order within each kind is not checked.
TEST_F(FileManagerTest, EveryTextFileComesBeforeEveryBackup) {
    for (const char* name : {"z.bck", "a.txt", "m.bck", "q.txt", "b.bck", "c.txt"}) put(name, name);
    openScreen(false);
    const std::vector<std::string> names = listedNames();
    ASSERT_EQ(names.size(), 6u);
    // Three of the six names are text files, so positions 0 to 2 must end in .txt and 3 to 5 must
    // not.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].ends_with(".txt"), i < 3) << names[i];
}

TEST_F(FileManagerTest, ChoosingABackupInSaveModeTakesItsNameAndSavingWritesATextFile) {
    put("notes.bck", "old backup");
    FileManager& m = openScreen(true, "NEW TEXT");
    // In save mode a press on an entry only fills the name field, without the extension, and the
    // screen stays.
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_EQ(m.inpField->text(), "notes");
    EXPECT_EQ(m.Title->text(), "Save File as - " + folder().string() + "/notes.txt");

    // notes.txt does not exist yet, so there is no question. The .bck ending is not carried over,
    // which is why the backup keeps its old content.
    press(button("Save"));
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(contentOf("notes.txt"), "NEW TEXT");
    EXPECT_EQ(contentOf("notes.bck"), "old backup");
    EXPECT_FALSE(VarsINI::setSave);
    EXPECT_TRUE(VarsINI::isFileLoaded);
}

TEST_F(FileManagerTest, SavingOverAnExistingFileAsksFirstAndWritesOnlyOnConfirm) {
    put("x.txt", "old");
    FileManager& m = openScreen(true, "new");
    typeName("x");
    press(button("Save"));
    EXPECT_TRUE(shown(m.overObj));
    // The question takes the place of the save controls, so Save cannot be pressed a second time
    // under it.
    EXPECT_FALSE(shown(m.saveObj));
    EXPECT_EQ(contentOf("x.txt"), "old");
    EXPECT_FALSE(onKeyScreen());
    // Save mode stays on while the question waits; it ends only when the file has been written.
    EXPECT_TRUE(VarsINI::setSave);

    press(button("Overwrite"));
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(contentOf("x.txt"), "new");
    EXPECT_FALSE(VarsINI::setSave);
    EXPECT_TRUE(VarsINI::isFileLoaded);
}

TEST_F(FileManagerTest, RefusingTheOverwriteKeepsTheOldFileAndGivesTheSaveControlsBack) {
    put("x.txt", "old");
    FileManager& m = openScreen(true, "new");
    typeName("x");
    press(button("Save"));
    press(button("Keep"));
    // Refusing undoes only the question: the save controls return, nothing is written and the user
    // can pick another name.
    EXPECT_FALSE(shown(m.overObj));
    EXPECT_TRUE(shown(m.saveObj));
    EXPECT_EQ(contentOf("x.txt"), "old");

    // Another name then saves without a question.
    typeName("y");
    press(button("Save"));
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(contentOf("y.txt"), "new");
    EXPECT_EQ(contentOf("x.txt"), "old");
}

TEST_F(FileManagerTest, WhileTheQuestionIsOpenNothingUnderItTakesAPress) {
    put("x.txt", "old");
    put("y.txt", "other");
    FileManager& m = openScreen(true, "new");
    typeName("x");
    press(button("Save"));
    ASSERT_TRUE(shown(m.overObj));
    // Choosing an entry in save mode puts its name into the field, so a press that got through to
    // the list could be seen there.
    press(*m.instanceObjs[1]);
    EXPECT_EQ(m.inpField->text(), "x");
    EXPECT_TRUE(shown(m.overObj));
}

TEST_F(FileManagerTest, OpeningAnEmptyFileLeavesTheHandOverFlagAsItWas) {
    // Both starting values are needed: with one alone, a press that always set or always cleared
    // the flag could pass.
    for (const bool flagBefore : {false, true}) {
        SCOPED_TRACE(flagBefore);
        put("empty.txt", "");
        FileManager& m = openScreen(false, "earlier text");
        // Set after the screen has opened, so only the press on the entry can change it before the
        // check.
        VarsINI::isFileLoaded = flagBefore;
        EXPECT_EQ(entry(0).FileText->text(), english(FileManagerTexts::PreviewEmpty));
        press(*m.instanceObjs[0]);
        EXPECT_TRUE(onKeyScreen());
        // The empty text does replace the earlier one; only the flag is left alone.
        EXPECT_EQ(VarsINI::file, "");
        EXPECT_EQ(VarsINI::isFileLoaded, flagBefore);
    }
}

// The text waiting when the screen opened decides the flag: "CQ TEST" is handed back with the flag
// set, while an empty text leaves it false. The text itself is unchanged in both cases.
TEST_F(FileManagerTest, ClosingHandsAPendingTextBackAndNothingOtherwise) {
    const struct {
        const char* pending;
        bool handedOver;
    } cases[] = {{"CQ TEST", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        // Cleared in each round, because the first case leaves it true and the second expects
        // false.
        VarsINI::isFileLoaded = false;
        put("a.txt", "a");
        FileManager& m = openScreen(false, c.pending);
        press(m.BtCc);
        EXPECT_TRUE(onKeyScreen());
        EXPECT_EQ(VarsINI::file, c.pending);
        EXPECT_EQ(VarsINI::isFileLoaded, c.handedOver);
        EXPECT_FALSE(VarsINI::setSave);
    }
}

TEST_F(FileManagerTest, CancelInSaveModeLeavesWithoutWritingAndHandsTheTextBack) {
    openScreen(true, "unsaved");
    typeName("draft");
    // Cancel ends save mode and hands the text back as the close button does, so the unsaved text
    // is not lost and the typed name leaves no file.
    press(button("Cancel"));
    EXPECT_TRUE(onKeyScreen());
    EXPECT_FALSE(fs::exists(folder() / "draft.txt"));
    EXPECT_FALSE(VarsINI::setSave);
    EXPECT_TRUE(VarsINI::isFileLoaded);
    EXPECT_EQ(VarsINI::file, "unsaved");
}

TEST_F(FileManagerTest, AnEmptyNameSavesDotTxtAndAnEmptyTextSavesAnEmptyFile) {
    openScreen(true, "");
    // The name field was never touched, so the file's name is the extension alone.
    press(button("Save"));
    EXPECT_TRUE(onKeyScreen());
    // An assertion, because asking for the size of a missing file would throw.
    ASSERT_TRUE(fs::is_regular_file(folder() / ".txt"));
    EXPECT_EQ(fs::file_size(folder() / ".txt"), 0u);
    // Every completed save sets the flag, even for an empty text.
    EXPECT_TRUE(VarsINI::isFileLoaded);
}

TEST_F(FileManagerTest, AWholeTextComesBackUnchangedAndIsWrittenWithoutAByteOrderMark) {
    // Mixes both kinds of line end, a tab, three scripts and a four-byte character. The comparison
    // is by bytes, so a changed line end, a lost character or an added mark at the start would
    // show.
    const std::string text = "Line one\nЛиния два\r\n\t第三行 \xF0\x9F\x98\x80\n";
    openScreen(true, text);
    typeName("round trip");
    press(button("Save"));
    EXPECT_EQ(contentOf("round trip.txt"), text);

    // Emptied so that the last check can pass only on what was read back from the file, not on the
    // text left over from saving.
    VarsINI::file.clear();
    openScreen(false);
    ASSERT_EQ(listedNames(), std::vector<std::string>{"round trip.txt"});
    press(*fm().instanceObjs[0]);
    EXPECT_EQ(VarsINI::file, text);
}

TEST_F(FileManagerTest, TheTitleFollowsTheTypedName) {
    FileManager& m = openScreen(true, "x");
    // Types through the host instead of the fixture's helper. The field is activated first and
    // given a step, so it is ready to take the typed characters.
    m.inpField->activate();
    host.step();
    host.typeText("my file");
    host.step();
    EXPECT_EQ(m.inpField->text(), "my file");
    EXPECT_EQ(m.Title->text(), "Save File as - " + folder().string() + "/my file.txt");
}

TEST_F(FileManagerTest, AFileGoneSinceTheListingGetsAMessageAndTheScreenStays) {
    put("gone.txt", "here");
    FileManager& m = openScreen(false, "kept");
    // Removed after the screen has made its list, so the entry is still there to press but its
    // file is not.
    fs::remove(folder() / "gone.txt");
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::ReadFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyGone)), std::string::npos) << message();
    // A failed read must not touch the text held before, or the user would lose it to a file that
    // was never opened.
    EXPECT_EQ(VarsINI::file, "kept");
    // Still usable: the close button leaves.
    press(m.BtCc);
    EXPECT_TRUE(onKeyScreen());
}

TEST_F(FileManagerTest, AFolderThatCannotBeMadeIsReportedAndTheScreenStillLeaves) {
    // A plain file where the folder should be.
    writeBytes(folder(), "in the way");
    // Creating the folder fails because a plain file has its name. The screen reports this, lists
    // nothing and leaves that file's bytes as they were.
    FileManager& m = openScreen(false, "text");
    EXPECT_TRUE(messageSays(FileManagerTexts::FolderFailed));
    EXPECT_FALSE(shown(m.emptyDir));
    EXPECT_TRUE(fm().files.empty());
    EXPECT_EQ(readBytes(folder()), "in the way");
    press(m.BtCc);
    EXPECT_TRUE(onKeyScreen());
}

TEST_F(FileManagerTest, ATestFileThatCannotBeWrittenIsReportedNotAnnounced) {
    // The folder can be made, but writing the test file fails as on a full disk. The message uses
    // the same sentence as a failed folder, followed by the reason.
    engine::fileFaultForTests = [](engine::FileStep step, const std::string&) {
        return step == engine::FileStep::Write ? std::make_error_code(std::errc::no_space_on_device)
                                               : std::error_code{};
    };
    FileManager& m = openScreen(false);
    EXPECT_FALSE(shown(m.emptyDir));
    EXPECT_TRUE(messageSays(FileManagerTexts::FolderFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyFull)), std::string::npos);
    // The failed write must leave nothing behind, not even a partly written file that the next
    // opening would list.
    EXPECT_TRUE(entriesOf(folder()).empty());
}

TEST_F(FileManagerTest, PressingTheMessageDismissesIt) {
    FileManager& m = openScreen(true, "t");
    // A refused name is the shortest way to a message, as it needs no file and no fault.
    typeName("a/b");
    press(button("Save"));
    ASSERT_TRUE(messageShown());
    press(*m.messageObj);
    EXPECT_FALSE(messageShown());
}

// The listing does not look at each file; the size comes from reading its start, and a file that
// cannot be opened still shows the size the folder knows.
TEST_F(FileManagerTest, EveryEntryShowsItsFilesSizeAlsoWhenItCannotBeRead) {
    const struct {
        const char* name;
        std::size_t bytes;
        const char* label;
    } cases[] = {{"empty.txt", 0, "0 B"},
                 {"short.txt", 5, "5 B"},
                 {"page.txt", 1500, "1 KB"},
                 {"long.txt", std::size_t{3} << 20, "3 MB"},
                 {"huge.txt", std::size_t{5} << 20, "5 MB"},
                 {"locked.bck", 2048, "2 KB"}};
    for (const auto& c : cases) put(c.name, std::string(c.bytes, 'E'));
    engine::fileFaultForTests = [](engine::FileStep step, const std::string& path) {
        return step == engine::FileStep::Open && path.ends_with("locked.bck")
                   ? std::make_error_code(std::errc::permission_denied)
                   : std::error_code{};
    };
    openScreen(false);
    const std::vector<std::string> names = listedNames();
    ASSERT_EQ(names.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), c.name) - names.begin());
        ASSERT_LT(at, names.size());
        ASSERT_NE(entry(at).sizeText, nullptr);
        EXPECT_EQ(entry(at).sizeText->text(), c.label);
        EXPECT_EQ(fm().files[at].size, c.bytes);
    }
}

// What a save killed halfway leaves is taken away when the screen lists the folder, once it is a
// few seconds old and no writer holds it; it is never listed.
TEST_F(FileManagerTest, OpeningTheScreenTakesAwayOnlyTheStaleLeftoversOfASave) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's file layer gives every file the latest modification time it can hold, so no "
                    "leftover is ever old enough to be taken";
#endif
    put("kept.txt", "kept");
    const std::string prefix(engine::AtomicFile::kTempPrefix);
    const auto aged = [](const fs::path& p) {
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    };
    // Named as the writer names them, and as a temporary that ends in .txt, which is also no text.
    put(prefix + "stale", "left by a killed save");
    put(prefix + "stale.txt", "left by a killed save");
    aged(folder() / (prefix + "stale.txt"));
    aged(folder() / (prefix + "stale"));
    put(prefix + "fresh", "a writer may be about to lock it");
    engine::AtomicFile live;
    ASSERT_FALSE(live.open((folder() / "live.txt").string()));
    ASSERT_FALSE(live.write("live"));
    aged(live.tempPath());

    openScreen(false);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"kept.txt"});
    std::vector<std::string> left = entriesOf(folder());
    EXPECT_EQ(std::find(left.begin(), left.end(), prefix + "stale"), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), prefix + "stale.txt"), left.end());
    EXPECT_NE(std::find(left.begin(), left.end(), prefix + "fresh"), left.end());
    EXPECT_FALSE(live.commit()) << "the live writer's temporary was taken";
    EXPECT_EQ(contentOf("live.txt"), "live");
}

// Only the entries in view (and a few beyond) have drawn rows, passed from entry to entry as the
// list scrolls: scrolling through the whole list, down and back up, shows every file once, in
// list order, each entry in view with its own name and text, and the rows made stay a screenful.
TEST_F(FileManagerTest, ScrollingShowsEveryFileOnceInOrderWithRowsForAScreenfulOnly) {
    constexpr int kFiles = 150;
    for (int i = 0; i < kFiles; ++i) put("f" + std::to_string(i * 7919 % 1000) + ".txt", "text " + std::to_string(i));
    FileManager& m = openScreen(false);
    const std::vector<std::string> names = listedNames();
    ASSERT_EQ(names.size(), std::size_t(kFiles));
    engine::ScrollList& list = *host.scene()->find("List")->getComponent<engine::ScrollList>();

    // Each step shows the entries in view; returns their names, checking what each one draws.
    std::size_t mostInView = 0;
    const auto look = [&]() {
        std::vector<std::string> seen;
        std::map<const FileRow*, int> rowsUsed;
        for (const engine::SceneObject* o : list.entriesInView()) {
            const FileScript* e = o->getComponent<FileScript>();
            EXPECT_NE(e, nullptr);
            if (!e) continue;
            const FileRow* row = e->row();
            EXPECT_NE(row, nullptr) << "entry " << e->index << " is in view without a drawn row";
            if (!row) continue;
            EXPECT_EQ(row->object->parent(), o);
            EXPECT_TRUE(row->object->activeInHierarchy());
            EXPECT_EQ(++rowsUsed[row], 1) << "one row draws two entries";
            EXPECT_EQ(row->name->text(), names[static_cast<std::size_t>(e->index)]);
            EXPECT_EQ(row->preview->text(), contentOf(names[static_cast<std::size_t>(e->index)]));
            seen.push_back(row->name->text());
        }
        mostInView = std::max(mostInView, seen.size());
        return seen;
    };
    const auto rowsMade = [&] {
        std::size_t n = 0;
        for (const engine::SceneObject* o : m.instanceObjs)
            for (const engine::SceneObject* c : o->children()) n += c->name() == "Row";
        return n;
    };
    // The names in the order they came into view, each once (scrolling up, the lowest first).
    const auto scrollThrough = [&](float step) {
        std::vector<std::string> order;
        const auto note = [&] {
            std::vector<std::string> seen = look();
            if (step < 0) std::reverse(seen.begin(), seen.end());
            for (const std::string& name : seen)
                if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        };
        for (int guard = 0; guard < 2000; ++guard) {
            note();
            const float before = list.scrollOffset();
            list.scrollBy(step);
            host.step();
            (void)host.drawList();
            if (list.scrollOffset() == before) break;
        }
        note();
        return order;
    };

    EXPECT_EQ(scrollThrough(137), names);
    std::vector<std::string> up = scrollThrough(-251);
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, names);
    ASSERT_GT(mostInView, 3u);
    EXPECT_LT(mostInView, std::size_t(kFiles) / 4);
    EXPECT_LE(rowsMade(), mostInView + 2 * FileManager::kRowsBeyond + 2);
    // A jump far down the list, as a drag of the scroll bar would: the new view is drawn at once.
    list.setScrollOffset(list.maxScrollOffset() / 2);
    EXPECT_FALSE(look().empty());
    // The entry in view still opens its own file.
    const engine::SceneObject* shownEntry = list.entriesInView().at(1);
    const int index = shownEntry->getComponent<FileScript>()->index;
    press(*shownEntry);
    EXPECT_TRUE(onKeyScreen());
    EXPECT_EQ(VarsINI::file, contentOf(names[static_cast<std::size_t>(index)]));
}

}  // namespace
}  // namespace filestest
