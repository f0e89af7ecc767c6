// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history file: round trip, migration from the first schema, damaged, locked,
// newer and unwritable files, many runs.
#include "practice/History.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace quorix;

using namespace quorix::practice;
namespace fs = std::filesystem;

namespace {

// Works on real SQLite files in a folder of the test's own. A History is opened, used and often
// closed by the end of a block, so that a second one must read from the file; a raw connection
// prepares files in other states and looks at what was left behind. Both reach the same file
// through folder() and file().
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files. Process ids can come round again, so leftovers of an aborted run are removed
        // before the folder is made.
        dir_ = fs::temp_directory_path() / ("quorix-history-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string folder() const { return dir_.string(); }
    std::string file() const { return (dir_ / History::kFileName).string(); }

    // The range ends one above the lesson, so lesson 3 gives 1 to 4. The accuracy is the caller's
    // and is not worked out from the two texts, which lets a test choose it freely.
    static RunRecord run(int lesson, std::int64_t time, double accuracy) {
        RunRecord r;
        r.time = time;
        r.lesson = lesson;
        r.rangeStart = 1;
        r.rangeEnd = lesson + 1;
        r.speedLevel = 5;
        r.toneFactor = 1.25;
        r.wordFactor = 0.7;
        r.groupFactor = 1.5;
        r.runSeconds = 60;
        r.sent = "KMKMM MKKMK";
        r.copied = "KMKMM MKKMR";
        r.accuracy = accuracy;
        return r;
    }

    // A raw connection for setting the file up as other releases or instances would.
    struct Raw {
        sqlite3* db = nullptr;
        // SQLite creates the file if it does not exist, which is how the older schemas below come
        // about. Closing in the destructor ends the connection with its block.
        explicit Raw(const std::string& path) { sqlite3_open(path.c_str(), &db); }
        ~Raw() { sqlite3_close(db); }
        int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
        // Gives the first column of the first row, or an empty string if there is no row. The text
        // is copied out before the statement is finalized, because SQLite frees its memory then.
        std::string text(const std::string& sql) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            std::string out;
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            return out;
        }
    };

    fs::path dir_;
};

TEST_F(HistoryTest, RoundTripInAWalFileOfTheCurrentSchema) {
    {
        History h(folder());
        ASSERT_TRUE(h.persistent());
        RunRecord a = run(3, 1000, 90.9);
        a.copied = "ЖЁ 日本 \xff";  // stored as given (the field's text is valid UTF-8 already)
        EXPECT_TRUE(h.store(a));
        // store() writes the new row's id into the record passed to it, which is why the records
        // are variables and not temporaries.
        EXPECT_GT(a.id, 0);
        RunRecord b = run(4, 1001, 50);
        b.band.noise = b.band.qsb = b.band.qrm = true;
        // -3.5 and 0.25 are exact in binary, and SQLite's REAL is a double, so floats and doubles
        // alike come back unchanged and can be compared without a tolerance.
        b.band.snrDb = -3.5f;
        b.band.qsbRateHz = 0.25f;
        b.band.qsbDepthDb = 12;
        b.band.qrmDb = 9;
        b.band.qrmOffsetHz = -200;
        EXPECT_TRUE(h.store(b));
    }
    History h(folder());
    const auto runs = h.allRuns();
    ASSERT_EQ(runs.size(), 2u);
    const RunRecord& a = runs[0];
    EXPECT_EQ(a.time, 1000);
    EXPECT_EQ(a.lesson, 3);
    EXPECT_EQ(a.rangeEnd, 4);
    EXPECT_EQ(a.speedLevel, 5);
    EXPECT_EQ(a.toneFactor, 1.25);
    EXPECT_EQ(a.wordFactor, 0.7);
    EXPECT_EQ(a.groupFactor, 1.5);
    EXPECT_EQ(a.runSeconds, 60);
    EXPECT_EQ(a.sent, "KMKMM MKKMK");
    EXPECT_EQ(a.copied, "ЖЁ 日本 \xff");
    EXPECT_EQ(a.accuracy, 90.9);
    EXPECT_FALSE(a.band.any());
    quorix::BandChoice band;
    band.noise = band.qsb = band.qrm = true;
    band.snrDb = -3.5f;
    band.qsbRateHz = 0.25f;
    band.qsbDepthDb = 12;
    band.qrmDb = 9;
    band.qrmOffsetHz = -200;
    EXPECT_TRUE(runs[1].band == band) << quorix::describeBand(runs[1].band);
    EXPECT_EQ(h.notice(), History::Notice::None);
    Raw raw(file());
    // WAL mode is recorded in the file itself, so a connection that never asked for it reports it
    // too.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
}

TEST_F(HistoryTest, AFileOfTheFirstSchemaIsMigratedWithItsRuns) {
    {
        Raw raw(file());
        ASSERT_EQ(raw.exec("CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,"
                           " range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL,"
                           " tone_factor REAL NOT NULL, word_factor REAL NOT NULL, group_factor REAL NOT NULL,"
                           " run_seconds INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL,"
                           " accuracy REAL NOT NULL);"
                           "INSERT INTO runs VALUES (1, 500, 2, 1, 3, 5, 1, 1, 1, 60, 'KMR', 'KMR', 100);"
                           "PRAGMA user_version=1;"),
                  SQLITE_OK);
    }
    History h(folder());
    ASSERT_TRUE(h.persistent());
    RunRecord r = run(2, 600, 80);
    EXPECT_TRUE(h.store(r));
    const auto points = h.points(2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].time, 500);
    EXPECT_EQ(points[0].accuracy, 100);
    EXPECT_FALSE(h.allRuns()[0].band.any()) << "a run from before the band conditions was sent clean";
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
    EXPECT_EQ(raw.text("SELECT name FROM sqlite_master WHERE type='index' AND name = 'runs_by_lesson'"),
              "runs_by_lesson");
}

TEST_F(HistoryTest, AFileOfTheSecondSchemaKeepsItsRowsAndGainsTheBandConditions) {
    {
        Raw raw(file());
        ASSERT_EQ(raw.exec("CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,"
                           " range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL,"
                           " tone_factor REAL NOT NULL, word_factor REAL NOT NULL, group_factor REAL NOT NULL,"
                           " run_seconds INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL,"
                           " accuracy REAL NOT NULL);"
                           "CREATE INDEX runs_by_lesson ON runs(lesson, time);"
                           "INSERT INTO runs VALUES (1, 500, 2, 1, 3, 5, 1, 1, 1, 60, 'KMR', 'KMR', 100);"
                           "INSERT INTO runs VALUES (2, 501, 7, 1, 8, 4, 1, 1, 1, 60, 'ABC', 'ABD', 66.7);"
                           "PRAGMA user_version=2;"),
                  SQLITE_OK);
    }
    {
        History h(folder());
        ASSERT_TRUE(h.persistent());
        const auto runs = h.allRuns();
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].sent, "ABC");
        EXPECT_DOUBLE_EQ(runs[1].accuracy, 200.0 / 3) << "scored again from its texts";
        for (const RunRecord& r : runs) {
            EXPECT_FALSE(r.band.any());
            // Each old row gets an id of its own: a version 4 UUID.
            ASSERT_EQ(r.uid.size(), 36u) << r.uid;
            EXPECT_EQ(r.uid[14], '4') << r.uid;
            EXPECT_NE(std::string("89ab").find(r.uid[19]), std::string::npos) << r.uid;
            EXPECT_EQ(r.uid.find_first_not_of("0123456789abcdef-"), std::string::npos) << r.uid;
        }
        EXPECT_NE(runs[0].uid, runs[1].uid);
    }
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
}

// Runs stored while spaces counted are scored again by the rule without them, so the plots, the
// lowest SNR passed and the 90% that opens a lesson read one rule; their texts stay as they were.
TEST_F(HistoryTest, AFileOfTheThirdSchemaHasItsRunsScoredWithoutSpaces) {
    {
        Raw raw(file());
        ASSERT_EQ(raw.exec("CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,"
                           " range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL,"
                           " tone_factor REAL NOT NULL, word_factor REAL NOT NULL, group_factor REAL NOT NULL,"
                           " run_seconds INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL,"
                           " accuracy REAL NOT NULL, noise INTEGER NOT NULL DEFAULT 0, snr_db REAL NOT NULL DEFAULT 0,"
                           " qsb INTEGER NOT NULL DEFAULT 0, qsb_rate_hz REAL NOT NULL DEFAULT 0,"
                           " qsb_depth_db REAL NOT NULL DEFAULT 0, qrm INTEGER NOT NULL DEFAULT 0,"
                           " qrm_db REAL NOT NULL DEFAULT 0, qrm_offset_hz REAL NOT NULL DEFAULT 0);"
                           "CREATE INDEX runs_by_lesson ON runs(lesson, time);"
                           // No spaces typed: 88.2%, below the pass, while the two missing spaces counted.
                           "INSERT INTO runs VALUES (1, 500, 2, 1, 3, 5, 1, 1, 1, 60, 'KMRKM MKKRM RKMKR',"
                           " 'KMRKMMKKRMRKMKR', 88.2, 1, -3, 0, 0, 0, 0, 0, 0);"
                           "INSERT INTO runs VALUES (2, 501, 2, 1, 3, 5, 1, 1, 1, 60, 'KMRKM MKKRM',"
                           " 'KMRKM MKKRK', 90.9, 0, 0, 0, 0, 0, 0, 0, 0);"
                           "INSERT INTO runs VALUES (3, 502, 2, 1, 3, 5, 1, 1, 1, 60, 'KMRKM MKKRM',"
                           " 'KMRKM  MKKRM ', 100, 0, 0, 0, 0, 0, 0, 0, 0);"
                           "PRAGMA user_version=3;"),
                  SQLITE_OK);
    }
    {
        History h(folder());
        ASSERT_TRUE(h.persistent());
        const auto runs = h.allRuns();
        ASSERT_EQ(runs.size(), 3u);
        const double expected[] = {100, 90, 100};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(runs[i].accuracy, expected[i]);
            EXPECT_DOUBLE_EQ(h.points(2)[i].accuracy, expected[i]);
        }
        EXPECT_EQ(runs[0].copied, "KMRKMMKKRMRKMKR");
        EXPECT_EQ(runs[2].copied, "KMRKM  MKKRM ");
        EXPECT_EQ(lowestPassingSnr(runs, 2, false), -3.0f) << "the run without spaces passes now";
    }
    // Read once the history has let go of the file (the web build holds it alone).
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
}

TEST_F(HistoryTest, AFileOfTheThirdSchemaKeepsItsRowsAsGroupsInTheInternationalAlphabet) {
    {
        // The schema the band conditions left: the first file's table, its index and their columns.
        Raw raw(file());
        ASSERT_EQ(raw.exec("CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,"
                           " range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL,"
                           " tone_factor REAL NOT NULL, word_factor REAL NOT NULL, group_factor REAL NOT NULL,"
                           " run_seconds INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL,"
                           " accuracy REAL NOT NULL, noise INTEGER NOT NULL DEFAULT 0, snr_db REAL NOT NULL DEFAULT 0,"
                           " qsb INTEGER NOT NULL DEFAULT 0, qsb_rate_hz REAL NOT NULL DEFAULT 0,"
                           " qsb_depth_db REAL NOT NULL DEFAULT 0, qrm INTEGER NOT NULL DEFAULT 0,"
                           " qrm_db REAL NOT NULL DEFAULT 0, qrm_offset_hz REAL NOT NULL DEFAULT 0);"
                           "CREATE INDEX runs_by_lesson ON runs(lesson, time);"
                           "INSERT INTO runs VALUES (1, 500, 2, 1, 3, 5, 1, 1, 1, 60, 'KMR', 'KMR', 100,"
                           " 1, 6, 0, 0, 0, 0, 0, 0);"
                           "INSERT INTO runs VALUES (2, 501, 7, 1, 8, 4, 1, 1, 1, 60, 'ABC', 'ABD', 66.7,"
                           " 0, 0, 0, 0, 0, 0, 0, 0);"
                           "PRAGMA user_version=3;"),
                  SQLITE_OK);
    }
    {
        History h(folder());
        ASSERT_TRUE(h.persistent());
        RunRecord mine = run(2, 600, 75);
        mine.source = "words";
        mine.alphabet = "ru";
        mine.sent = "МАМА РАМА";
        mine.exactShare = 50;
        EXPECT_TRUE(h.store(mine));
    }
    {
        History h(folder());
        const auto runs = h.allRuns();
        ASSERT_EQ(runs.size(), 3u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].source, "groups");
            EXPECT_EQ(runs[i].alphabet, "en");
            EXPECT_EQ(runs[i].exactShare, -1);
        }
        EXPECT_EQ(runs[0].sent, "KMR");
        EXPECT_TRUE(runs[0].band.noise);
        EXPECT_DOUBLE_EQ(runs[1].accuracy, 200.0 / 3) << "scored again by this release's rule";
        EXPECT_EQ(runs[2].source, "words");
        EXPECT_EQ(runs[2].alphabet, "ru");
        EXPECT_EQ(runs[2].sent, "МАМА РАМА");
        EXPECT_EQ(runs[2].exactShare, 50);
        // The last runs of a lesson in one alphabet, any source.
        const auto inRussian = h.recent(2, "ru", 20);
        ASSERT_EQ(inRussian.size(), 1u);
        EXPECT_EQ(inRussian[0].time, 600);
        EXPECT_EQ(h.recent(2, "en", 20).size(), 1u);
    }
    // Once the history is closed: the web build's file takes one connection at a time.
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
}

TEST_F(HistoryTest, ADamagedFileIsPutAsideAndAFreshOneTakesTheRun) {
    const std::string junk(5000, 'x');
    // The temporary stream closes at the end of the statement, so all 5000 bytes are on disk
    // before History opens the file.
    std::ofstream(file(), std::ios::binary) << junk;
    History h(folder());
    EXPECT_EQ(h.notice(), History::Notice::Recovered);
    EXPECT_NE(h.detail().find("damaged"), std::string::npos);
    ASSERT_FALSE(h.putAside().empty());
    std::ifstream kept(h.putAside(), std::ios::binary);
    std::stringstream buf;
    buf << kept.rdbuf();
    EXPECT_EQ(buf.str(), junk);  // nothing of the old file is lost
    RunRecord r = run(5, 10, 75);
    EXPECT_TRUE(h.store(r));
    // A second History reads the folder while the first is still open, which shows that the run
    // reached the new file and not just memory.
    EXPECT_EQ(History(folder()).allRuns().size(), 1u);
}

TEST_F(HistoryTest, AFolderThatCannotBeMadeTakesNoRunAndSaysSo) {
    std::ofstream(dir_ / "plain-file") << "not a folder";
    History h((dir_ / "plain-file" / "quorix").string());
    EXPECT_FALSE(h.persistent());
    EXPECT_EQ(h.notice(), History::Notice::NotWritable);
    EXPECT_NE(h.detail().find("cannot write"), std::string::npos);
    RunRecord r = run(1, 10, 75);
    EXPECT_FALSE(h.store(r));  // never reported stored
    EXPECT_EQ(r.id, 0);
    EXPECT_TRUE(h.allRuns().empty());
}

TEST_F(HistoryTest, ALockedFileIsReportedLockedNeverPutAsideAndTakesRunsOnceFree) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's history holds its file alone: no other connection takes its lock";
#endif
    History h(folder(), 20);
    RunRecord first = run(1, 10, 75);
    ASSERT_TRUE(h.store(first));
    {
        Raw other(file());
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        RunRecord blocked = run(1, 20, 80);
        EXPECT_FALSE(h.store(blocked));
        EXPECT_EQ(h.notice(), History::Notice::Locked);
        EXPECT_TRUE(h.putAside().empty());
        EXPECT_EQ(h.allRuns().size(), 1u) << "readers go on beside a writer's lock";
        other.exec("COMMIT");
        EXPECT_TRUE(h.store(blocked));
    }
    RunRecord later = run(1, 30, 85);
    EXPECT_TRUE(h.store(later));
    EXPECT_EQ(h.notice(), History::Notice::None);
    const auto runs = History(folder()).allRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].time, 20);
}

TEST_F(HistoryTest, AStoreRetriedAfterAnUnclearOutcomeNeverDoublesTheRun) {
    History h(folder());
    RunRecord r = run(2, 100, 80);
    ASSERT_TRUE(h.store(r));
    const std::string uid = r.uid;
    RunRecord again = r;
    again.id = 0;
    EXPECT_TRUE(h.store(again));
    EXPECT_EQ(again.id, r.id);
    ASSERT_EQ(h.allRuns().size(), 1u);
    EXPECT_EQ(h.allRuns()[0].uid, uid);
}

TEST_F(HistoryTest, AFileOfANewerReleaseIsLeftAlone) {
    {
        Raw raw(file());
        // 99 lies above History::kSchemaVersion. Such a file is neither migrated nor put aside,
        // and storing is refused; the version and the table name are read back to show it is
        // unchanged.
        raw.exec("CREATE TABLE future (x); PRAGMA user_version=99;");
    }
    History h(folder());
    EXPECT_EQ(h.notice(), History::Notice::Newer);
    RunRecord r = run(1, 10, 75);
    EXPECT_FALSE(h.store(r));
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), "99");
    EXPECT_EQ(raw.text("SELECT name FROM sqlite_master"), "future");
}

TEST_F(HistoryTest, ManyRunsPerLessonInTimeOrder) {
    History h(folder());
    for (int i = 0; i < 300; ++i) {
        // Lessons 1 to 3 take turns, so lesson 2 gets i = 1, 4, 7 and so on up to 298, which makes
        // 100 runs. The accuracy runs from 0 to 100 and starts over.
        RunRecord r = run(1 + i % 3, 1000 + i, i % 101);
        ASSERT_TRUE(h.store(r));
    }
    const auto points = h.points(2);
    ASSERT_EQ(points.size(), 100u);
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].time, points[i].time);
    const auto last = h.recent(2, 10);
    ASSERT_EQ(last.size(), 10u);
    // Lesson 2's run number k, counted from 0, has i = 3k + 1. The last ten are k = 90 to 99, so
    // the times go from 1271 to 1298: recent() picks the newest but returns them oldest first.
    EXPECT_EQ(last.front().time, 1000 + 3 * 90 + 1);
    EXPECT_EQ(last.back().time, 1000 + 3 * 99 + 1);
    EXPECT_EQ(h.allRuns().size(), 300u);
}

// A folder nobody may write, root included: immutable where the file system allows it (root),
// else without write permission (anyone else). Undone at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
#ifndef __EMSCRIPTEN__
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            const int on = flags | FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &on) == 0;
        }
        if (fd >= 0) ::close(fd);
#endif
        if (!immutable_) ::chmod(dir.c_str(), 0555);
        const fs::path probe = dir / "probe";
        const int p = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        works_ = p < 0;
        if (p >= 0) {
            ::close(p);
            ::unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
#ifndef __EMSCRIPTEN__
        if (immutable_) {
            const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
#endif
        ::chmod(dir_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool works() const { return works_; }

private:
    fs::path dir_;
    bool immutable_ = false, works_ = false;
};

TEST_F(HistoryTest, AHistoryInAReadOnlyFolderIsReadWithItsRunsAndSaysWhyItTakesNoMore) {
    {
        History h(folder());
        for (int i = 0; i < 300; ++i) {
            RunRecord r = run(1 + i % 3, 1000 + i, i % 101);
            ASSERT_TRUE(h.store(r));
        }
    }
    // A clean close leaves no -wal or -shm file: the reader cannot make the shared memory.
    ASSERT_FALSE(fs::exists(file() + "-shm"));
    ReadOnlyFolder locked(dir_);
    if (!locked.works()) GTEST_SKIP() << "this file system lets the folder be written whatever its mode";
    History h(folder());
    EXPECT_EQ(h.notice(), History::Notice::ReadOnly) << h.detail();
    EXPECT_FALSE(h.persistent());
    EXPECT_TRUE(h.readable());
    EXPECT_EQ(h.allRuns().size(), 300u);
    EXPECT_FALSE(h.readFailed());
    EXPECT_EQ(h.points(2).size(), 100u);
    RunRecord r = run(1, 5000, 90);
    EXPECT_FALSE(h.store(r));
    EXPECT_EQ(h.notice(), History::Notice::ReadOnly);
    EXPECT_EQ(h.allRuns().size(), 300u);
}

// 0xFF over one page of a real 400-run file, found on the write path (a store) and on the read
// path (the progress page's reads, the command's): the damaged file is put aside whole and a fresh
// one goes on.
TEST_F(HistoryTest, APageDamagedInARealFileIsFoundByAStoreAndByAReadAndTheFileIsPutAside) {
    enum class Path { Store, ReadAll, ReadLesson };
    enum class Page { TableRoot, LastPage, Middle };
    const struct {
        const char* name;
        Page page;
        Path path;
    } cases[] = {
        {"store, table's root", Page::TableRoot, Path::Store},
        {"store, last page", Page::LastPage, Path::Store},
        {"read all, middle page", Page::Middle, Path::ReadAll},
        {"read a lesson, table's root", Page::TableRoot, Path::ReadLesson},
        {"read all, last page", Page::LastPage, Path::ReadAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            History h(folder());
            std::mt19937 rng(7);
            for (int i = 0; i < 400; ++i) {
                RunRecord r = run(1 + i % 5, 1000 + i, static_cast<double>(rng() % 1001) / 10);
                r.sent = std::string(30 + rng() % 60, 'K');
                ASSERT_TRUE(h.store(r));
            }
        }
        ASSERT_FALSE(fs::exists(file() + "-wal")) << "the runs are all in the main file";
        // The runs table's own pages: its root, a leaf in the middle and its last leaf (where a new
        // row goes), whatever the indexes around them.
        std::int64_t root = 0, middle = 0, last = 0;
        {
            Raw raw(file());
            root = std::stoll(raw.text("SELECT rootpage FROM sqlite_master WHERE name = 'runs'"));
            const std::string leaves =
                raw.text("SELECT count(*) FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf'");
#ifdef __EMSCRIPTEN__
            // The web build's own SQLite has no dbstat table to find the pages with.
            if (leaves.empty()) GTEST_SKIP() << "SQLite without its dbstat table";
#endif
            ASSERT_FALSE(leaves.empty()) << "SQLite without its dbstat table";
            ASSERT_GT(std::stoll(leaves), 10);
            middle =
                std::stoll(raw.text("SELECT pageno FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf'"
                                    " ORDER BY path LIMIT 1 OFFSET " +
                                    std::to_string(std::stoll(leaves) / 2)));
            last =
                std::stoll(raw.text("SELECT pageno FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf'"
                                    " ORDER BY path DESC LIMIT 1"));
        }
        const std::int64_t page = c.page == Page::TableRoot ? root : c.page == Page::LastPage ? last : middle;
        {
            std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp((page - 1) * 4096);
            const std::string ff(4096, '\xff');
            f.write(ff.data(), static_cast<std::streamsize>(ff.size()));
        }
        const auto before = fs::file_size(file());
        History h(folder());
        ASSERT_EQ(h.notice(), History::Notice::None) << "the damage is found only where it is read";
        bool stored = false;
        if (c.path == Path::Store) {
            RunRecord r = run(2, 9000, 95);
            stored = h.store(r);
        } else if (c.path == Path::ReadAll) {
            EXPECT_TRUE(h.allRuns().empty());
        } else {
            // The plot may come whole from its index; the last runs' texts are in the table.
            EXPECT_TRUE(h.progress(1, 20).readFailed);
        }
        EXPECT_EQ(h.notice(), History::Notice::Recovered) << h.detail();
        ASSERT_FALSE(h.putAside().empty());
        EXPECT_EQ(fs::file_size(h.putAside()), before) << "the damaged file is kept whole";
        // It goes on: the run of the store is in the fresh file, and a read finds the fresh one.
        if (c.path == Path::Store) {
            EXPECT_TRUE(stored);
        }
        RunRecord next = run(3, 9001, 91);
        EXPECT_TRUE(h.store(next));
        EXPECT_EQ(History(folder()).allRuns().size(), c.path == Path::Store ? 2u : 1u);
    }
}

TEST_F(HistoryTest, TheLowestPassingSnrFromTheFileIsTheSameAsOverTheRuns) {
    std::mt19937 rng(11);
    std::vector<RunRecord> all;
    {
        History h(folder());
        for (int i = 0; i < 500; ++i) {
            RunRecord r = run(1 + static_cast<int>(rng() % 3), 1000 + i, 80 + static_cast<double>(rng() % 201) / 10);
            r.band.noise = rng() % 4 != 0;
            r.band.qsb = rng() % 3 == 0;
            r.band.qrm = rng() % 5 == 0;
            r.band.snrDb = static_cast<float>(static_cast<int>(rng() % 61) - 20) / 2;
            ASSERT_TRUE(h.store(r));
            all.push_back(r);
        }
    }
    History h(folder());
    for (int lesson = 1; lesson <= 4; ++lesson)
        for (const bool fading : {false, true}) {
            SCOPED_TRACE(std::to_string(lesson) + (fading ? " with fading" : " noise only"));
            EXPECT_EQ(h.lowestPassingSnr(lesson, fading), lowestPassingSnr(all, lesson, fading));
            const History::Progress p = h.progress(lesson, 20);
            EXPECT_EQ(fading ? p.snrWithFadingOrQrm : p.snrNoiseOnly, lowestPassingSnr(all, lesson, fading));
        }
}

}  // namespace

namespace {

// The last argument picks the group: false for runs with noise alone, true for runs with fading or
// a second station besides the noise. Within it the lowest SNR among passed runs of the lesson
// wins.
TEST(LowestPassingSnr, NoiseOnlyRunsApartFromRunsWithFadingOrASecondStation) {
    struct Row {
        int lesson;
        double accuracy;
        bool noise, qsb, qrm;
        float snr;
    };
    const Row rows[] = {
        {3, 95, true, false, false, 6},     // noise only
        {3, 90, true, false, false, 2},     // noise only, exactly the pass mark
        {3, 89.9, true, false, false, -4},  // did not pass
        {3, 99, false, false, false, -10},  // no noise: its SNR means nothing
        {3, 92, true, true, false, 4},      // with fading
        {3, 97, true, false, true, 1},      // with a second station
        {4, 100, true, false, false, -6},   // another lesson
    };
    std::vector<practice::RunRecord> runs;
    for (const Row& r : rows) {
        practice::RunRecord x;
        x.lesson = r.lesson;
        x.accuracy = r.accuracy;
        x.band.noise = r.noise;
        x.band.qsb = r.qsb;
        x.band.qrm = r.qrm;
        x.band.snrDb = r.snr;
        runs.push_back(x);
    }
    // 6 and 2 qualify, since 90 itself passes, and the lower is 2. The -4 run falls short by 0.1
    // and the -10 run had no noise, so neither pulls the result down.
    EXPECT_EQ(practice::lowestPassingSnr(runs, 3, false), 2.0f);
    // The runs at 4 and 1 both passed; the kind of disturbance does not matter, so the result is
    // 1.
    EXPECT_EQ(practice::lowestPassingSnr(runs, 3, true), 1.0f);
    EXPECT_EQ(practice::lowestPassingSnr(runs, 4, false), -6.0f);
    // With no matching run the result is empty and not a number, because 0 would look like a real
    // SNR. Lesson 4 has no run with fading or a second station, and lesson 5 has none at all.
    EXPECT_FALSE(practice::lowestPassingSnr(runs, 4, true));
    EXPECT_FALSE(practice::lowestPassingSnr(runs, 5, false));
}

}  // namespace

TEST_F(HistoryTest, AFileOfTheSixthSchemaKeepsEveryRowAndGainsTheDrillAnswers) {
    {
        // The file as the sixth schema left it: every column of the runs, their indexes.
        Raw raw(file());
        ASSERT_EQ(
            raw.exec("CREATE TABLE runs (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, lesson INTEGER NOT NULL,"
                     " range_start INTEGER NOT NULL, range_end INTEGER NOT NULL, speed_level INTEGER NOT NULL,"
                     " tone_factor REAL NOT NULL, word_factor REAL NOT NULL, group_factor REAL NOT NULL,"
                     " run_seconds INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL,"
                     " accuracy REAL NOT NULL, noise INTEGER NOT NULL DEFAULT 0, snr_db REAL NOT NULL DEFAULT 0,"
                     " qsb INTEGER NOT NULL DEFAULT 0, qsb_rate_hz REAL NOT NULL DEFAULT 0,"
                     " qsb_depth_db REAL NOT NULL DEFAULT 0, qrm INTEGER NOT NULL DEFAULT 0,"
                     " qrm_db REAL NOT NULL DEFAULT 0, qrm_offset_hz REAL NOT NULL DEFAULT 0, uid TEXT,"
                     " source TEXT NOT NULL DEFAULT 'groups', alphabet TEXT NOT NULL DEFAULT 'en',"
                     " exact_share REAL NOT NULL DEFAULT -1);"
                     "CREATE INDEX runs_by_lesson ON runs(lesson, time);"
                     "CREATE UNIQUE INDEX runs_by_uid ON runs(uid);"
                     "CREATE INDEX runs_for_progress ON runs(lesson, time, id, accuracy, noise, qsb, qrm, snr_db);"
                     "INSERT INTO runs VALUES (1, 500, 2, 1, 3, 5, 1.25, 0.7, 1.5, 60, 'KMR', 'KMR', 100,"
                     " 1, -3.5, 1, 0.3, 12, 0, 0, 0, 'aaaaaaaa-0000-4000-8000-000000000001', 'words', 'ru', 50);"
                     "INSERT INTO runs VALUES (2, 501, 7, 1, 8, 4, 1, 1, 1, 61, 'ABC', 'ABD', 66.5,"
                     " 0, 0, 0, 0, 0, 1, 6, 150, 'aaaaaaaa-0000-4000-8000-000000000002', 'groups', 'en', -1);"
                     "PRAGMA user_version=6;"),
            SQLITE_OK);
    }
    {
        History h(folder());
        ASSERT_TRUE(h.persistent());
        const auto runs = h.allRuns();
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].uid, "aaaaaaaa-0000-4000-8000-000000000001");
        EXPECT_EQ(runs[0].source, "words");
        EXPECT_EQ(runs[0].alphabet, "ru");
        EXPECT_EQ(runs[0].exactShare, 50);
        EXPECT_FLOAT_EQ(runs[0].band.snrDb, -3.5f);
        EXPECT_TRUE(runs[0].band.qsb);
        EXPECT_DOUBLE_EQ(runs[1].accuracy, 66.5) << "no step past the sixth scores runs again";
        EXPECT_TRUE(runs[1].band.qrm);
        EXPECT_EQ(runs[1].sent, "ABC");
        EXPECT_TRUE(h.icrAnswers("en", 10).empty());

        std::vector<IcrAnswer> answers(3);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            answers[i].session = "s";
            answers[i].time = 700 + static_cast<std::int64_t>(i);
            answers[i].lesson = 3;
            answers[i].wpm = 25;
            answers[i].character = std::string(1, "KMR"[i]);
            answers[i].answer = i == 2 ? "" : answers[i].character;
            answers[i].correct = i != 2;
            answers[i].reactionMs = i == 2 ? -1 : 300 + 100 * static_cast<int>(i);
        }
        ASSERT_TRUE(h.storeAnswers(answers));
        std::vector<IcrAnswer> again = answers;
        ASSERT_TRUE(h.storeAnswers(again)) << "the same answers again are kept once";
    }
    {
        History h(folder());
        EXPECT_EQ(h.allRuns().size(), 2u);
        const auto back = h.icrAnswers("en", 10);
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[0].character, "K");
        EXPECT_EQ(back[1].reactionMs, 400);
        EXPECT_FALSE(back[2].correct);
        EXPECT_EQ(back[2].reactionMs, -1);
        EXPECT_EQ(back[2].answer, "");
        EXPECT_TRUE(h.icrAnswers("ru", 10).empty());
        EXPECT_EQ(h.icrAnswers("en", 2).size(), 2u) << "the last n";
        EXPECT_EQ(h.icrAnswers("en", 2)[0].character, "M");
        EXPECT_EQ(h.progress(3, 20).icr.size(), 3u);
    }
    Raw raw(file());
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(History::kSchemaVersion));
}
