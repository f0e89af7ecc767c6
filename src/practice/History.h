// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history: one row per finished copy test (and one per answer of the recognition
// drill, in a table of its own) in an SQLite file in the data folder
// (WAL journal, in the web build a rollback journal; a schema version that later releases migrate
// from). Each call is one attempt on
// one connection: a damaged file is put aside under a new name and a fresh one started; a file
// another instance holds locked is reported locked, never put aside; a file that cannot be
// written (a read-only folder or file, a full disk) is still read, and says why it takes no runs.
// Keeping runs until the file takes them, and doing it off the frames, is HistoryStore's work. A
// run is reported stored only once its row is committed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "keyscreen/BandConditions.h"
#include "practice/IcrAnswer.h"
#include "practice/Sqlite.h"

namespace quorix::practice {

struct RunRecord {
    std::int64_t id = 0;               // the row in this file; 0 until stored
    std::string uid;                   // a random UUID, the same in every history the run reaches
    std::int64_t time = 0;             // seconds since 1970, UTC
    int lesson = 0;                    // 1..55
    int rangeStart = 1, rangeEnd = 1;  // symbol numbers of the Koch list
    int speedLevel = 0;
    double toneFactor = 1, wordFactor = 1, groupFactor = 1;
    int runSeconds = 0;
    std::string sent, copied;
    double accuracy = 0;
    quorix::BandChoice band;        // the band conditions it was sent under
    std::string source = "groups";  // what the key sent: groups, text, words, calls, qso, focus
    std::string alphabet = "en";    // the alphabet it was sent in (morse::findAlphabet's codes)
    // Words and calls: the share of them copied exactly, in percent; -1 for the other sources.
    double exactShare = -1;
    // An echo drill answer's sending (source "echo"): the score 0..100 and the keyed figures in
    // the learner's units (see EchoScore.h), -1 where not measured and for every other source;
    // the keyed timeline as echoTimeline writes it.
    struct Echo {
        double score = -1, ratio = -1, elementGap = -1, charGap = -1, wordGap = -1;
        std::string timeline;
    } echo;
};

struct RunPoint {
    std::int64_t time = 0;
    double accuracy = 0;
};

// A new random run id: a version 4 UUID in lower case.
std::string newRunId();

class History {
public:
    // What the user should be told about the history file, beside each run's own outcome.
    enum class Notice {
        None,
        Recovered,    // the file was damaged: put aside, a fresh one started
        NotWritable,  // nothing can be written, for another reason than those below
        Locked,       // another instance keeps the file locked
        Newer,        // made by a newer release: left untouched
        ReadOnly,     // the file or its folder cannot be written: read as it is
        DiskFull,     // the disk is full: read as it is
    };

    static constexpr int kSchemaVersion = 8;
    static constexpr const char* kFileName = "history.sqlite3";
    // The source of the echo drill's answers, one row each.
    static constexpr const char* kEchoSource = "echo";

    // What the progress page shows of one lesson, read in one go.
    struct Progress {
        std::vector<RunPoint> points;                           // every run's accuracy, oldest first
        std::vector<RunRecord> recent;                          // the last runs, oldest first
        std::vector<RunRecord> recentInAlphabet;                // the last runs in the asked alphabet
        std::vector<RunRecord> fromSource;                      // every run of the asked source
        std::vector<RunRecord> echoAnswers;                     // every echo drill answer ("echo")
        std::optional<float> snrNoiseOnly, snrWithFadingOrQrm;  // lowest SNR copied at 90% or more
        std::vector<IcrAnswer> icr;                             // the last drill answers in the alphabet
        bool readFailed = false;
    };

    // Opens or creates the file in the folder. busyMs: how long one attempt waits for another
    // instance's lock. create false: a missing file stays missing (reading only).
    explicit History(std::string dataFolder, int busyMs = 2000, bool create = true);

    // Stores the run; true when its row is in the file. A run whose uid the file has already is
    // not stored again (a retry after an unclear outcome never doubles it). A run without a uid
    // gets one.
    bool store(RunRecord& run);

    // Every run, oldest first.
    std::vector<RunRecord> allRuns();
    // The lesson's accuracy over time, oldest first.
    std::vector<RunPoint> points(int lesson);
    // The lesson's last n runs, oldest first.
    std::vector<RunRecord> recent(int lesson, std::size_t n);
    // The lowest SNR of a lesson's runs with noise copied at 90.0% or more (see below).
    std::optional<float> lowestPassingSnr(int lesson, bool withFadingOrQrm);
    // alphabet: the one recentInAlphabet is of; source: the one fromSource is of (none when empty).
    Progress progress(int lesson, std::size_t recentRuns, const std::string& alphabet = "en",
                      const std::string& source = {});
    // Every run of one source (the callsign trainer's sessions), oldest first.
    std::vector<RunRecord> runsFrom(const std::string& source);
    // Whether the last read could not read the file (locked, damaged, unreadable).
    bool readFailed() const { return readFailed_; }
    // The lesson's last n runs in one alphabet, any source, oldest first.
    std::vector<RunRecord> recent(int lesson, const std::string& alphabet, std::size_t n);

    // The recognition drill's answers, in one transaction: true when all are in the file. An
    // answer whose uid the file has already is not stored again; one without a uid gets one.
    bool storeAnswers(std::vector<IcrAnswer>& answers);
    // The last n answers in one alphabet, any lesson, oldest first.
    std::vector<IcrAnswer> icrAnswers(const std::string& alphabet, std::size_t n);
    // How many of them progress() reads.
    static constexpr std::size_t kIcrRead = 4000;

    // Rows as SQLite holds them, for the export and import (practice/HistoryTransfer): every column
    // but the file's own row number, by name.
    struct Cell {
        enum class Type { Integer, Real, Text, Null } type = Type::Null;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;
        bool operator==(const Cell& o) const {
            return type == o.type && integer == o.integer && real == o.real && text == o.text;
        }
    };
    using Row = std::vector<std::pair<std::string, Cell>>;
    struct Column {
        std::string name, type;  // type: INTEGER, REAL or TEXT
        bool required = false;   // NOT NULL without a default
    };
    // The tables that travel: the runs and the recognition drill's answers.
    enum class Table { Runs, IcrAnswers };
    static const char* tableName(Table t) { return t == Table::Runs ? "runs" : "icr_answers"; }
    std::vector<Column> columns(Table table = Table::Runs);
    // Every row of the table, oldest first; false when the file cannot be read.
    bool exportRows(std::vector<Row>& out, Table table = Table::Runs);
    // Merges rows (checked against columns(), each with a uid) in one transaction: a run whose
    // uid is here already is left as it is here, counted as present when equal and as a
    // conflict when not. Nothing is written unless all of it is.
    struct ImportResult {
        bool written = true;
        std::size_t added = 0, present = 0, conflicts = 0;  // runs
        std::size_t answersAdded = 0, answersPresent = 0, answersConflicts = 0;
        std::string message;  // why nothing was written, in English
    };
    // icrRows: the drill's answers, merged the same way in the same transaction.
    ImportResult importRows(const std::vector<Row>& rows, const std::vector<Row>& icrRows = {});

    bool persistent() const { return db_.isOpen() && !readOnly_; }
    bool readable() const { return db_.isOpen(); }
    Notice notice() const { return notice_; }
    // A recovery has been told: later runs need not say it again.
    void acknowledge() {
        if (notice_ == Notice::Recovered) notice_ = Notice::None;
    }
    // One line in English naming the files, for the log and the command line.
    const std::string& detail() const { return detail_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was put aside (empty when none was).
    const std::string& putAside() const { return putAside_; }

private:
    int tryOpen();
    int openReadOnly();
    void connect();
    bool recoverFrom(int rc);
    int insert(RunRecord& run);
    void say(Notice notice, const std::string& why);
    void reopenIfLocked();
    void failedWrite(int rc);
    template <class T>
    std::vector<T> query(const char* sql, int lesson, std::int64_t limit, T (*read)(const sql::Statement&));

    std::string folder_, path_, detail_, putAside_;
    int busyMs_;
    bool create_;
    bool readOnly_ = false;
    bool readFailed_ = false;
    sql::Database db_;
    Notice notice_ = Notice::None;
};

}  // namespace quorix::practice

namespace quorix::practice {

// The copy test's pass mark, repeated here so the history needs no screen.
constexpr double kHistoryPass = 90.0;

// The lowest SNR of a lesson's runs with noise that were copied with 90.0% or more:
// noise-only runs, or runs that also had fading or a second station. Nothing when none passed.
std::optional<float> lowestPassingSnr(const std::vector<RunRecord>& runs, int lesson, bool withFadingOrQrm);

}  // namespace quorix::practice
