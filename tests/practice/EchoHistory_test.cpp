// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's answers in the history: a file of schema 6 gains the sending columns (its rows
// unmeasured), and an answer's figures and timeline are stored and read back. (The JSON export's
// round trip of them is in tests/app.)
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
                   "DROP TABLE icr_answers;"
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
