// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's answers in the history: a file of schema 6 gains the sending columns (its rows
// unmeasured), an answer's figures and timeline are stored and read back, and the JSON export
// carries them into another history unchanged.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/HistoryTransfer.h"
#include "practice/History.h"

using namespace quorix;
using namespace quorix::practice;
namespace fs = std::filesystem;

namespace {

class EchoHistory : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorix-echo-history-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string folder(const char* name) const { return (root_ / name).string(); }

    static int exec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }
    static std::string text(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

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
        r.source = "echo";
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

void expectSameEcho(const RunRecord& got, const RunRecord& want) {
    EXPECT_EQ(got.source, want.source);
    EXPECT_EQ(got.lesson, want.lesson);
    EXPECT_EQ(got.sent, want.sent);
    EXPECT_EQ(got.copied, want.copied);
    EXPECT_DOUBLE_EQ(got.echo.score, want.echo.score);
    EXPECT_DOUBLE_EQ(got.echo.ratio, want.echo.ratio);
    EXPECT_DOUBLE_EQ(got.echo.elementGap, want.echo.elementGap);
    EXPECT_DOUBLE_EQ(got.echo.charGap, want.echo.charGap);
    EXPECT_DOUBLE_EQ(got.echo.wordGap, want.echo.wordGap);
    EXPECT_EQ(got.echo.timeline, want.echo.timeline);
}

}  // namespace

TEST_F(EchoHistory, AFileOfSchemaSixKeepsItsRowsAndGainsTheSendingColumns) {
    const std::string file = folder("a") + "/" + History::kFileName;
    {
        History h(folder("a"));
        ASSERT_TRUE(h.persistent());
    }
    // The same file as schema 6 left it.
    ASSERT_EQ(exec(file,
                   "ALTER TABLE runs DROP COLUMN echo_score; ALTER TABLE runs DROP COLUMN echo_ratio;"
                   "ALTER TABLE runs DROP COLUMN echo_element_gap; ALTER TABLE runs DROP COLUMN echo_char_gap;"
                   "ALTER TABLE runs DROP COLUMN echo_word_gap; ALTER TABLE runs DROP COLUMN echo_timeline;"
                   "INSERT INTO runs (uid, time, lesson, range_start, range_end, speed_level, tone_factor,"
                   " word_factor, group_factor, run_seconds, sent, copied, accuracy)"
                   " VALUES ('0b4f5a0e-1c2d-4e3f-8a9b-0c1d2e3f4a5b', 500, 2, 1, 3, 5, 1, 1, 1, 60, 'KMR', 'KMR', 100);"
                   "PRAGMA user_version=6;"),
              SQLITE_OK);
    {
        History h(folder("a"));
        ASSERT_TRUE(h.persistent());
        auto runs = h.allRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].sent, "KMR");
        EXPECT_EQ(runs[0].echo.score, -1) << "an older run was no echo answer";
        EXPECT_EQ(runs[0].echo.ratio, -1);
        EXPECT_EQ(runs[0].echo.timeline, "");
        RunRecord a = answer();
        ASSERT_TRUE(h.store(a));
        runs = h.allRuns();
        ASSERT_EQ(runs.size(), 2u);
        expectSameEcho(runs[1], answer());
    }
    EXPECT_EQ(text(file, "PRAGMA user_version"), std::to_string(History::kSchemaVersion));
    EXPECT_EQ(text(file, "SELECT count(*) FROM pragma_table_info('runs') WHERE name LIKE 'echo_%'"), "6");
}

TEST_F(EchoHistory, TheExportCarriesEveryEchoColumnIntoAnotherHistory) {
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
    expectSameEcho(runs[0], answer());
    EXPECT_EQ(runs[1].echo.score, -1);
    // A second import finds them all present and equal.
    const ImportOutcome again = importHistory(b, json);
    EXPECT_EQ(again.counts.present, 2u);
    EXPECT_EQ(again.counts.conflicts, 0u);
}
