/*
 * Opens the SQLite file on each call through open, prepares and steps one statement, and turns
 * each row into a dictionary with columnValue. Closer lets unique_ptr finalize statements and
 * close connections. Statement is declared after Database in each caller, so it is finalized
 * before the connection closes.
 */
#include "shortcut/DBResult.h"

#include <sqlite3.h>

#include <memory>

#include "core/CacheFileName.h"
#include "foundation/Sandbox.h"

namespace {

constexpr const char* kErrorDomain = "SQLite";

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

// Takes the connection's own message when there is a handle; without one, SQLite's generic text
// for the code.
kit::Error errorOf(sqlite3* db, int code) {
    return kit::Error{kErrorDomain, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// The open database, or the error that kept it shut.
Database open(std::string_view dbName, kit::Error* error) {
    const auto path = DBResult::getDBFilePathWithDBName(dbName);
    // A name rejected by isSafeCacheFileName never reaches SQLite; it is reported as
    // SQLITE_CANTOPEN.
    if (!path) {
        *error = kit::Error{kErrorDomain, SQLITE_CANTOPEN, "not a database name"};
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path->c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails. Wrapping it before the check closes
    // that handle either way and lets errorOf read its message first.
    Database db(raw);
    if (code != SQLITE_OK) {
        *error = errorOf(db.get(), code);
        return nullptr;
    }
    return db;
}

// Text and blob lengths come from sqlite3_column_bytes, read after the pointer, so text holding
// NUL bytes is kept whole.
kit::Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return kit::Data(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    // A NULL column becomes a null value.
    default: return kit::Value();
    }
}

}  // namespace

std::optional<std::filesystem::path> DBResult::getDBFilePathWithDBName(std::string_view name) {
    if (!isSafeCacheFileName(name)) return std::nullopt;
    return kit::Sandbox::current().documents() / std::filesystem::path(std::string(name));
}

kit::Array DBResult::getResultsFromSQL(SQLText sql, std::string_view dbName) {
    kit::Error error;
    const Database db = open(dbName, &error);
    if (!db) return {};
    sqlite3_stmt* raw = nullptr;
    // -1 reads the SQL up to its NUL. Only the first statement is prepared; the tail pointer is
    // not asked for, so any later statements are ignored.
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return {};
    const Statement statement(raw);
    kit::Array rows;
    const int columns = sqlite3_column_count(raw);
    int code;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        kit::Dict row;
        for (int column = 0; column < columns; ++column)
            row.set(sqlite3_column_name(raw, column), columnValue(raw, column));
        rows.push_back(std::move(row));
    }
    // A step error part-way discards the rows already read, so no partial result comes back.
    return code == SQLITE_DONE ? rows : kit::Array();
}

std::optional<kit::Error> DBResult::insertFromSQL(SQLText sql, std::string_view dbName) {
    kit::Error error;
    const Database db = open(dbName, &error);
    if (!db) return error;
    char* message = nullptr;
    // Unlike getResultsFromSQL, sqlite3_exec runs every statement in the text in turn and stops at
    // the first failure. Its message is freed unread, and the error is built again from the
    // connection.
    const int code = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (code != SQLITE_OK) return errorOf(db.get(), code);
    return std::nullopt;
}
