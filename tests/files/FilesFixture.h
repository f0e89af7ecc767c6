// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager screen on a headless host with its own temporary data folder: the real scene
// builder, a stand-in for the key screen, and helpers to lay out the text folder, press the
// screen's controls and read what it shows.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "support/Pictures.h"
#include "engine/platform/FileFaults.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "files/FileManager.h"
#include "texts/FileManagerTexts.h"
#include "files/FileScript.h"
#include "files/TextFileStore.h"
#include "scenes/FileManagerScene.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace filestest {

namespace fs = std::filesystem;

inline void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything in a folder but the named entries, so that a test can see that a failed save left
// no temporary file behind.
inline std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline bool runningAsRoot() { return ::geteuid() == 0; }

struct FilesFixture : ::testing::Test {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host;

    explicit FilesFixture(int language = 10) : host(options(language)) {}

    static engine::HeadlessOptions options(int language) {
        engine::HeadlessOptions o;
        o.language = language;
        return testsupport::withPictures(std::move(o));
    }

    void SetUp() override {
        VarsINI::resetToDefaults();
        engine::fileFaultForTests = nullptr;
        host.registerScene("filemanager", quorix::buildFileManagerScene);
        host.registerScene("key", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::fileFaultForTests = nullptr;
        // A test that made the folder read-only must not keep the host from removing it.
        std::error_code ec;
        fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add, ec);
        VarsINI::resetToDefaults();
    }

    fs::path folder() const { return fs::path(host.dataFolder()) / "quorix"; }
    void makeFolder() { fs::create_directories(folder()); }
    void put(const std::string& name, std::string_view bytes) {
        makeFolder();
        writeBytes(folder() / name, bytes);
    }
    std::string contentOf(const std::string& name) const { return readBytes(folder() / name); }

    // Opens the screen in the given mode and runs its start-up.
    FileManager& openScreen(bool saveMode, const std::string& pendingText = {}) {
        VarsINI::setSave = saveMode;
        VarsINI::file = pendingText;
        EXPECT_TRUE(host.loadScene("filemanager"));
        // One frame, as before any press a user can make: the list places its entries.
        host.step();
        FileManager* fm = FileManager::instance;
        EXPECT_NE(fm, nullptr);
        return *fm;
    }
    FileManager& fm() const { return *FileManager::instance; }
    bool onKeyScreen() { return host.scene() && host.scene()->name() == "key"; }

    // A press and release on an object's centre, then the frame that delivers it (and applies
    // any scene load it asked for).
    void press(const engine::SceneObject& o) {
        host.click(host.screenPointOf(o));
        host.step();
    }
    void press(const engine::Button* b) { press(b->object()); }
    void press(const engine::Button& b) { press(b.object()); }
    engine::Button& button(const char* name) {
        engine::SceneObject* o = host.scene()->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<engine::Button>();
    }
    void typeName(const std::string& name) { fm().inpField->setText(name); }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const TextFileInfo& f : fm().files) names.push_back(f.name);
        return names;
    }
    FileScript& entry(std::size_t i) const { return *fm().instanceObjs.at(i)->getComponent<FileScript>(); }

    static bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    bool messageShown() const { return shown(fm().messageObj); }
    std::string message() const { return fm().messageText->text(); }
    static std::string english(FileManagerTexts::Id id) { return FileManagerTexts::text(id, TextSet::English); }
    // Whether the message starts with the English text of the id.
    bool messageSays(FileManagerTexts::Id id) const { return messageShown() && message().starts_with(english(id)); }
};

}  // namespace filestest
