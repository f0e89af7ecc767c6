// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager screen driven through its real scene: the two modes, the test file, the list's
// order, the overwrite question and every way back to the key screen.
#include <gtest/gtest.h>

#include "FilesFixture.h"

namespace filestest {
namespace {

constexpr const char* kTestText = "CQ CQ CQ CQDX CQDX CQDX DE 0Q0QQ 0Q0QQ 0Q0QQ 0Q0QQ +K";

using FileManagerTest = FilesFixture;

TEST_F(FileManagerTest, OpenModeOnAMissingFolderCreatesItWritesTheTestFileAndSaysSo) {
    ASSERT_FALSE(fs::exists(folder()));
    FileManager& m = openScreen(false);

    ASSERT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(contentOf("test.txt"), kTestText);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"test.txt"});
    EXPECT_TRUE(shown(m.emptyDir));
    EXPECT_NE(m.emptyText->text().find(folder().string()), std::string::npos) << m.emptyText->text();
    EXPECT_EQ(entry(0).fileNameText->text(), "test.txt");
    EXPECT_EQ(entry(0).FileText->text(), kTestText);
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
    fs::create_directories(folder() / "c.txt");
    writeBytes(folder() / "c.txt" / "inner.txt", "hidden");
    put("notes.md", "not listed");
    put("txt", "no extension");
    openScreen(false);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"b.txt", "a.bck"}));
    EXPECT_EQ(fm().instanceObjs.size(), 2u);
    EXPECT_EQ(entry(1).index, 1);
    EXPECT_EQ(entry(1).FileText->text(), "ay");
    EXPECT_FALSE(shown(fm().emptyDir));
}

TEST_F(FileManagerTest, EveryTextFileComesBeforeEveryBackup) {
    for (const char* name : {"z.bck", "a.txt", "m.bck", "q.txt", "b.bck", "c.txt"}) put(name, name);
    openScreen(false);
    const std::vector<std::string> names = listedNames();
    ASSERT_EQ(names.size(), 6u);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].ends_with(".txt"), i < 3) << names[i];
}

TEST_F(FileManagerTest, ChoosingABackupInSaveModeTakesItsNameAndSavingWritesATextFile) {
    put("notes.bck", "old backup");
    FileManager& m = openScreen(true, "NEW TEXT");
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_EQ(m.inpField->text(), "notes");
    EXPECT_EQ(m.Title->text(), "Save File as - " + folder().string() + "/notes.txt");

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
    EXPECT_FALSE(shown(m.saveObj));
    EXPECT_EQ(contentOf("x.txt"), "old");
    EXPECT_FALSE(onKeyScreen());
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
    press(*m.instanceObjs[1]);
    EXPECT_EQ(m.inpField->text(), "x");
    EXPECT_TRUE(shown(m.overObj));
}

TEST_F(FileManagerTest, OpeningAnEmptyFileLeavesTheHandOverFlagAsItWas) {
    for (const bool flagBefore : {false, true}) {
        SCOPED_TRACE(flagBefore);
        put("empty.txt", "");
        FileManager& m = openScreen(false, "earlier text");
        VarsINI::isFileLoaded = flagBefore;
        EXPECT_EQ(entry(0).FileText->text(), english(FileManagerTexts::PreviewEmpty));
        press(*m.instanceObjs[0]);
        EXPECT_TRUE(onKeyScreen());
        EXPECT_EQ(VarsINI::file, "");
        EXPECT_EQ(VarsINI::isFileLoaded, flagBefore);
    }
}

TEST_F(FileManagerTest, ClosingHandsAPendingTextBackAndNothingOtherwise) {
    const struct {
        const char* pending;
        bool handedOver;
    } cases[] = {{"CQ TEST", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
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
    press(button("Cancel"));
    EXPECT_TRUE(onKeyScreen());
    EXPECT_FALSE(fs::exists(folder() / "draft.txt"));
    EXPECT_FALSE(VarsINI::setSave);
    EXPECT_TRUE(VarsINI::isFileLoaded);
    EXPECT_EQ(VarsINI::file, "unsaved");
}

TEST_F(FileManagerTest, AnEmptyNameSavesDotTxtAndAnEmptyTextSavesAnEmptyFile) {
    openScreen(true, "");
    press(button("Save"));
    EXPECT_TRUE(onKeyScreen());
    ASSERT_TRUE(fs::is_regular_file(folder() / ".txt"));
    EXPECT_EQ(fs::file_size(folder() / ".txt"), 0u);
    // Every completed save sets the flag, even for an empty text.
    EXPECT_TRUE(VarsINI::isFileLoaded);
}

TEST_F(FileManagerTest, AWholeTextComesBackUnchangedAndIsWrittenWithoutAByteOrderMark) {
    const std::string text = "Line one\nЛиния два\r\n\t第三行 \xF0\x9F\x98\x80\n";
    openScreen(true, text);
    typeName("round trip");
    press(button("Save"));
    EXPECT_EQ(contentOf("round trip.txt"), text);

    VarsINI::file.clear();
    openScreen(false);
    ASSERT_EQ(listedNames(), std::vector<std::string>{"round trip.txt"});
    press(*fm().instanceObjs[0]);
    EXPECT_EQ(VarsINI::file, text);
}

TEST_F(FileManagerTest, TheTitleFollowsTheTypedName) {
    FileManager& m = openScreen(true, "x");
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
    fs::remove(folder() / "gone.txt");
    press(*m.instanceObjs[0]);
    EXPECT_FALSE(onKeyScreen());
    EXPECT_TRUE(messageSays(FileManagerTexts::ReadFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyGone)), std::string::npos) << message();
    EXPECT_EQ(VarsINI::file, "kept");
    // Still usable: the close button leaves.
    press(m.BtCc);
    EXPECT_TRUE(onKeyScreen());
}

TEST_F(FileManagerTest, AFolderThatCannotBeMadeIsReportedAndTheScreenStillLeaves) {
    // A plain file where the folder should be.
    writeBytes(folder(), "in the way");
    FileManager& m = openScreen(false, "text");
    EXPECT_TRUE(messageSays(FileManagerTexts::FolderFailed));
    EXPECT_FALSE(shown(m.emptyDir));
    EXPECT_TRUE(fm().files.empty());
    EXPECT_EQ(readBytes(folder()), "in the way");
    press(m.BtCc);
    EXPECT_TRUE(onKeyScreen());
}

TEST_F(FileManagerTest, ATestFileThatCannotBeWrittenIsReportedNotAnnounced) {
    engine::fileFaultForTests = [](engine::FileStep step, const std::string&) {
        return step == engine::FileStep::Write ? std::make_error_code(std::errc::no_space_on_device)
                                               : std::error_code{};
    };
    FileManager& m = openScreen(false);
    EXPECT_FALSE(shown(m.emptyDir));
    EXPECT_TRUE(messageSays(FileManagerTexts::FolderFailed));
    EXPECT_NE(message().find(english(FileManagerTexts::WhyFull)), std::string::npos);
    EXPECT_TRUE(entriesOf(folder()).empty());
}

TEST_F(FileManagerTest, PressingTheMessageDismissesIt) {
    FileManager& m = openScreen(true, "t");
    typeName("a/b");
    press(button("Save"));
    ASSERT_TRUE(messageShown());
    press(*m.messageObj);
    EXPECT_FALSE(messageShown());
}

}  // namespace
}  // namespace filestest
