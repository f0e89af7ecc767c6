// SPDX-License-Identifier: GPL-3.0-or-later
// The SQLite handles, closed and finalised by their owners.
#include "practice/Sqlite.h"

#include <sqlite3.h>

namespace quorix::practice::sql {

Database::~Database() { close(); }

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

namespace {

// A path as a file: URI, for the query parameters that only URIs take.
std::string uriOf(const std::string& path) {
    std::string out = "file:";
    static const char* hex = "0123456789abcdef";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || u < 0x20) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "?immutable=1";
}

}  // namespace

int Database::open(const std::string& path, int busyMs, Mode mode) {
    close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path;
    if (mode == Mode::ReadWriteExisting) flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::Immutable) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = uriOf(path);
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening failed; it must still be closed.
        close();
        return rc;
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, busyMs);
    return SQLITE_OK;
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Database::exec(const char* sql) { return db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE; }

int Database::queryInt(const char* sql, std::int64_t& out) {
    Statement st(*this, sql);
    if (st.prepared() != SQLITE_OK) return st.prepared();
    const int rc = st.step();
    out = rc == SQLITE_ROW ? st.columnInt(0) : 0;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Database::errorMessage() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

Statement::Statement(const Database& db, const char* sql) {
    rc_ = db.handle() ? sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bind(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
}

void Statement::bind(int index, std::string_view text) {
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::bindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
}

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : rc_; }

std::int64_t Statement::columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }

double Statement::columnDouble(int col) const { return sqlite3_column_double(stmt_, col); }

std::string Statement::columnText(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

int Statement::columnType(int col) const { return sqlite3_column_type(stmt_, col); }

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string Statement::columnName(int col) const {
    const char* n = stmt_ ? sqlite3_column_name(stmt_, col) : nullptr;
    return n ? n : "";
}

}  // namespace quorix::practice::sql
