// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history: one row per finished copy test in an SQLite file in the data folder
// (WAL journal, in the web build a rollback journal; a schema version that later releases migrate
// from). A damaged file is put aside under a new name and a fresh one started; a file another
// instance holds locked is waited for and retried, never put aside; when nothing can be written
// the runs are kept in memory for this session and written as soon as the file takes them again.
// A run is reported stored only once its row is committed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyscreen/BandConditions.h"
#include "practice/Sqlite.h"

namespace quorix::practice {

struct RunRecord {
    std::int64_t id = 0;               // 0 until stored
    std::int64_t time = 0;             // seconds since 1970, UTC
    int lesson = 0;                    // 1..55
    int rangeStart = 1, rangeEnd = 1;  // symbol numbers of the Koch list
    int speedLevel = 0;
    double toneFactor = 1, wordFactor = 1, groupFactor = 1;
    int runSeconds = 0;
    std::string sent, copied;
    double accuracy = 0;
    quorix::BandChoice band;  // the band conditions it was sent under
};

struct RunPoint {
    std::int64_t time = 0;
    double accuracy = 0;
};

class History {
public:
    // What the user should be told about the history file, beside each run's own outcome.
    enum class Notice {
        None,
        Recovered,    // the file was damaged: put aside, a fresh one started
        NotWritable,  // nothing can be written: runs stay in memory for this session
        Locked,       // another instance keeps the file locked: runs stay in memory for now
        Newer,        // made by a newer release: left untouched, runs stay in memory
    };

    static constexpr int kSchemaVersion = 4;
    static constexpr const char* kFileName = "history.sqlite3";

    // Opens or creates the file in the folder. busyMs: how long to wait for another instance's
    // lock before each of a few retries.
    explicit History(std::string dataFolder, int busyMs = 2000);

    // Stores the run (and any kept in memory before); true when its row is in the file.
    bool store(RunRecord& run);

    // Every run, oldest first (runs kept in memory included).
    std::vector<RunRecord> allRuns();
    // The lesson's accuracy over time, oldest first.
    std::vector<RunPoint> points(int lesson);
    // The lesson's last n runs, oldest first.
    std::vector<RunRecord> recent(int lesson, std::size_t n);

    bool persistent() const { return db_.isOpen(); }
    std::size_t pendingInMemory() const { return memory_.size(); }
    Notice notice() const { return notice_; }
    // One line in English naming the files, for the log and the command line.
    const std::string& detail() const { return detail_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was put aside (empty when none was).
    const std::string& putAside() const { return putAside_; }

private:
    int tryOpen();
    void connect();
    bool recoverFrom(int rc);
    int insert(RunRecord& run);
    int withRetries(RunRecord& run);
    void keepInMemory(const std::string& why, Notice notice);
    template <class Row>
    std::vector<Row> query(const char* sql, int lesson, std::int64_t limit, Row (*read)(const sql::Statement&));

    std::string folder_, path_, detail_, putAside_;
    int busyMs_;
    sql::Database db_;
    std::vector<RunRecord> memory_;
    Notice notice_ = Notice::None;
};

}  // namespace quorix::practice

namespace quorix::practice {

// The lowest SNR of a lesson's runs with noise that were copied with 90.0% or more:
// noise-only runs, or runs that also had fading or a second station. Nothing when none passed.
std::optional<float> lowestPassingSnr(const std::vector<RunRecord>& runs, int lesson, bool withFadingOrQrm);

}  // namespace quorix::practice
