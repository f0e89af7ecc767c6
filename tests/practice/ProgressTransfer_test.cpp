// SPDX-License-Identifier: GPL-3.0-or-later
// The progress page's export and import of the history where the platform offers files: the export
// is the desktop's `history --export` of the same file, byte for byte; an import of another
// device's export with overlapping runs adds only what is new, says how many were there already
// and how many differ, and a second import changes nothing; a file cut short or from a newer
// release changes nothing and says so, in the page's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/HistoryTransfer.h"
#include "practice/ProgressPage.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"
#include "texts/PracticeTexts.h"
#include "texts/TransferTexts.h"

using namespace quorix;

namespace {

practice::RunRecord run(const char* uid, std::int64_t time, const char* copied) {
    practice::RunRecord r;
    r.uid = uid;
    r.time = time;
    r.lesson = 4;
    r.sent = "KMRSU KMRSU";
    r.copied = copied;
    r.accuracy = 90;
    return r;
}

constexpr const char* kA = "0f8e2c4a-5b1d-4e7a-9c3b-2d6f8a1e4b70";
constexpr const char* kB = "1f8e2c4a-5b1d-4e7a-9c3b-2d6f8a1e4b71";
constexpr const char* kC = "2f8e2c4a-5b1d-4e7a-9c3b-2d6f8a1e4b72";

struct ProgressTransfer : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    void start(bool files, int language = 10) {
        engine::HeadlessOptions o;
        o.language = language;
        host = std::make_unique<engine::HeadlessHost>(std::move(o));
        host->platform().files = files;
        registerAppScenes(host->runtime(), state);
    }
    void store(std::initializer_list<practice::RunRecord> runs) {
        practice::History history(host->dataFolder());
        for (practice::RunRecord r : runs) ASSERT_TRUE(history.store(r));
    }
    void open() {
        VarsINI::idLesson = 5;
        ASSERT_TRUE(host->loadScene("progress"));
        settle();
    }
    void settle() {
        host->step(2);
        ASSERT_TRUE(host->runtime().appService<practice::HistoryStore>(host->runtime()).settle(10));
        host->step(2);
    }
    void press(const char* name) {
        host->scene()->find(name)->getComponent<engine::Button>()->click();
        settle();
    }
    std::string said() { return host->scene()->find("TransferText")->getComponent<engine::Text>()->text(); }
    std::size_t runs() { return practice::History(host->dataFolder()).allRuns().size(); }
    // Another device's export: one run the same, one with other content under the same id, one new.
    static std::string otherDevice() {
        const std::string folder = ::testing::TempDir() + "quorix-other-device";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        practice::History other(folder);
        for (practice::RunRecord r : {run(kA, 1'700'000'000, "KMRSU KMRSU"), run(kB, 1'700'000'600, "KMRSU KMRSA"),
                                      run(kC, 1'700'001'200, "KMRSU KMRS")})
            EXPECT_TRUE(other.store(r));
        std::string json;
        EXPECT_TRUE(exportHistory(other, json));
        return json;
    }
};

TEST_F(ProgressTransfer, TheExportIsTheDesktopsExportOfTheSameFile) {
    start(false);
    open();
    EXPECT_EQ(host->scene()->find("ExportHistory"), nullptr);  // no way to hand a file out

    start(true);
    store({run(kA, 1'700'000'000, "KMRSU KMRSU"), run(kB, 1'700'000'600, "KMRSU KMRSU")});
    open();
    press("ExportHistory");
    ASSERT_EQ(host->platform().offered.size(), 1u);
    const auto& file = host->platform().offered[0];
    EXPECT_EQ(file.type, "application/json");
    EXPECT_EQ(file.name.rfind("quorix-history-", 0), 0u) << file.name;
    std::string desktop;
    {
        practice::History h(host->dataFolder());
        ASSERT_TRUE(exportHistory(h, desktop));
    }
    EXPECT_EQ(file.bytes, desktop);
    EXPECT_EQ(said(), transferText(TransferTexts::Exported, TextSet::English));
}

TEST_F(ProgressTransfer, AnImportAddsWhatIsNewAndASecondChangesNothing) {
    start(true);
    store({run(kA, 1'700'000'000, "KMRSU KMRSU"), run(kB, 1'700'000'600, "KMRSU KMRSU")});
    open();
    host->platform().picked = otherDevice();
    press("ImportHistory");
    EXPECT_EQ(said(), "Import saved. Runs added: 1; already here: 1. Kept as they are here, with other content: 1.");
    EXPECT_EQ(runs(), 3u);
    // The conflicting run stays as it was here.
    for (const practice::RunRecord& r : practice::History(host->dataFolder()).allRuns())
        if (r.uid == kB) {
            EXPECT_EQ(r.copied, "KMRSU KMRSU");
        }
    const auto page = host->scene()->findComponent<practice::ProgressPage>();
    EXPECT_EQ(page->runCount(), 3u);  // the page read the history again

    press("ImportHistory");
    EXPECT_EQ(said(), "Import saved. Runs added: 0; already here: 2. Kept as they are here, with other content: 1.");
    EXPECT_EQ(runs(), 3u);
}

TEST_F(ProgressTransfer, AFileCutShortOrFromANewerReleaseChangesNothingAndSaysSo) {
    const std::string whole = otherDevice();
    std::string newer = whole;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 9");
    struct Case {
        const char* what;
        std::string bytes;
        TransferTexts::Id says;
    } cases[] = {{"cut short", whole.substr(0, whole.size() / 2), TransferTexts::NotAnExport},
                 {"not JSON", "KMRSU", TransferTexts::NotAnExport},
                 {"newer", newer, TransferTexts::NewerExport}};
    for (const int language : {10, 22}) {  // English, Japanese
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(language));
            start(true, language);
            store({run(kA, 1'700'000'000, "KMRSU KMRSU")});
            open();
            host->platform().picked = c.bytes;
            press("ImportHistory");
            EXPECT_EQ(said(), transferText(c.says, language == 10 ? TextSet::English : TextSet::Japanese));
            EXPECT_EQ(runs(), 1u);
        }
    }
}

TEST_F(ProgressTransfer, NoFileChosenIsNoImport) {
    start(true);
    open();
    host->platform().picked.reset();
    press("ImportHistory");
    EXPECT_FALSE(host->scene()->find("TransferNote")->activeSelf());
    EXPECT_FALSE(host->scene()->findComponent<practice::ProgressPage>()->transferring());
}

}  // namespace
