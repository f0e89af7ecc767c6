// The whole loop with the real key screen: its save button leads here in save mode and the saved
// text comes back into its input field; its load button leads here in open mode and the chosen
// file's text arrives in the input field with the input window open.
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "keyscreen/KeyMover.h"
#include "scenes/KeyScene.h"

namespace filestest {
namespace {

struct KeyScreenLoop : FilesFixture {
    void SetUp() override {
        FilesFixture::SetUp();
        // No tour: it is not part of these tests.
        VarsINI::setanimate = 0;
        host.registerScene("key", quorix::buildKeyScene);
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

}  // namespace
}  // namespace filestest
