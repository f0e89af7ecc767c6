// SPDX-License-Identifier: GPL-3.0-or-later
// A small owner of SQLite's C handles: a database connection and prepared statements that close
// and finalise themselves. Errors are SQLite's result codes, returned as they come; nothing here
// throws. Only sqlite3.h is needed, so the desktop links the system library and the web build
// compiles SQLite's own source against the same code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quorix::practice::sql {

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // ReadWrite creates a missing file; ReadOnly reads a file that may be written by others;
    // Immutable reads a file that nobody can change (a read-only folder, where a WAL file's
    // shared-memory file cannot be made).
    enum class Mode { ReadWrite, ReadWriteExisting, ReadOnly, Immutable };
    // Opens the file; SQLITE_OK or the error. The connection waits up to busyMs for a lock
    // another connection holds.
    int open(const std::string& path, int busyMs, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs statements that return no rows.
    int exec(const char* sql);
    // The first column of the first row as an integer (0 when there is none).
    int queryInt(const char* sql, std::int64_t& out);
    std::string errorMessage() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(const Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_OK when the statement was prepared.
    int prepared() const { return rc_; }
    // Parameters count from 1, as in SQLite.
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);
    void bindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    std::int64_t columnInt(int col) const;
    double columnDouble(int col) const;
    std::string columnText(int col) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int col) const;
    int columnCount() const;
    std::string columnName(int col) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = 0;
};

}  // namespace quorix::practice::sql
