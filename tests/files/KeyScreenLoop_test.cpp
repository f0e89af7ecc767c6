// SPDX-License-Identifier: GPL-3.0-or-later
// The whole loop with the real key screen: its save button leads here in save mode and the saved
// text comes back into its input field; its load button leads here in open mode and the chosen
// file's text arrives in the input field with the input window open.
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"

using namespace quorix;

namespace filestest {
namespace {

struct KeyScreenLoop : FilesFixture {
    void SetUp() override {
        FilesFixture::SetUp();
        // No tour: it is not part of these tests.
        VarsINI::setanimate = 0;
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        host.registerScene("MenuScene", [](engine::Scene&) {});
    }
    KeyMover& keyScreen() {
        KeyMover* km = host.scene()->findComponent<KeyMover>();
        EXPECT_NE(km, nullptr);
        return *km;
    }
    bool onFileManager() { return host.scene() && host.scene()->name() == "filemanager"; }
};

TEST_F(KeyScreenLoop, SaveThenLoadBringsTheTextBack) {
    ASSERT_TRUE(host.loadScene("key"));
    host.step();
    keyScreen().inputField->setText("CQ DE 0Q0QQ K");
    keyScreen().saveFile();
    host.step();
    ASSERT_TRUE(onFileManager());
    EXPECT_TRUE(shown(fm().saveObj));
    typeName("from key");
    host.step();
    press(button("Save"));
    ASSERT_TRUE(onKeyScreen());
    EXPECT_EQ(contentOf("from key.txt"), "CQ DE 0Q0QQ K");
    host.step();
    EXPECT_EQ(keyScreen().inputField->text(), "CQ DE 0Q0QQ K");

    // Now open it again from a fresh input field.
    keyScreen().inputField->setText("");
    VarsINI::file.clear();
    keyScreen().loadFile();
    host.step();
    ASSERT_TRUE(onFileManager());
    EXPECT_FALSE(shown(fm().saveObj));
    ASSERT_EQ(listedNames(), std::vector<std::string>{"from key.txt"});
    press(*fm().instanceObjs[0]);
    ASSERT_TRUE(onKeyScreen());
    host.step();
    EXPECT_EQ(keyScreen().inputField->text(), "CQ DE 0Q0QQ K");
    EXPECT_TRUE(keyScreen().inputField->object().activeInHierarchy());
    EXPECT_FALSE(VarsINI::isFileLoaded);
}

// The text-entry button toggles; the hand-over must leave text entry open however often the user
// comes back with a file.
TEST_F(KeyScreenLoop, EveryHandOverLeavesTextEntryOpen) {
    put("a.txt", "CQ\nDE\nK");
    ASSERT_TRUE(host.loadScene("key"));
    host.step();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        keyScreen().loadFile();
        host.step();
        ASSERT_TRUE(onFileManager());
        press(*fm().instanceObjs.at(0));
        ASSERT_TRUE(onKeyScreen());
        host.step(2);
        EXPECT_TRUE(VarsINI::isEnterText);
        EXPECT_TRUE(keyScreen().inputField->object().activeInHierarchy());
        EXPECT_TRUE(keyScreen().inputField->interactable());
        EXPECT_EQ(keyScreen().inputField->text(), "CQ DE K");
    }
}

// Escape (Android's back) closes the file manager as its close control does, in both modes, and
// the key screen it returns to does not take the same Escape as its own way to the menu.
TEST_F(KeyScreenLoop, EscapeClosesTheFileManagerInBothModes) {
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save mode" : "open mode");
        ASSERT_TRUE(host.loadScene("key"));
        host.step();
        keyScreen().inputField->setText("unsaved");
        if (save) keyScreen().saveFile();
        else keyScreen().loadFile();
        host.step();
        ASSERT_TRUE(onFileManager());
        host.keyDown(engine::Key::Escape);
        host.step();
        ASSERT_TRUE(onKeyScreen());
        host.step(200);  // the key still down
        EXPECT_TRUE(onKeyScreen());
        host.keyUp(engine::Key::Escape);
        host.step(2);
        EXPECT_TRUE(onKeyScreen());
        EXPECT_FALSE(VarsINI::setSave);
        if (save) {
            EXPECT_EQ(keyScreen().inputField->text(), "UNSAVED") << "the text is handed back";
        }
    }
}

}  // namespace
}  // namespace filestest
