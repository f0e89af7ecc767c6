// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history in SQLite: opening with migrations, recovery from a damaged file, reading
// a file that cannot be written, and the runs' JSON export and import.
#include "practice/History.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "practice/Scoring.h"

namespace quorix::practice {
namespace {

// One step of the schema: brings a file of the version before `to` up to `to`, in the same
// transaction as every other step of the opening. Steps never change once released.
struct Migration {
    int to;
    const char* sql;
};

// An echo drill answer's sending score and timing (RunRecord::Echo). Its own step, so that
// steps of other drills order before or after it.
constexpr Migration kEchoSending{8,
                                 "ALTER TABLE runs ADD COLUMN echo_score REAL NOT NULL DEFAULT -1;"
                                 "ALTER TABLE runs ADD COLUMN echo_ratio REAL NOT NULL DEFAULT -1;"
                                 "ALTER TABLE runs ADD COLUMN echo_element_gap REAL NOT NULL DEFAULT -1;"
                                 "ALTER TABLE runs ADD COLUMN echo_char_gap REAL NOT NULL DEFAULT -1;"
                                 "ALTER TABLE runs ADD COLUMN echo_word_gap REAL NOT NULL DEFAULT -1;"
                                 "ALTER TABLE runs ADD COLUMN echo_timeline TEXT NOT NULL DEFAULT '';"};

constexpr Migration kMigrations[] = {
    {1,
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
     " accuracy REAL NOT NULL);"},
    // The progress page reads one lesson's runs in time order.
    {2, "CREATE INDEX runs_by_lesson ON runs(lesson, time);"},
    // Band conditions: runs from before them were sent clean.
    {3,
     "ALTER TABLE runs ADD COLUMN noise INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN snr_db REAL NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qsb INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qsb_rate_hz REAL NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qsb_depth_db REAL NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qrm INTEGER NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qrm_db REAL NOT NULL DEFAULT 0;"
     "ALTER TABLE runs ADD COLUMN qrm_offset_hz REAL NOT NULL DEFAULT 0;"},
    // Whitespace left the accuracy: every run is scored again from its texts (copy_accuracy).
    {4, "UPDATE runs SET accuracy = copy_accuracy(sent, copied);"},
    // A stable id per run, so that histories of several devices merge without doubles; old rows
    // get a random version 4 UUID each.
    {5,
     "ALTER TABLE runs ADD COLUMN uid TEXT;"
     "UPDATE runs SET uid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' ||"
     " substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1) ||"
     " substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)));"
     "CREATE UNIQUE INDEX runs_by_uid ON runs(uid);"
     // The progress page's plot and SNR figure read from the index alone, in time order.
     "CREATE INDEX runs_for_progress ON runs(lesson, time, id, accuracy, noise, qsb, qrm, snr_db);"},
    // What was sent and in which alphabet: older runs were random groups in the International
    // alphabet; the exact share is only known for words and calls.
    {6,
     "ALTER TABLE runs ADD COLUMN source TEXT NOT NULL DEFAULT 'groups';"
     "ALTER TABLE runs ADD COLUMN alphabet TEXT NOT NULL DEFAULT 'en';"
     "ALTER TABLE runs ADD COLUMN exact_share REAL NOT NULL DEFAULT -1;"},
    // The recognition drill: one row per answer, in a table of its own (the runs stay as they
    // are). A missed answer has no text and a reaction of -1.
    {7,
     "CREATE TABLE icr_answers ("
     " id INTEGER PRIMARY KEY,"
     " uid TEXT NOT NULL UNIQUE,"
     " session TEXT NOT NULL,"
     " time INTEGER NOT NULL,"
     " lesson INTEGER NOT NULL,"
     " alphabet TEXT NOT NULL,"
     " wpm INTEGER NOT NULL,"
     " character TEXT NOT NULL,"
     " answer TEXT NOT NULL,"
     " correct INTEGER NOT NULL,"
     " reaction_ms INTEGER NOT NULL);"
     "CREATE INDEX icr_by_alphabet ON icr_answers(alphabet, time, id);"},
    kEchoSending,
};
static_assert(std::size(kMigrations) > 0 && kMigrations[std::size(kMigrations) - 1].to == History::kSchemaVersion,
              "the last step reaches this version");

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
    "id, uid, time, lesson, range_start, range_end, speed_level, tone_factor, word_factor, group_factor, "
    "run_seconds, sent, copied, accuracy, noise, snr_db, qsb, qsb_rate_hz, qsb_depth_db, qrm, qrm_db, qrm_offset_hz, "
    "source, alphabet, exact_share, echo_score, echo_ratio, echo_element_gap, echo_char_gap, echo_word_gap, "
    "echo_timeline";

bool broken(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }
bool busy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }
// Results that say the file or its folder takes no writes, whatever the cause.
bool unwritable(int rc) {
    return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_IOERR ||
           rc == SQLITE_FULL || rc == SQLITE_AUTH;
}

RunRecord readRun(const sql::Statement& st) {
    RunRecord r;
    r.id = st.columnInt(0);
    r.uid = st.columnText(1);
    r.time = st.columnInt(2);
    r.lesson = static_cast<int>(st.columnInt(3));
    r.rangeStart = static_cast<int>(st.columnInt(4));
    r.rangeEnd = static_cast<int>(st.columnInt(5));
    r.speedLevel = static_cast<int>(st.columnInt(6));
    r.toneFactor = st.columnDouble(7);
    r.wordFactor = st.columnDouble(8);
    r.groupFactor = st.columnDouble(9);
    r.runSeconds = static_cast<int>(st.columnInt(10));
    r.sent = st.columnText(11);
    r.copied = st.columnText(12);
    r.accuracy = st.columnDouble(13);
    quorix::BandChoice& b = r.band;
    b.noise = st.columnInt(14) != 0;
    b.snrDb = static_cast<float>(st.columnDouble(15));
    b.qsb = st.columnInt(16) != 0;
    b.qsbRateHz = static_cast<float>(st.columnDouble(17));
    b.qsbDepthDb = static_cast<float>(st.columnDouble(18));
    b.qrm = st.columnInt(19) != 0;
    b.qrmDb = static_cast<float>(st.columnDouble(20));
    b.qrmOffsetHz = static_cast<float>(st.columnDouble(21));
    r.source = st.columnText(22);
    r.alphabet = st.columnText(23);
    r.exactShare = st.columnDouble(24);
    r.echo.score = st.columnDouble(25);
    r.echo.ratio = st.columnDouble(26);
    r.echo.elementGap = st.columnDouble(27);
    r.echo.charGap = st.columnDouble(28);
    r.echo.wordGap = st.columnDouble(29);
    r.echo.timeline = st.columnText(30);
    return r;
}

// Why a folder takes no writes, from the file system itself where SQLite's result is unclear (a
// full disk often shows as an I/O error when the WAL's files cannot grow).
History::Notice whyUnwritable(const std::string& folder, int rc) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return History::Notice::ReadOnly;
        if (fs.f_bavail == 0) return History::Notice::DiskFull;
    }
    if (rc == SQLITE_FULL) return History::Notice::DiskFull;
    if (::access(folder.c_str(), W_OK) != 0 || rc == SQLITE_READONLY || rc == SQLITE_PERM || rc == SQLITE_CANTOPEN)
        return History::Notice::ReadOnly;
    return History::Notice::NotWritable;
}

const char* reasonOf(History::Notice n) {
    switch (n) {
        case History::Notice::ReadOnly: return "the file or its folder is read-only";
        case History::Notice::DiskFull: return "the disk is full";
        default: return "it cannot be written";
    }
}

constexpr const char* kIcrColumns =
    "id, uid, session, time, lesson, alphabet, wpm, character, answer, correct, reaction_ms";

IcrAnswer readAnswer(const sql::Statement& st) {
    IcrAnswer a;
    a.id = st.columnInt(0);
    a.uid = st.columnText(1);
    a.session = st.columnText(2);
    a.time = st.columnInt(3);
    a.lesson = static_cast<int>(st.columnInt(4));
    a.alphabet = st.columnText(5);
    a.wpm = static_cast<int>(st.columnInt(6));
    a.character = st.columnText(7);
    a.answer = st.columnText(8);
    a.correct = st.columnInt(9) != 0;
    a.reactionMs = static_cast<int>(st.columnInt(10));
    return a;
}

RunPoint readPoint(const sql::Statement& st) { return {st.columnInt(0), st.columnDouble(1)}; }

// UTC time made of digits and one hyphen, so it can go into a file name as it is.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::string newRunId() {
    std::random_device rd;
    unsigned char b[16];
    for (std::size_t i = 0; i < sizeof b; i += 4) {
        const std::uint32_t v = rd();
        for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < sizeof b; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 15];
    }
    return s;
}

History::History(std::string dataFolder, int busyMs, bool create)
    : folder_(std::move(dataFolder)), path_(folder_ + "/" + kFileName), busyMs_(busyMs), create_(create) {
    connect();
}

int History::tryOpen() {
    readOnly_ = false;
    if (create_) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (ec) return SQLITE_CANTOPEN;
    }
    int rc =
        db_.open(path_, busyMs_, create_ ? sql::Database::Mode::ReadWrite : sql::Database::Mode::ReadWriteExisting);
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
    if (sqlite3_db_readonly(db_.handle(), "main") == 1) return SQLITE_READONLY;
    if ((rc = db_.exec(kJournal)) != SQLITE_OK) return rc;
#ifdef __EMSCRIPTEN__
    db_.exec("PRAGMA locking_mode=NORMAL");
#endif
    if (version == kSchemaVersion) return SQLITE_OK;
    if ((rc = db_.exec("BEGIN IMMEDIATE")) != SQLITE_OK) return rc;
    sqlite3_create_function(db_.handle(), "copy_accuracy", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, copyAccuracy,
                            nullptr, nullptr);
    for (const Migration& step : kMigrations) {
        if (step.to <= version) continue;
        if ((rc = db_.exec(step.sql)) != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        rc = db_.exec(set.c_str());
    }
    if (rc == SQLITE_OK) rc = db_.exec("COMMIT");
    if (rc != SQLITE_OK) db_.exec("ROLLBACK");
    return rc;
}

// A file that cannot be written is still read: as it is where others may write it, or as an
// immutable file where even the WAL's shared-memory file cannot be made beside it.
int History::openReadOnly() {
    for (const auto mode : {sql::Database::Mode::ReadOnly, sql::Database::Mode::Immutable}) {
        if (db_.open(path_, busyMs_, mode) != SQLITE_OK) continue;
        std::int64_t version = 0;
        int rc = db_.queryInt("PRAGMA user_version", version);
        if (rc == SQLITE_OK && version > kSchemaVersion) rc = SQLITE_FORMAT;
        // An older file is read through the current columns only once migrated: not here.
        if (rc == SQLITE_OK && version < kSchemaVersion) rc = SQLITE_SCHEMA;
        if (rc == SQLITE_OK) {
            readOnly_ = true;
            return SQLITE_OK;
        }
        if (rc == SQLITE_FORMAT) return rc;
    }
    db_.close();
    return SQLITE_CANTOPEN;
}

void History::connect() {
    const int rc = tryOpen();
    if (broken(rc) && recoverFrom(rc)) return;
    if (rc == SQLITE_OK) {
        if (notice_ != Notice::Recovered) say(Notice::None, "");
        return;
    }
    db_.close();
    if (rc == SQLITE_FORMAT) {
        say(Notice::Newer, path_ + " was written by a newer release and is left as it is");
        return;
    }
    if (busy(rc)) {
        say(Notice::Locked, path_ + " is locked by another instance");
        return;
    }
    const bool exists = std::filesystem::exists(path_);
    if (unwritable(rc) && exists && openReadOnly() == SQLITE_OK) {
        Notice why = whyUnwritable(folder_, rc);
        if (why == Notice::NotWritable) why = Notice::ReadOnly;
        say(why, std::string("cannot write ") + path_ + ": " + reasonOf(why) + " (" + sqlite3_errstr(rc) +
                     "); it is read as it is");
        return;
    }
    say(Notice::NotWritable, "cannot write " + path_ + ": " + sqlite3_errstr(rc));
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
        say(Notice::NotWritable, path_ + " is damaged and cannot be moved aside: " + ec.message());
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path_ + journal, ignored)) fs::rename(path_ + journal, aside + journal, ignored);
    }
    putAside_ = aside;
    say(Notice::Recovered,
        path_ + " was damaged (" + sqlite3_errstr(rc) + "); it was kept as " + aside + " and a new one started");
    const bool wasCreating = create_;
    create_ = true;
    const int again = tryOpen();
    create_ = wasCreating;
    if (again == SQLITE_OK) return true;
    db_.close();
    say(Notice::NotWritable, "cannot start a new " + path_ + ": " + sqlite3_errstr(again));
    return false;
}

void History::reopenIfLocked() {
    if (!db_.isOpen() && notice_ == Notice::Locked) connect();
}

void History::say(Notice notice, const std::string& why) {
    // Each state once in the log, however often an attempt finds it again.
    if (!why.empty() && (notice != notice_ || why != detail_)) engine::logLine("history: " + why);
    notice_ = notice;
    detail_ = why;
}

void History::failedWrite(int rc) {
    if (busy(rc)) {
        say(Notice::Locked, path_ + " is locked by another instance");
        return;
    }
    const Notice why = unwritable(rc) ? whyUnwritable(folder_, rc) : Notice::NotWritable;
    say(why, std::string("cannot write ") + path_ + ": " + reasonOf(why) + " (" + sqlite3_errstr(rc) + ")");
}

int History::insert(RunRecord& run) {
    sql::Statement st(
        db_,
        "INSERT INTO runs (uid, time, lesson, range_start, range_end, speed_level, tone_factor,"
        " word_factor, group_factor, run_seconds, sent, copied, accuracy, noise, snr_db, qsb,"
        " qsb_rate_hz, qsb_depth_db, qrm, qrm_db, qrm_offset_hz, source, alphabet, exact_share, echo_score,"
        " echo_ratio, echo_element_gap, echo_char_gap, echo_word_gap, echo_timeline)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"
        " ON CONFLICT(uid) DO NOTHING");
    if (st.prepared() != SQLITE_OK) return st.prepared();
    st.bind(1, std::string_view(run.uid));
    st.bind(2, run.time);
    st.bind(3, std::int64_t{run.lesson});
    st.bind(4, std::int64_t{run.rangeStart});
    st.bind(5, std::int64_t{run.rangeEnd});
    st.bind(6, std::int64_t{run.speedLevel});
    st.bind(7, run.toneFactor);
    st.bind(8, run.wordFactor);
    st.bind(9, run.groupFactor);
    st.bind(10, std::int64_t{run.runSeconds});
    st.bind(11, std::string_view(run.sent));
    st.bind(12, std::string_view(run.copied));
    st.bind(13, run.accuracy);
    const quorix::BandChoice& b = run.band;
    st.bind(14, std::int64_t{b.noise ? 1 : 0});
    st.bind(15, double(b.snrDb));
    st.bind(16, std::int64_t{b.qsb ? 1 : 0});
    st.bind(17, double(b.qsbRateHz));
    st.bind(18, double(b.qsbDepthDb));
    st.bind(19, std::int64_t{b.qrm ? 1 : 0});
    st.bind(20, double(b.qrmDb));
    st.bind(21, double(b.qrmOffsetHz));
    st.bind(22, std::string_view(run.source));
    st.bind(23, std::string_view(run.alphabet));
    st.bind(24, run.exactShare);
    st.bind(25, run.echo.score);
    st.bind(26, run.echo.ratio);
    st.bind(27, run.echo.elementGap);
    st.bind(28, run.echo.charGap);
    st.bind(29, run.echo.wordGap);
    st.bind(30, std::string_view(run.echo.timeline));
    const int rc = st.step();
    if (rc != SQLITE_DONE) return rc;
    std::int64_t id = 0;
    sql::Statement find(db_, "SELECT id FROM runs WHERE uid = ?1");
    find.bind(1, std::string_view(run.uid));
    if (find.step() == SQLITE_ROW) id = find.columnInt(0);
    run.id = id;
    return SQLITE_OK;
}

bool History::store(RunRecord& run) {
    if (run.uid.empty()) run.uid = newRunId();
    if (notice_ == Notice::Newer) return false;
    if (!db_.isOpen() || readOnly_) connect();
    if (!db_.isOpen() || readOnly_) return false;
    int rc = insert(run);
    if (broken(rc) && recoverFrom(rc)) rc = insert(run);
    if (rc == SQLITE_OK) {
        if (notice_ != Notice::Recovered) say(Notice::None, "");
        return true;
    }
    run.id = 0;
    failedWrite(rc);
    return false;
}

template <class T>
std::vector<T> History::query(const char* sqlText, int lesson, std::int64_t limit, T (*read)(const sql::Statement&)) {
    std::vector<T> out;
    reopenIfLocked();
    if (!db_.isOpen()) {
        readFailed_ = notice_ != Notice::None && std::filesystem::exists(path_);
        return out;
    }
    sql::Statement st(db_, sqlText);
    if (st.prepared() == SQLITE_OK) {
        if (lesson > 0) st.bind(1, std::int64_t{lesson});
        if (limit > 0) st.bind(2, limit);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) out.push_back(read(st));
        if (rc == SQLITE_DONE) {
            readFailed_ = false;
            return out;
        }
    }
    readFailed_ = true;
    out.clear();
    // A file found damaged while reading is put aside like one found damaged at opening.
    const int rc = db_.handle() ? sqlite3_errcode(db_.handle()) : SQLITE_ERROR;
    engine::logLine("history: cannot read " + path_ + ": " + db_.errorMessage());
    if (broken(rc) && !readOnly_) recoverFrom(rc);
    else if (busy(rc)) say(Notice::Locked, path_ + " is locked by another instance");
    return out;
}

std::vector<RunRecord> History::allRuns() {
    const std::string sqlText = std::string("SELECT ") + kColumns + " FROM runs ORDER BY time, id";
    return query<RunRecord>(sqlText.c_str(), 0, 0, readRun);
}

std::vector<RunPoint> History::points(int lesson) {
    return query<RunPoint>("SELECT time, accuracy FROM runs WHERE lesson = ?1 ORDER BY time, id", lesson, 0, readPoint);
}

std::vector<RunRecord> History::recent(int lesson, std::size_t n) {
    const std::string sqlText = std::string("SELECT * FROM (SELECT ") + kColumns +
                                " FROM runs WHERE lesson = ?1 ORDER BY time DESC, id DESC LIMIT ?2) ORDER BY time, id";
    return query<RunRecord>(sqlText.c_str(), lesson, static_cast<std::int64_t>(n), readRun);
}

std::optional<float> History::lowestPassingSnr(int lesson, bool withFadingOrQrm) {
    const char* sqlText = withFadingOrQrm
                              ? "SELECT snr_db FROM runs WHERE lesson = ?1 AND noise != 0 AND accuracy >= 90.0"
                                " AND (qsb != 0 OR qrm != 0) ORDER BY snr_db LIMIT 1"
                              : "SELECT snr_db FROM runs WHERE lesson = ?1 AND noise != 0 AND accuracy >= 90.0"
                                " AND qsb = 0 AND qrm = 0 ORDER BY snr_db LIMIT 1";
    static_assert(kHistoryPass == 90.0, "the queries above carry the pass mark");
    const auto rows = query<RunPoint>(sqlText, lesson, 0, [](const sql::Statement& st) {
        return RunPoint{0, st.columnDouble(0)};
    });
    if (rows.empty()) return std::nullopt;
    return static_cast<float>(rows.front().accuracy);
}

std::vector<RunRecord> History::runsFrom(const std::string& source) {
    std::vector<RunRecord> out;
    if (!db_.isOpen()) return out;
    const std::string sqlText = std::string("SELECT ") + kColumns + " FROM runs WHERE source = ?1 ORDER BY time, id";
    sql::Statement st(db_, sqlText.c_str());
    if (st.prepared() != SQLITE_OK) return out;
    st.bind(1, std::string_view(source));
    while (st.step() == SQLITE_ROW) out.push_back(readRun(st));
    return out;
}

History::Progress History::progress(int lesson, std::size_t recentRuns, const std::string& alphabet,
                                    const std::string& source) {
    Progress p;
    p.points = points(lesson);
    bool failed = readFailed_;
    p.recent = recent(lesson, recentRuns);
    failed = failed || readFailed_;
    p.recentInAlphabet = recent(lesson, alphabet, recentRuns);
    if (!source.empty()) p.fromSource = runsFrom(source);
    p.echoAnswers = runsFrom(kEchoSource);
    p.snrNoiseOnly = lowestPassingSnr(lesson, false);
    failed = failed || readFailed_;
    p.snrWithFadingOrQrm = lowestPassingSnr(lesson, true);
    failed = failed || readFailed_;
    p.icr = icrAnswers(alphabet, kIcrRead);
    p.readFailed = failed || readFailed_;
    return p;
}

// ---- Rows for the export and import ----

std::vector<History::Column> History::columns(Table table) {
    std::vector<Column> out;
    reopenIfLocked();
    if (!db_.isOpen()) return out;
    sql::Statement info(db_, "SELECT name, type, \"notnull\", dflt_value IS NULL FROM pragma_table_info(?1)");
    info.bind(1, std::string_view(tableName(table)));
    while (info.step() == SQLITE_ROW)
        if (info.columnText(0) != "id")
            out.push_back({info.columnText(0), info.columnText(1), info.columnInt(2) != 0 && info.columnInt(3) != 0});
    return out;
}

namespace {

History::Cell cellOf(const sql::Statement& st, int c) {
    History::Cell v;
    switch (st.columnType(c)) {
        case SQLITE_INTEGER:
            v.type = History::Cell::Type::Integer;
            v.integer = st.columnInt(c);
            break;
        case SQLITE_FLOAT:
            v.type = History::Cell::Type::Real;
            v.real = st.columnDouble(c);
            break;
        case SQLITE_NULL: v.type = History::Cell::Type::Null; break;
        default:
            v.type = History::Cell::Type::Text;
            v.text = st.columnText(c);
            break;
    }
    return v;
}

}  // namespace

bool History::exportRows(std::vector<Row>& out, Table table) {
    out.clear();
    readFailed_ = true;
    reopenIfLocked();
    if (!db_.isOpen()) return false;
    const std::string sqlText = std::string("SELECT * FROM ") + tableName(table) + " ORDER BY time, id";
    sql::Statement st(db_, sqlText.c_str());
    if (st.prepared() != SQLITE_OK) return false;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < st.columnCount(); ++c) {
            std::string name = st.columnName(c);
            if (name != "id") row.emplace_back(std::move(name), cellOf(st, c));
        }
        out.push_back(std::move(row));
    }
    readFailed_ = rc != SQLITE_DONE;
    return !readFailed_;
}

History::ImportResult History::importRows(const std::vector<Row>& rows, const std::vector<Row>& icrRows) {
    ImportResult result;
    const auto refuse = [&](const std::string& why) {
        result = {};
        result.written = false;
        result.message = why;
        return result;
    };
    if (!persistent()) connect();
    if (!persistent()) return refuse(detail_.empty() ? "the history cannot be written" : detail_);
    if (db_.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        failedWrite(sqlite3_errcode(db_.handle()));
        return refuse(detail_);
    }
    const auto fail = [&]() {
        const int rc = sqlite3_errcode(db_.handle());
        const std::string why = "cannot write " + path_ + ": " + db_.errorMessage();
        db_.exec("ROLLBACK");
        failedWrite(rc);
        return refuse(why);
    };
    // One table's rows; false when a statement failed (the transaction is then rolled back).
    const auto merge = [&](Table table, const std::vector<Row>& list, std::size_t& added, std::size_t& present,
                           std::size_t& conflicts) {
        const std::string name = tableName(table);
        for (const Row& row : list) {
            const auto uid = std::find_if(row.begin(), row.end(), [](const auto& c) { return c.first == "uid"; });
            if (uid == row.end()) return false;
            const std::string findSql = "SELECT * FROM " + name + " WHERE uid = ?1";
            sql::Statement same(db_, findSql.c_str());
            same.bind(1, std::string_view(uid->second.text));
            const int found = same.step();
            if (found == SQLITE_ROW) {
                // What an older export lacks is not compared.
                bool equal = true;
                for (int c = 0; c < same.columnCount() && equal; ++c) {
                    const std::string column = same.columnName(c);
                    const auto v =
                        std::find_if(row.begin(), row.end(), [&](const auto& x) { return x.first == column; });
                    if (column != "id" && v != row.end()) equal = v->second == cellOf(same, c);
                }
                ++(equal ? present : conflicts);
                continue;
            }
            if (found != SQLITE_DONE) return false;
            std::string names, marks;
            for (const auto& [column, value] : row) {
                names += (names.empty() ? "" : ", ") + column;
                marks += marks.empty() ? "?" : ", ?";
            }
            // The names were checked against columns() by the caller: no outside text reaches
            // the statement but as bound values.
            std::string sqlText = "INSERT INTO ";
            sqlText += name;
            sqlText += " (";
            sqlText += names;
            sqlText += ") VALUES (";
            sqlText += marks;
            sqlText += ")";
            sql::Statement ins(db_, sqlText.c_str());
            if (ins.prepared() != SQLITE_OK) return false;
            int at = 0;
            for (const auto& [column, v] : row) {
                ++at;
                switch (v.type) {
                    case Cell::Type::Integer: ins.bind(at, v.integer); break;
                    case Cell::Type::Real: ins.bind(at, v.real); break;
                    case Cell::Type::Text: ins.bind(at, std::string_view(v.text)); break;
                    case Cell::Type::Null: ins.bindNull(at); break;
                }
            }
            if (ins.step() != SQLITE_DONE) return false;
            ++added;
        }
        return true;
    };
    if (!merge(Table::Runs, rows, result.added, result.present, result.conflicts)) return fail();
    if (!merge(Table::IcrAnswers, icrRows, result.answersAdded, result.answersPresent, result.answersConflicts))
        return fail();
    if (db_.exec("COMMIT") != SQLITE_OK) return fail();
    return result;
}

bool History::storeAnswers(std::vector<IcrAnswer>& answers) {
    for (IcrAnswer& a : answers)
        if (a.uid.empty()) a.uid = newRunId();
    if (notice_ == Notice::Newer) return false;
    if (!db_.isOpen() || readOnly_) connect();
    if (!db_.isOpen() || readOnly_) return false;
    const auto write = [&]() -> int {
        int rc = db_.exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        for (IcrAnswer& a : answers) {
            sql::Statement st(db_,
                              "INSERT INTO icr_answers (uid, session, time, lesson, alphabet, wpm, character, answer,"
                              " correct, reaction_ms) VALUES (?,?,?,?,?,?,?,?,?,?) ON CONFLICT(uid) DO NOTHING");
            if ((rc = st.prepared()) != SQLITE_OK) break;
            st.bind(1, std::string_view(a.uid));
            st.bind(2, std::string_view(a.session));
            st.bind(3, a.time);
            st.bind(4, std::int64_t{a.lesson});
            st.bind(5, std::string_view(a.alphabet));
            st.bind(6, std::int64_t{a.wpm});
            st.bind(7, std::string_view(a.character));
            st.bind(8, std::string_view(a.answer));
            st.bind(9, std::int64_t{a.correct ? 1 : 0});
            st.bind(10, std::int64_t{a.reactionMs});
            if ((rc = st.step()) != SQLITE_DONE) break;
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = db_.exec("COMMIT");
        if (rc != SQLITE_OK) {
            rc = sqlite3_errcode(db_.handle());
            db_.exec("ROLLBACK");
        }
        return rc;
    };
    int rc = write();
    if (broken(rc) && recoverFrom(rc)) rc = write();
    if (rc == SQLITE_OK) {
        if (notice_ != Notice::Recovered) say(Notice::None, "");
        return true;
    }
    failedWrite(rc);
    return false;
}

std::vector<IcrAnswer> History::icrAnswers(const std::string& alphabet, std::size_t n) {
    std::vector<IcrAnswer> out;
    reopenIfLocked();
    if (!db_.isOpen()) return out;
    const std::string sqlText = std::string("SELECT * FROM (SELECT ") + kIcrColumns +
                                " FROM icr_answers WHERE alphabet = ?1 ORDER BY time DESC, id DESC LIMIT ?2)"
                                " ORDER BY time, id";
    sql::Statement st(db_, sqlText.c_str());
    if (st.prepared() != SQLITE_OK) return out;
    st.bind(1, std::string_view(alphabet));
    st.bind(2, static_cast<std::int64_t>(n));
    while (st.step() == SQLITE_ROW) out.push_back(readAnswer(st));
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
    return out;
}

}  // namespace quorix::practice

namespace quorix::practice {

std::optional<float> lowestPassingSnr(const std::vector<RunRecord>& runs, int lesson, bool withFadingOrQrm) {
    std::optional<float> lowest;
    for (const RunRecord& r : runs) {
        if (r.lesson != lesson || !r.band.noise || r.accuracy < kHistoryPass) continue;
        if ((r.band.qsb || r.band.qrm) != withFadingOrQrm) continue;
        if (!lowest || r.band.snrDb < *lowest) lowest = r.band.snrDb;
    }
    return lowest;
}

}  // namespace quorix::practice
