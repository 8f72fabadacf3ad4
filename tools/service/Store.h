#pragma once
// The service's data: one SQLite file, opened with the service's tables in place. Statements take
// their values only as bound parameters (integers, reals, text, blobs, null), never spliced into
// the text. One connection per Store; it is not shared between threads without a lock around it.
// A statement that fails throws StoreError, which the server answers as a failed request.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

struct sqlite3;

namespace service {

class StatementCache;

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Store;
// Work that opening hands to the service's other parts while it migrates a file.
using MigrationStep = std::function<void(Store&)>;

class Store {
public:
    // Opens (creating when missing; the file and its log readable by their owner only) and brings the
    // tables to this version's (StoreMigration.h); nothing when the file cannot be opened, is no
    // database, is damaged or cannot be migrated, with the reason in `whyNot` and the file as it
    // was. `renamePostedPictures` gives the posted pictures of a file made when ids could be given
    // again names of their own, in the migration's transaction; such a file is refused without it.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, std::string* whyNot = nullptr,
                                       const MigrationStep& renamePostedPictures = {});
    // Another connection to a file that open() prepared, which only reads: a statement that would
    // change the file fails. Nothing when the file cannot be opened, with the reason in `whyNot`.
    static std::unique_ptr<Store> openReader(const std::filesystem::path& file, std::string* whyNot = nullptr);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The rows of a query, each a dictionary of column name to value (null, integer, real, text, data).
    std::vector<kit::Dict> query(std::string_view sql, const kit::Array& params = {});
    // The first row, or an empty dictionary when there is none.
    kit::Dict queryRow(std::string_view sql, const kit::Array& params = {});
    // Runs a statement, dropping any rows; the rowid of the connection's latest insert.
    std::int64_t execute(std::string_view sql, const kit::Array& params = {});
    // Runs `work` in one transaction, rolled back when it throws.
    void transaction(const std::function<void()>& work);
    // Runs `work` in one read of the file: its statements and blob reads see the data as it was at
    // the first of them.
    void readTogether(const std::function<void()>& work);
    // Reads `into.size()` bytes from `offset` of the blob in `column` of `table`'s row `row`, and
    // none of the rest of it, when the blob is `size` bytes long: false, nothing read, when the
    // row is gone or its value is of another size or no blob.
    bool readBlob(const char* table, const char* column, std::int64_t row, std::size_t size, std::size_t offset,
                  std::span<std::uint8_t> into);
    // From now until unlimited, the connection's statements take about `steps` steps of SQLite's
    // machine in all and never wait on a locked file: past either, a statement fails (StoreError).
    void limitWork(std::uint64_t steps);
    // The statements run to their end, waiting on a locked file as a new connection does.
    void unlimitWork();

private:
    explicit Store(sqlite3* db);
    // The connection alone, no statement run; throws StoreError when the file cannot be opened.
    static std::unique_ptr<Store> openFile(const std::filesystem::path& file, int flags);
    sqlite3* db_;
    std::unique_ptr<StatementCache> statements_;
    std::optional<std::uint64_t> stepsLeft_;  // while the work is limited
};

}  // namespace service
