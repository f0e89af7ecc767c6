// SPDX-License-Identifier: GPL-3.0-or-later
// The history's JSON export carries an echo drill answer's sending columns (every column of the
// runs table) into another history unchanged, and a second import finds them equal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "practice/HistoryTransfer.h"
#include "practice/History.h"

using namespace quorix;
using namespace quorix::practice;
namespace fs = std::filesystem;

namespace {

class EchoExport : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorix-echo-export-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string folder(const char* name) const { return (root_ / name).string(); }

    static RunRecord answer() {
        RunRecord r;
        r.time = 1800000000;
        r.lesson = 0;
        r.speedLevel = 4;
        r.toneFactor = 1.2;
        r.sent = "DL2ABC";
        r.copied = "DL2ABE";
        r.accuracy = 83.3;
        r.exactShare = 0;
        r.source = History::kEchoSource;
        r.echo.score = 71.25;
        r.echo.ratio = 2.75;
        r.echo.elementGap = 1.125;
        r.echo.charGap = 3.5;
        r.echo.wordGap = -1;
        r.echo.timeline = "-0,300;.400,500";
        return r;
    }

    fs::path root_;
};

}  // namespace

TEST_F(EchoExport, TheExportCarriesEveryEchoColumnIntoAnotherHistory) {
    std::string json;
    {
        History a(folder("a"));
        RunRecord r = answer();
        ASSERT_TRUE(a.store(r));
        RunRecord copyTest;
        copyTest.time = 1800000001;
        copyTest.lesson = 5;
        copyTest.sent = copyTest.copied = "KMRSU";
        copyTest.accuracy = 100;
        ASSERT_TRUE(a.store(copyTest));
        ASSERT_TRUE(exportHistory(a, json));
    }
    for (const char* column :
         {"echo_score", "echo_ratio", "echo_element_gap", "echo_char_gap", "echo_word_gap", "echo_timeline"})
        EXPECT_NE(json.find(std::string("\"") + column + "\""), std::string::npos) << column;
    History b(folder("b"));
    const ImportOutcome o = importHistory(b, json);
    ASSERT_EQ(o.kind, ImportOutcome::Kind::Done) << o.message;
    EXPECT_EQ(o.counts.added, 2u);
    const auto runs = b.allRuns();
    ASSERT_EQ(runs.size(), 2u);
    const RunRecord want = answer();
    EXPECT_EQ(runs[0].source, want.source);
    EXPECT_EQ(runs[0].lesson, 0) << "outside every lesson, and still imported";
    EXPECT_EQ(runs[0].sent, want.sent);
    EXPECT_EQ(runs[0].copied, want.copied);
    EXPECT_DOUBLE_EQ(runs[0].echo.score, want.echo.score);
    EXPECT_DOUBLE_EQ(runs[0].echo.ratio, want.echo.ratio);
    EXPECT_DOUBLE_EQ(runs[0].echo.elementGap, want.echo.elementGap);
    EXPECT_DOUBLE_EQ(runs[0].echo.charGap, want.echo.charGap);
    EXPECT_DOUBLE_EQ(runs[0].echo.wordGap, want.echo.wordGap);
    EXPECT_EQ(runs[0].echo.timeline, want.echo.timeline);
    EXPECT_EQ(runs[1].echo.score, -1);
    // A second import finds them all present and equal.
    const ImportOutcome again = importHistory(b, json);
    EXPECT_EQ(again.counts.present, 2u);
    EXPECT_EQ(again.counts.conflicts, 0u);
}
