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

int Database::open(const std::string& path, int busyMs) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : rc_; }

std::int64_t Statement::columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }

double Statement::columnDouble(int col) const { return sqlite3_column_double(stmt_, col); }

std::string Statement::columnText(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

}  // namespace quorix::practice::sql
