#pragma once
// Reads the application's SQLite databases in the Documents folder. Each call opens the file
// (read-write, creating an absent one), runs one statement and closes it. Rows come in SQLite's
// order as dictionaries from column name to value (INTEGER an integer, REAL a real, TEXT a text,
// BLOB data, NULL null); any failure gives no rows. The statement is constant text of the program
// (SQLText takes string literals only), so no outside text reaches SQLite. A database name must be
// a plain file name: anything else gives no rows, or an error, and never a path outside Documents.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/Value.h"

class SQLText final {
public:
    template <std::size_t N>
    consteval SQLText(const char (&text)[N]) : text_(text) {}  // NOLINT: a literal is the only way in
    const char* c_str() const { return text_; }

private:
    const char* text_;
};

class DBResult final {
public:
    // Documents followed by the name; none for a name that is not a plain file name.
    static std::optional<std::filesystem::path> getDBFilePathWithDBName(std::string_view name);
    static kit::Array getResultsFromSQL(SQLText sql, std::string_view dbName);
    // Runs a statement that returns no rows; the error of its step, none on success.
    static std::optional<kit::Error> insertFromSQL(SQLText sql, std::string_view dbName);
};
