// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history in SQLite: opening with migrations, recovery from a damaged file, and
// runs kept in memory while the file cannot take them.
#include "practice/History.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "practice/Scoring.h"

namespace quorix::practice {
namespace {

constexpr int kRetries = 3;

// Migration i brings a file of schema version i to version i + 1: one step per version, in order.
constexpr const char* kMigrations[History::kSchemaVersion] = {
    "CREATE TABLE runs ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " lesson INTEGER NOT NULL,"
    " range_start INTEGER NOT NULL,"
    " range_end INTEGER NOT NULL,"
    " speed_level INTEGER NOT NULL,"
    " tone_factor REAL NOT NULL,"
    " word_factor REAL NOT NULL,"
    " group_factor REAL NOT NULL,"
    " run_seconds INTEGER NOT NULL,"
    " sent TEXT NOT NULL,"
    " copied TEXT NOT NULL,"
    " accuracy REAL NOT NULL);",
    // The progress page reads one lesson's runs in time order.
    "CREATE INDEX runs_by_lesson ON runs(lesson, time);",
    // Band conditions: runs from before them were sent clean.
    "ALTER TABLE runs ADD COLUMN noise INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN snr_db REAL NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qsb INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qsb_rate_hz REAL NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qsb_depth_db REAL NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qrm INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qrm_db REAL NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN qrm_offset_hz REAL NOT NULL DEFAULT 0;",
    // Whitespace left the accuracy: every run is scored again from its texts (copy_accuracy).
    "UPDATE runs SET accuracy = copy_accuracy(sent, copied);",
    // Version 5: no change of its own on this line of work; the step made for version 5 takes
    // this place when the two meet.
    "",
    // What was sent and in which alphabet: older runs were random groups in the International
    // alphabet; the exact share is only known for words and calls.
    "ALTER TABLE runs ADD COLUMN source TEXT NOT NULL DEFAULT 'groups';"
    "ALTER TABLE runs ADD COLUMN alphabet TEXT NOT NULL DEFAULT 'en';"
    "ALTER TABLE runs ADD COLUMN exact_share REAL NOT NULL DEFAULT -1;",
};

// copy_accuracy(sent, copied): the run's accuracy by this release's scoring, for the migrations.
void copyAccuracy(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto text = [](sqlite3_value* v) {
        const unsigned char* t = sqlite3_value_text(v);
        const int bytes = sqlite3_value_bytes(v);
        return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(bytes))
                 : std::string_view();
    };
    sqlite3_result_double(ctx, scoreCopy(text(argv[0]), text(argv[1])).accuracy);
}

constexpr const char* kColumns =
    "id, time, lesson, range_start, range_end, speed_level, tone_factor, word_factor, group_factor, run_seconds, "
    "sent, copied, accuracy, noise, snr_db, qsb, qsb_rate_hz, qsb_depth_db, qrm, qrm_db, qrm_offset_hz, source, alphabet, "
    "exact_share";

bool broken(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

RunRecord readRun(const sql::Statement& st) {
    RunRecord r;
    r.id = st.columnInt(0);
    r.time = st.columnInt(1);
    r.lesson = static_cast<int>(st.columnInt(2));
    r.rangeStart = static_cast<int>(st.columnInt(3));
    r.rangeEnd = static_cast<int>(st.columnInt(4));
    r.speedLevel = static_cast<int>(st.columnInt(5));
    r.toneFactor = st.columnDouble(6);
    r.wordFactor = st.columnDouble(7);
    r.groupFactor = st.columnDouble(8);
    r.runSeconds = static_cast<int>(st.columnInt(9));
    r.sent = st.columnText(10);
    r.copied = st.columnText(11);
    r.accuracy = st.columnDouble(12);
    quorix::BandChoice& b = r.band;
    b.noise = st.columnInt(13) != 0;
    b.snrDb = static_cast<float>(st.columnDouble(14));
    b.qsb = st.columnInt(15) != 0;
    b.qsbRateHz = static_cast<float>(st.columnDouble(16));
    b.qsbDepthDb = static_cast<float>(st.columnDouble(17));
    b.qrm = st.columnInt(18) != 0;
    b.qrmDb = static_cast<float>(st.columnDouble(19));
    b.qrmOffsetHz = static_cast<float>(st.columnDouble(20));
    r.source = st.columnText(21);
    r.alphabet = st.columnText(22);
    r.exactShare = st.columnDouble(23);
    return r;
}

RunPoint readPoint(const sql::Statement& st) { return {st.columnInt(0), st.columnDouble(1)}; }

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

History::History(std::string dataFolder, int busyMs)
    : folder_(std::move(dataFolder)), path_(folder_ + "/" + kFileName), busyMs_(busyMs) {
    connect();
}

int History::tryOpen() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return SQLITE_CANTOPEN;
    int rc = db_.open(path_, busyMs_);
    if (rc != SQLITE_OK) return rc;
#ifdef __EMSCRIPTEN__
    // The browser's copy of the data folder reaches IndexedDB whole, file by file, when the page
    // syncs it: a rollback journal keeps the history one file, and each commit ends by deleting
    // the journal, which the page syncs. (WAL would keep an ever-open journal beside it to sync as
    // well.) A file of an older web build in WAL is opened exclusively (no shared memory here)
    // and turned into a rollback journal file; normal locking then deletes the journal at commit
    // (in exclusive mode SQLite keeps it and only zeroes its header).
    db_.exec("PRAGMA locking_mode=EXCLUSIVE");
    constexpr const char* kJournal = "PRAGMA journal_mode=DELETE";
#else
    constexpr const char* kJournal = "PRAGMA journal_mode=WAL";
#endif
    std::int64_t version = 0;
    if ((rc = db_.queryInt("PRAGMA user_version", version)) != SQLITE_OK) return rc;
    if (version > kSchemaVersion) return SQLITE_FORMAT;
    if ((rc = db_.exec(kJournal)) != SQLITE_OK) return rc;
#ifdef __EMSCRIPTEN__
    db_.exec("PRAGMA locking_mode=NORMAL");
#endif
    if (version == kSchemaVersion) return SQLITE_OK;
    if ((rc = db_.exec("BEGIN IMMEDIATE")) != SQLITE_OK) return rc;
    sqlite3_create_function(db_.handle(), "copy_accuracy", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, copyAccuracy,
                            nullptr, nullptr);
    for (auto v = version; v < kSchemaVersion && rc == SQLITE_OK; ++v) rc = db_.exec(kMigrations[v]);
    if (rc == SQLITE_OK) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        rc = db_.exec(set.c_str());
    }
    if (rc == SQLITE_OK) rc = db_.exec("COMMIT");
    if (rc != SQLITE_OK) db_.exec("ROLLBACK");
    return rc;
}

void History::connect() {
    int rc = tryOpen();
    for (int attempt = 0; rc == SQLITE_BUSY && attempt < kRetries; ++attempt) rc = tryOpen();
    if (broken(rc) && recoverFrom(rc)) return;
    if (rc == SQLITE_OK) return;
    db_.close();
    if (rc == SQLITE_FORMAT)
        keepInMemory(path_ + " was written by a newer release and is left as it is", Notice::Newer);
    else if (rc == SQLITE_BUSY) keepInMemory(path_ + " is locked by another instance", Notice::Locked);
    else keepInMemory("cannot write " + path_ + ": " + sqlite3_errstr(rc), Notice::NotWritable);
}

// Puts the damaged file (and its journal files) aside under a new name and starts a fresh one.
bool History::recoverFrom(int rc) {
    namespace fs = std::filesystem;
    db_.close();
    std::string aside = path_ + ".damaged-" + stamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + stamp() + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        keepInMemory(path_ + " is damaged and cannot be moved aside: " + ec.message(), Notice::NotWritable);
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path_ + journal, ignored)) fs::rename(path_ + journal, aside + journal, ignored);
    }
    putAside_ = aside;
    notice_ = Notice::Recovered;
    detail_ = path_ + " was damaged (" + sqlite3_errstr(rc) + "); it was kept as " + aside + " and a new one started";
    engine::logLine("history: " + detail_);
    const int again = tryOpen();
    if (again == SQLITE_OK) return true;
    db_.close();
    keepInMemory("cannot start a new " + path_ + ": " + sqlite3_errstr(again), Notice::NotWritable);
    return false;
}

void History::keepInMemory(const std::string& why, Notice notice) {
    notice_ = notice;
    detail_ = why + "; runs are kept in memory only";
    engine::logLine("history: " + detail_);
}

int History::insert(RunRecord& run) {
    sql::Statement st(
        db_,
        "INSERT INTO runs (time, lesson, range_start, range_end, speed_level, tone_factor, word_factor,"
        " group_factor, run_seconds, sent, copied, accuracy, noise, snr_db, qsb, qsb_rate_hz, qsb_depth_db, qrm,"
        " qrm_db, qrm_offset_hz, source, alphabet, exact_share) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (st.prepared() != SQLITE_OK) return st.prepared();
    st.bind(1, run.time);
    st.bind(2, std::int64_t{run.lesson});
    st.bind(3, std::int64_t{run.rangeStart});
    st.bind(4, std::int64_t{run.rangeEnd});
    st.bind(5, std::int64_t{run.speedLevel});
    st.bind(6, run.toneFactor);
    st.bind(7, run.wordFactor);
    st.bind(8, run.groupFactor);
    st.bind(9, std::int64_t{run.runSeconds});
    st.bind(10, std::string_view(run.sent));
    st.bind(11, std::string_view(run.copied));
    st.bind(12, run.accuracy);
    const quorix::BandChoice& b = run.band;
    st.bind(13, std::int64_t{b.noise ? 1 : 0});
    st.bind(14, double(b.snrDb));
    st.bind(15, std::int64_t{b.qsb ? 1 : 0});
    st.bind(16, double(b.qsbRateHz));
    st.bind(17, double(b.qsbDepthDb));
    st.bind(18, std::int64_t{b.qrm ? 1 : 0});
    st.bind(19, double(b.qrmDb));
    st.bind(20, double(b.qrmOffsetHz));
    st.bind(21, std::string_view(run.source));
    st.bind(22, std::string_view(run.alphabet));
    st.bind(23, run.exactShare);
    const int rc = st.step();
    if (rc != SQLITE_DONE) return rc;
    run.id = sqlite3_last_insert_rowid(db_.handle());
    return SQLITE_OK;
}

int History::withRetries(RunRecord& run) {
    int rc = insert(run);
    for (int attempt = 0; rc == SQLITE_BUSY && attempt < kRetries; ++attempt) rc = insert(run);
    if (broken(rc) && recoverFrom(rc)) rc = insert(run);
    return rc;
}

bool History::store(RunRecord& run) {
    if (!db_.isOpen() && notice_ != Notice::Newer) connect();
    if (!db_.isOpen()) {
        memory_.push_back(run);
        return false;
    }
    // Runs that could not be written before go first, so the file keeps them in time order.
    while (!memory_.empty()) {
        if (withRetries(memory_.front()) != SQLITE_OK) break;
        memory_.erase(memory_.begin());
    }
    const int rc = memory_.empty() ? withRetries(run) : SQLITE_BUSY;
    if (rc == SQLITE_OK) {
        if (notice_ == Notice::Locked) notice_ = Notice::None;
        return true;
    }
    run.id = 0;
    memory_.push_back(run);
    if (rc == SQLITE_BUSY) keepInMemory(path_ + " is locked by another instance", Notice::Locked);
    else if (db_.isOpen()) keepInMemory("cannot write " + path_ + ": " + db_.errorMessage(), Notice::NotWritable);
    return false;
}

template <class Row>
std::vector<Row> History::query(const char* sqlText, int lesson, std::int64_t limit,
                                Row (*read)(const sql::Statement&)) {
    std::vector<Row> out;
    if (!db_.isOpen()) return out;
    sql::Statement st(db_, sqlText);
    if (st.prepared() == SQLITE_OK) {
        if (lesson > 0) st.bind(1, std::int64_t{lesson});
        if (limit > 0) st.bind(2, limit);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) out.push_back(read(st));
        if (rc == SQLITE_DONE) return out;
    }
    // A file found damaged while reading is put aside like one found damaged at opening.
    const int rc = db_.handle() ? sqlite3_errcode(db_.handle()) : SQLITE_ERROR;
    engine::logLine("history: cannot read " + path_ + ": " + db_.errorMessage());
    if (broken(rc)) recoverFrom(rc);
    return out;
}

std::vector<RunRecord> History::allRuns() {
    const std::string sqlText = std::string("SELECT ") + kColumns + " FROM runs ORDER BY time, id";
    std::vector<RunRecord> out = query<RunRecord>(sqlText.c_str(), 0, 0, readRun);
    out.insert(out.end(), memory_.begin(), memory_.end());
    return out;
}

std::vector<RunPoint> History::points(int lesson) {
    std::vector<RunPoint> out =
        query<RunPoint>("SELECT time, accuracy FROM runs WHERE lesson = ?1 ORDER BY time, id", lesson, 0, readPoint);
    for (const RunRecord& r : memory_)
        if (r.lesson == lesson) out.push_back({r.time, r.accuracy});
    return out;
}

std::vector<RunRecord> History::recent(int lesson, std::size_t n) {
    const std::string sqlText = std::string("SELECT * FROM (SELECT ") + kColumns +
                                " FROM runs WHERE lesson = ?1 ORDER BY time DESC, id DESC LIMIT ?2) ORDER BY time, id";
    std::vector<RunRecord> out = query<RunRecord>(sqlText.c_str(), lesson, static_cast<std::int64_t>(n), readRun);
    for (const RunRecord& r : memory_)
        if (r.lesson == lesson) out.push_back(r);
    if (out.size() > n) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(n));
    return out;
}

std::vector<RunRecord> History::recent(int lesson, const std::string& alphabet, std::size_t n) {
    std::vector<RunRecord> out;
    if (db_.isOpen()) {
        const std::string sqlText =
            std::string("SELECT * FROM (SELECT ") + kColumns +
            " FROM runs WHERE lesson = ?1 AND alphabet = ?3 ORDER BY time DESC, id DESC LIMIT ?2)"
            " ORDER BY time, id";
        sql::Statement st(db_, sqlText.c_str());
        if (st.prepared() == SQLITE_OK) {
            st.bind(1, std::int64_t{lesson});
            st.bind(2, static_cast<std::int64_t>(n));
            st.bind(3, std::string_view(alphabet));
            while (st.step() == SQLITE_ROW) out.push_back(readRun(st));
        }
    }
    for (const RunRecord& r : memory_)
        if (r.lesson == lesson && r.alphabet == alphabet) out.push_back(r);
    if (out.size() > n) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(n));
    return out;
}

}  // namespace quorix::practice

namespace quorix::practice {

std::optional<float> lowestPassingSnr(const std::vector<RunRecord>& runs, int lesson, bool withFadingOrQrm) {
    // The copy test's pass mark, repeated here so the history needs no screen.
    constexpr double kPass = 90.0;
    std::optional<float> lowest;
    for (const RunRecord& r : runs) {
        if (r.lesson != lesson || !r.band.noise || r.accuracy < kPass) continue;
        if ((r.band.qsb || r.band.qrm) != withFadingOrQrm) continue;
        if (!lowest || r.band.snrDb < *lowest) lowest = r.band.snrDb;
    }
    return lowest;
}

}  // namespace quorix::practice
