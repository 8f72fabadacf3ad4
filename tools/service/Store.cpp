#include "Store.h"

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "StoreMigration.h"

namespace service {

// Prepared statements kept by their text for the next use: preparing is most of a short
// statement's cost. A statement in use is out of the cache, so that one may run inside another.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() {
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for `sql`, ready to bind; null when it cannot be prepared.
    sqlite3_stmt* take(std::string_view sql) {
        if (auto it = statements_.find(sql); it != statements_.end() && it->second) {
            return std::exchange(it->second, nullptr);
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        return stmt;
    }

    // Back from use: kept for the next, unless one is kept for that text already.
    void give(std::string_view sql, sqlite3_stmt* stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        auto it = statements_.find(sql);
        if (it == statements_.end() && statements_.size() < kMostKept) {
            it = statements_.emplace(std::string(sql), nullptr).first;
        }
        if (it != statements_.end() && !it->second) {
            it->second = stmt;
        } else {
            sqlite3_finalize(stmt);
        }
    }

private:
    static constexpr std::size_t kMostKept = 256;  // the service's texts are fixed: far fewer
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;  // null: in use
};

namespace {

// Steps of SQLite's machine between two calls of a limited connection's progress handler.
constexpr int kStepsBetweenChecks = 100;

// Takes `steps` from what a limited connection's statements may still take: false when fewer are left.
bool spend(std::optional<std::uint64_t>& left, std::uint64_t steps) {
    if (!left) return true;
    if (*left < steps) {
        *left = 0;
        return false;
    }
    *left -= steps;
    return true;
}

// A statement bound to its parameters, its steps taken from `stepsLeft` when the work is limited:
// the progress handler takes those of every kStepsBetweenChecks, the statement's end the rest.
class BoundStatement {
public:
    BoundStatement(StatementCache& cache, sqlite3* db, std::string_view sql, const kit::Array& params,
                   std::optional<std::uint64_t>& stepsLeft)
        : cache_(cache), db_(db), sql_(sql), stepsLeft_(stepsLeft) {
        if (stepsLeft_ && *stepsLeft_ == 0) throw StoreError("more work than the connection may do");
        stmt_ = cache.take(sql);
        if (!stmt_) fail();
        try {
            for (std::size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i + 1), params[i]);
        } catch (...) {
            cache_.give(sql_, stmt_);
            throw;
        }
    }
    ~BoundStatement() {
        const auto steps = static_cast<std::uint64_t>(sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_VM_STEP, 1));
        spend(stepsLeft_, steps % kStepsBetweenChecks);
        cache_.give(sql_, stmt_);
    }
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }

    kit::Dict row() const {
        kit::Dict row;
        const int columns = sqlite3_column_count(stmt_);
        for (int c = 0; c < columns; ++c) row.set(sqlite3_column_name(stmt_, c), column(c));
        return row;
    }

private:
    [[noreturn]] void fail() const { throw StoreError(sqlite3_errmsg(db_)); }

    void bind(int index, const kit::Value& value) {
        int rc = SQLITE_OK;
        if (value.isBool() || value.isInteger()) {
            rc = sqlite3_bind_int64(stmt_, index, value.integerValue());
        } else if (value.isReal()) {
            rc = sqlite3_bind_double(stmt_, index, value.doubleValue());
        } else if (auto text = value.asString()) {
            rc = sqlite3_bind_text64(stmt_, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (auto data = value.asData()) {
            rc = sqlite3_bind_blob64(stmt_, index, data->data(), data->size(), SQLITE_TRANSIENT);
        } else if (value.isNull()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            throw StoreError("a parameter of a type the store does not keep");
        }
        if (rc != SQLITE_OK) fail();
    }

    kit::Value column(int c) const {
        switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_INTEGER:
            return kit::Value(static_cast<long long>(sqlite3_column_int64(stmt_, c)));
        case SQLITE_FLOAT:
            return kit::Value(sqlite3_column_double(stmt_, c));
        case SQLITE_TEXT:
            return kit::Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, c))));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, c));
            return kit::Value(kit::Data(bytes, bytes + sqlite3_column_bytes(stmt_, c)));
        }
        default:
            return kit::Value();
        }
    }

    StatementCache& cache_;
    sqlite3* db_;
    std::string_view sql_;
    std::optional<std::uint64_t>& stepsLeft_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

namespace {

constexpr int kBusyWait = 5000;  // ms a statement waits on a locked file

// The file and its log (made with the file's mode) readable and writable by their owner alone.
void keepToOwner(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::permissions(file.string() + suffix,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
}

// Refuses a damaged file before its tables are read or changed (a damaged page may lie unread
// until a request reaches it), with SQLite's first finding.
void refuseDamaged(Store& store) {
    const std::string finding = store.queryRow("PRAGMA quick_check(1)")["quick_check"].stringValue();
    // After the line that names the database ("*** in database main ***"), when there is one.
    if (finding != "ok") throw StoreError("the file is damaged: " + finding.substr(finding.find('\n') + 1));
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, std::string* whyNot,
                                   const MigrationStep& renamePostedPictures) {
    try {
        auto store = openFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        refuseDamaged(*store);
        if (holdsOtherSchema(*store)) {
            store.reset();
            setAsideOtherSchema(file);
            store = openFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        }
        migrateTables(*store, file, renamePostedPictures);
        // A write-ahead log synced only at checkpoints: a commit (each picture made on its first
        // request is one) does not wait for the disk, and the file stays whole after a crash;
        // readers on their own connections read beside the writer. Set once the migration has
        // copied aside the file as it was.
        for (const char* pragma :
             {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"})
            store->execute(pragma);
        keepToOwner(file);
        return store;
    } catch (const StoreError& error) {
        if (whyNot) *whyNot = error.what();
        return nullptr;
    }
}

std::unique_ptr<Store> Store::openReader(const std::filesystem::path& file, std::string* whyNot) {
    try {
        auto store = openFile(file, SQLITE_OPEN_READWRITE);
        store->execute("PRAGMA query_only = ON");
        return store;
    } catch (const StoreError& error) {
        if (whyNot) *whyNot = error.what();
        return nullptr;
    }
}

std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file, int flags) {
    // No count of SQLite's memory, which takes one lock around every allocation of every
    // connection; set before SQLite's first use in the process, else it stays counted.
    static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)uncounted;
    sqlite3* db = nullptr;
    // No lock of SQLite's own: a connection is used by one thread at a time (see Store.h).
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw StoreError(reason);
    }
    std::unique_ptr<Store> store(new Store(db));
    if (flags & SQLITE_OPEN_CREATE) keepToOwner(file);  // before the log is made
    sqlite3_busy_timeout(db, kBusyWait);
    return store;
}

void Store::limitWork(std::uint64_t steps) {
    stepsLeft_ = steps;
    sqlite3_busy_timeout(db_, 0);
    // A handler that answers other than 0 interrupts the statement.
    sqlite3_progress_handler(
        db_, kStepsBetweenChecks,
        [](void* left) { return spend(*static_cast<std::optional<std::uint64_t>*>(left), kStepsBetweenChecks) ? 0 : 1; },
        &stepsLeft_);
}

void Store::unlimitWork() {
    stepsLeft_.reset();
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyWait);
}

Store::Store(sqlite3* db) : db_(db), statements_(std::make_unique<StatementCache>(db)) {}

Store::~Store() {
    statements_.reset();  // finalized before the connection closes
    sqlite3_close(db_);
}

std::vector<kit::Dict> Store::query(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params, stepsLeft_);
    std::vector<kit::Dict> rows;
    while (statement.step()) rows.push_back(statement.row());
    return rows;
}

kit::Dict Store::queryRow(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params, stepsLeft_);
    return statement.step() ? statement.row() : kit::Dict();
}

std::int64_t Store::execute(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params, stepsLeft_);
    while (statement.step()) {
    }
    return sqlite3_last_insert_rowid(db_);
}

void Store::transaction(const std::function<void()>& work) {
    execute("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    execute("COMMIT");
}

void Store::readTogether(const std::function<void()>& work) {
    execute("BEGIN");
    try {
        work();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Ended outside the statements of ours that a limit of work refuses to run: a read left open
    // would hold its snapshot of the file.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Store::readBlob(const char* table, const char* column, std::int64_t row, std::size_t size, std::size_t offset,
                     std::span<std::uint8_t> into) {
    sqlite3_blob* blob = nullptr;
    const int opened = sqlite3_blob_open(db_, "main", table, column, row, 0, &blob);
    if (opened == SQLITE_ERROR) return false;  // no such row, or a value that is no blob
    if (opened != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
    const bool same = static_cast<std::size_t>(sqlite3_blob_bytes(blob)) == size && offset <= size &&
                      into.size() <= size - offset;
    const int read = same && !into.empty() ? sqlite3_blob_read(blob, into.data(), static_cast<int>(into.size()),
                                                                static_cast<int>(offset))
                                           : SQLITE_OK;
    const std::string failure = read == SQLITE_OK ? std::string() : sqlite3_errmsg(db_);
    sqlite3_blob_close(blob);
    if (read != SQLITE_OK) throw StoreError(failure);
    return same;
}

}  // namespace service
