#include "Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Pictures.h"

namespace service {
namespace {

// Every statement is safe to run again on a file that already has the tables. No id is given twice
// (AUTOINCREMENT): rows that name a removed user or item never come to name a new one.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS users (
        id INTEGER PRIMARY KEY AUTOINCREMENT, mail TEXT UNIQUE, password TEXT NOT NULL, name TEXT NOT NULL,
        image TEXT NOT NULL DEFAULT '', status TEXT NOT NULL DEFAULT 'standard',
        push_list INTEGER NOT NULL DEFAULT 31, created TEXT NOT NULL))",
    // Accounts of the social networks linked to users; `network` is 'twitter', 'facebook' or 'tencent'.
    R"(CREATE TABLE IF NOT EXISTS social_accounts (
        network TEXT NOT NULL, sns_id TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
        PRIMARY KEY (network, sns_id)))",
    R"(CREATE TABLE IF NOT EXISTS sessions (
        token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), created REAL NOT NULL))",
    // The way a session signed in, when not by mail address ('twitter', 'facebook', 'tencent').
    R"(CREATE TABLE IF NOT EXISTS session_logins (
        token_hash TEXT PRIMARY KEY REFERENCES sessions(token_hash), account_type TEXT NOT NULL))",
    // Whom a user blocks.
    R"(CREATE TABLE IF NOT EXISTS blocks (
        user_id INTEGER NOT NULL REFERENCES users(id), block_id INTEGER NOT NULL REFERENCES users(id),
        PRIMARY KEY (user_id, block_id)))",
    R"(CREATE TABLE IF NOT EXISTS devices (
        uuid TEXT PRIMARY KEY, apns_token TEXT NOT NULL, apns_allow INTEGER NOT NULL, user_id INTEGER,
        updated REAL NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS categories (
        id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, name TEXT NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS colors (
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, rgb INTEGER NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS tags (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE))",
    // Icons, wallpapers and stamps; `kind` is 'icon', 'wp' or 'st'. Pictures are picture names.
    // `is_open` is the owner's choice; `in_review` is 1 while the service examines the item, which
    // is then public to no one whatever `is_open` says.
    R"(CREATE TABLE IF NOT EXISTS items (
        id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
        name TEXT NOT NULL, image TEXT NOT NULL, full_image TEXT NOT NULL DEFAULT '',
        category_id INTEGER, color_id INTEGER, is_gross INTEGER NOT NULL DEFAULT 0,
        height INTEGER NOT NULL DEFAULT 0, is_match INTEGER NOT NULL DEFAULT 0,
        is_open INTEGER NOT NULL DEFAULT 1, downloads INTEGER NOT NULL DEFAULT 0,
        goods INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL, in_review INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE INDEX IF NOT EXISTS items_by_kind ON items (kind, created))",
    R"(CREATE TABLE IF NOT EXISTS item_tags (
        item_id INTEGER NOT NULL REFERENCES items(id), tag_id INTEGER NOT NULL REFERENCES tags(id),
        PRIMARY KEY (item_id, tag_id)))",
    // What an item's detail page adds: its description, its examination status (1 under
    // examination, 3 made private by the service) and how often it was viewed.
    R"(CREATE TABLE IF NOT EXISTS item_details (
        item_id INTEGER PRIMARY KEY REFERENCES items(id), description TEXT NOT NULL DEFAULT '',
        open_status INTEGER NOT NULL DEFAULT 0, views INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS related_items (
        item_id INTEGER NOT NULL REFERENCES items(id), related_id INTEGER NOT NULL REFERENCES items(id),
        position INTEGER NOT NULL, PRIMARY KEY (item_id, related_id)))",
    // Comments, likes and reports on items; `created` is seconds since 1970. A report stays when
    // its item or its writer is removed, without their ids.
    R"(CREATE TABLE IF NOT EXISTS comments (
        id INTEGER PRIMARY KEY AUTOINCREMENT, item_id INTEGER NOT NULL REFERENCES items(id),
        user_id INTEGER NOT NULL REFERENCES users(id), text TEXT NOT NULL, created REAL NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS comments_by_item ON comments (item_id, created))",
    // Whom a reply answers: the comment it was written to and that comment's author at the time.
    R"(CREATE TABLE IF NOT EXISTS comment_replies (
        comment_id INTEGER PRIMARY KEY REFERENCES comments(id), reply_to INTEGER NOT NULL,
        reply_user_id INTEGER NOT NULL REFERENCES users(id)))",
    R"(CREATE TABLE IF NOT EXISTS likes (
        user_id INTEGER NOT NULL REFERENCES users(id), item_id INTEGER NOT NULL REFERENCES items(id),
        PRIMARY KEY (user_id, item_id)))",
    R"(CREATE TABLE IF NOT EXISTS reports (
        id INTEGER PRIMARY KEY AUTOINCREMENT, item_id INTEGER, user_id INTEGER, text TEXT NOT NULL,
        created REAL NOT NULL))",
    // The service's ranking of popular users by scope ("weekly", "total"), places from 1.
    R"(CREATE TABLE IF NOT EXISTS user_rankings (
        scope TEXT NOT NULL, place INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
        follower_num INTEGER NOT NULL, PRIMARY KEY (scope, place)))",
    // The shortcut pages made: the icon, the name and gloss chosen, the target link and, for an
    // app, its store id; `user_id` is null for a guest. A shortcut outlives its icon and its maker,
    // without their ids.
    R"(CREATE TABLE IF NOT EXISTS shortcuts (
        id INTEGER PRIMARY KEY AUTOINCREMENT, item_id INTEGER, user_id INTEGER,
        title TEXT NOT NULL, is_gross INTEGER NOT NULL, store_id TEXT, urlscheme TEXT NOT NULL,
        created REAL NOT NULL))",
    // Up to three captures of a user's home screen.
    R"(CREATE TABLE IF NOT EXISTS home_images (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id), image TEXT NOT NULL,
        position INTEGER NOT NULL, likes INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS attentions (
        id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, title TEXT NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS attention_items (
        attention_id INTEGER NOT NULL REFERENCES attentions(id), item_id INTEGER NOT NULL REFERENCES items(id),
        position INTEGER NOT NULL, PRIMARY KEY (attention_id, item_id)))",
    R"(CREATE TABLE IF NOT EXISTS specials (
        id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, position INTEGER NOT NULL, image TEXT NOT NULL,
        url TEXT NOT NULL, target_id INTEGER))",
    // Promoted applications.
    R"(CREATE TABLE IF NOT EXISTS apps (
        id INTEGER PRIMARY KEY AUTOINCREMENT, store_id TEXT NOT NULL, name TEXT NOT NULL, image TEXT NOT NULL,
        click_url TEXT NOT NULL, campaign_id TEXT NOT NULL, is_download INTEGER NOT NULL DEFAULT 0,
        position INTEGER NOT NULL))",
    // Apps the recommended-apps lists show, by `ad_type` ("recommend", "charge", "free"); `price`
    // is text ("0" for a free app) in `currency`.
    R"(CREATE TABLE IF NOT EXISTS ad_apps (
        id INTEGER PRIMARY KEY AUTOINCREMENT, ad_type TEXT NOT NULL, store_id TEXT NOT NULL, name TEXT NOT NULL,
        image TEXT NOT NULL, link TEXT NOT NULL, description TEXT NOT NULL, currency TEXT NOT NULL,
        price TEXT NOT NULL, position INTEGER NOT NULL))",
    // Apps that shortcuts can open, with their URL schemes (without ":", joined by ",").
    R"(CREATE TABLE IF NOT EXISTS search_apps (
        id INTEGER PRIMARY KEY AUTOINCREMENT, store_id TEXT NOT NULL, name TEXT NOT NULL, image TEXT NOT NULL,
        schemes TEXT NOT NULL, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS follows (
        user_id INTEGER NOT NULL REFERENCES users(id), follow_id INTEGER NOT NULL REFERENCES users(id),
        created TEXT NOT NULL, PRIMARY KEY (user_id, follow_id)))",
    // What a user told on signing up: gender_status 0 (not told), 1 or 2; country a code or "0"; the
    // self-introduction and web address of the user's page.
    R"(CREATE TABLE IF NOT EXISTS profiles (
        user_id INTEGER PRIMARY KEY REFERENCES users(id), gender_status INTEGER NOT NULL, country TEXT NOT NULL,
        description TEXT NOT NULL DEFAULT '', url TEXT NOT NULL DEFAULT ''))",
    // Which captures each user likes, and the reasons users gave for reporting users (kept when
    // either user is removed, without the removed one's id).
    R"(CREATE TABLE IF NOT EXISTS home_image_likes (
        user_id INTEGER NOT NULL REFERENCES users(id), home_image_id INTEGER NOT NULL REFERENCES home_images(id),
        PRIMARY KEY (user_id, home_image_id)))",
    R"(CREATE TABLE IF NOT EXISTS user_reports (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, target_user_id INTEGER, text TEXT NOT NULL,
        created REAL NOT NULL))",
    // The users the service recommends, in order, each with the kind of items shown with them.
    R"(CREATE TABLE IF NOT EXISTS recommended_users (
        user_id INTEGER PRIMARY KEY REFERENCES users(id), mode TEXT NOT NULL, position INTEGER NOT NULL))",
    // What the service tells a user: `type` as the News tab knows it, `text` the message, comment or
    // reply, `status` the item's examination state for the "*_info" notices; `title` heads a direct
    // message and `url` is an announcement's page. `from_user_id` is null for the service's own news.
    R"(CREATE TABLE IF NOT EXISTS news (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id), text TEXT NOT NULL,
        item_id INTEGER, from_user_id INTEGER, is_read INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL,
        type TEXT NOT NULL DEFAULT 'news', status INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '',
        url TEXT NOT NULL DEFAULT ''))",
    // Texts and switches of the service: information tickers, the newest app version, close mode.
    R"(CREATE TABLE IF NOT EXISTS notices (key TEXT PRIMARY KEY, value TEXT NOT NULL))",
    // Pictures by name: generated from (width, height, color) when `data` is null, else stored bytes.
    R"(CREATE TABLE IF NOT EXISTS pictures (
        name TEXT PRIMARY KEY, width INTEGER NOT NULL, height INTEGER NOT NULL, color INTEGER NOT NULL,
        data BLOB))",
    // How a picture is sent when it is not sent whole with its length: 'chunked' (no length) or
    // 'slow' (in small pieces, slowly enough to be stopped).
    R"(CREATE TABLE IF NOT EXISTS picture_deliveries (name TEXT PRIMARY KEY, delivery TEXT NOT NULL))",
};

// Columns added since the tables were first made, kept out of the fingerprint like the indexes
// below: a file without one gets it at open, filled from its data once.
struct AddedColumn {
    const char* table;
    const char* name;
    const char* definition;
    const char* fill;
};

constexpr AddedColumn kAddedColumns[] = {
    // An item's number of comments, kept by the triggers below.
    {"items", "comment_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE items SET comment_count = (SELECT COUNT(*) FROM comments WHERE comments.item_id = items.id)"},
};

// Indexes for the routes' lookups and sorts, made at every open after the added columns: kept out
// of the fingerprint, so that a file made before one was added keeps its data and gets it.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS users_by_mail ON users (mail COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS likes_by_item ON likes (item_id)",
    "CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (follow_id)",
    "CREATE INDEX IF NOT EXISTS news_by_user ON news (user_id, created)",
    "CREATE INDEX IF NOT EXISTS items_by_comment_count ON items (kind, comment_count, created)",
};

// An item's comment and like counts and a capture's like count change in the statement (so the
// transaction) that writes, deletes or moves one of their rows, whoever runs it.
constexpr const char* kTriggers[] = {
    R"(CREATE TRIGGER IF NOT EXISTS like_counted AFTER INSERT ON likes BEGIN
        UPDATE items SET goods = goods + 1 WHERE id = NEW.item_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS like_uncounted AFTER DELETE ON likes BEGIN
        UPDATE items SET goods = goods - 1 WHERE id = OLD.item_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS capture_like_counted AFTER INSERT ON home_image_likes BEGIN
        UPDATE home_images SET likes = likes + 1 WHERE id = NEW.home_image_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS capture_like_uncounted AFTER DELETE ON home_image_likes BEGIN
        UPDATE home_images SET likes = likes - 1 WHERE id = OLD.home_image_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS comment_counted AFTER INSERT ON comments BEGIN
        UPDATE items SET comment_count = comment_count + 1 WHERE id = NEW.item_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS comment_uncounted AFTER DELETE ON comments BEGIN
        UPDATE items SET comment_count = comment_count - 1 WHERE id = OLD.item_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS comment_moved AFTER UPDATE OF item_id ON comments BEGIN
        UPDATE items SET comment_count = comment_count - 1 WHERE id = OLD.item_id;
        UPDATE items SET comment_count = comment_count + 1 WHERE id = NEW.item_id; END)",
};

// Like counts, taken from their rows when a file first gets the trigger that counts them: a file
// made before held counts of their own.
struct CountedRows {
    const char* trigger;
    const char* count;
};

constexpr CountedRows kCountedLikes[] = {
    {"like_counted", "UPDATE items SET goods = (SELECT COUNT(*) FROM likes WHERE likes.item_id = items.id)"},
    {"capture_like_counted",
     "UPDATE home_images SET likes = (SELECT COUNT(*) FROM home_image_likes l WHERE l.home_image_id = home_images.id)"},
};

// The fingerprint of the tables before ids were given once and reports and shortcuts outlived what
// they name: a file of them is rebuilt in place (rebuildGivingIdsOnce) instead of set aside.
constexpr std::int32_t kFingerprintBeforeIdsOnce = 1991751161;

// Columns that name another table's rows without a foreign key, so may name ids of rows since
// removed: a table rebuilt to give ids once goes on above them too.
struct Mention {
    const char* table;
    const char* column;
    const char* named;
};

constexpr Mention kMentions[] = {
    {"reports", "item_id", "items"},
    {"reports", "user_id", "users"},
    {"shortcuts", "item_id", "items"},
    {"shortcuts", "user_id", "users"},
    {"devices", "user_id", "users"},
    {"user_reports", "user_id", "users"},
    {"user_reports", "target_user_id", "users"},
    {"news", "item_id", "items"},
    {"news", "from_user_id", "users"},
    {"comment_replies", "reply_to", "comments"},
    {"specials", "target_id", "items"},
    {"specials", "target_id", "users"},
};

// The schema's fingerprint, kept in the file's user_version: a file made by another version of
// the tables is set aside and a fresh one made, instead of failing on missing columns later.
std::int32_t schemaFingerprint() {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char* statement : kSchema)
        for (const char* c = statement; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return static_cast<std::int32_t>(hash & 0x7fffffffu);
}

}  // namespace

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

class BoundStatement {
public:
    BoundStatement(StatementCache& cache, sqlite3* db, std::string_view sql, const kit::Array& params)
        : cache_(cache), db_(db), sql_(sql), stmt_(cache.take(sql)) {
        if (!stmt_) fail();
        try {
            for (std::size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i + 1), params[i]);
        } catch (...) {
            cache_.give(sql_, stmt_);
            throw;
        }
    }
    ~BoundStatement() { cache_.give(sql_, stmt_); }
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
    sqlite3_stmt* stmt_;
};

}  // namespace

namespace {

// Whether the file holds tables of another schema than this one's (or the one before it).
bool holdsOtherSchema(Store& store, std::int32_t fingerprint) {
    const bool hasTables =
        store.queryRow("SELECT COUNT(*) AS count FROM sqlite_master WHERE type = 'table'")["count"].integerValue() > 0;
    const long long version = store.queryRow("PRAGMA user_version")["user_version"].integerValue();
    return hasTables && version != fingerprint && version != kFingerprintBeforeIdsOnce;
}

// A table of the schema: its name and the statement that makes it.
struct SchemaTable {
    std::string name;
    const char* statement;
};

// The file's tables that would give an id again: made without the AUTOINCREMENT their statement has.
std::vector<SchemaTable> tablesGivingIdsAgain(Store& store) {
    constexpr std::string_view kCreate = "CREATE TABLE IF NOT EXISTS ";
    std::vector<SchemaTable> tables;
    for (const char* statement : kSchema) {
        const std::string_view text(statement);
        if (!text.starts_with(kCreate) || text.find("AUTOINCREMENT") == std::string_view::npos) continue;
        const std::string name(text.substr(kCreate.size(), text.find(' ', kCreate.size()) - kCreate.size()));
        const kit::Dict stored = store.queryRow("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {name});
        if (!stored.empty() && stored["sql"].stringValue().find("AUTOINCREMENT") == std::string::npos)
            tables.push_back({name, statement});
    }
    return tables;
}

// Makes each table again by its statement, with its rows, the columns added to it since and, past
// every id it and the mentions of it hold, the next id it gives. Foreign keys must be off, and
// renames must leave the other tables' references alone (legacy_alter_table); the indexes and
// triggers that went with a table are made again after.
void rebuildGivingIdsOnce(Store& store, const std::vector<SchemaTable>& tables) {
    for (const SchemaTable& table : tables) {
        const std::string old = table.name + "_giving_ids_again";
        store.execute("ALTER TABLE \"" + table.name + "\" RENAME TO \"" + old + "\"");
        store.execute(table.statement);
        std::string columns;
        for (const auto& column : store.query("SELECT name FROM pragma_table_info(?)", {old})) {
            const std::string name = column["name"].stringValue();
            for (const AddedColumn& added : kAddedColumns)
                if (table.name == added.table && name == added.name)
                    store.execute("ALTER TABLE \"" + table.name + "\" ADD COLUMN " + name + " " + added.definition);
            columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
        }
        store.execute("INSERT INTO \"" + table.name + "\" (" + columns + ") SELECT " + columns + " FROM \"" + old + "\"");
        store.execute("DROP TABLE \"" + old + "\"");
    }
    for (const SchemaTable& table : tables) {
        std::int64_t highest =
            store.queryRow("SELECT COALESCE(MAX(id), 0) AS id FROM \"" + table.name + "\"")["id"].integerValue();
        for (const Mention& mention : kMentions) {
            if (table.name != mention.named ||
                store.queryRow("SELECT 1 AS found FROM sqlite_master WHERE type = 'table' AND name = ?", {mention.table})
                    .empty())
                continue;
            const std::string column = mention.column;
            highest = std::max(highest, store.queryRow("SELECT COALESCE(MAX(" + column + "), 0) AS id FROM " +
                                                       mention.table + " WHERE typeof(" + column + ") = 'integer'")["id"]
                                            .integerValue());
        }
        store.execute("DELETE FROM sqlite_sequence WHERE name = ?", {table.name});
        store.execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table.name, highest});
    }
}

// Moves the file (and what its log left) to the first free "<name>.old-N", so nothing is lost.
bool setAside(const std::filesystem::path& file, std::string* whyNot) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path aside = file.string() + ".old-" + std::to_string(n);
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(file, aside, error);
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (std::filesystem::exists(file.string() + suffix, ignored))
                std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ignored);
        }
        if (error && whyNot) *whyNot = file.string() + ": " + error.message();
        return !error;
    }
    if (whyNot) *whyNot = file.string() + ": no free name to set the old data aside";
    return false;
}

// The file and its log (made with the file's mode) readable and writable by their owner alone.
void keepToOwner(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::permissions(file.string() + suffix,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
}

// Adds each added column the file lacks, filled from the file's data.
void addMissingColumns(Store& store) {
    for (const AddedColumn& column : kAddedColumns) {
        if (!store.queryRow("SELECT 1 AS found FROM pragma_table_info(?) WHERE name = ?", {column.table, column.name})
                 .empty())
            continue;
        store.execute(std::string("ALTER TABLE ") + column.table + " ADD COLUMN " + column.name + " " +
                      column.definition);
        store.execute(column.fill);
    }
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, std::string* whyNot) {
    auto store = openFile(file, whyNot);
    if (!store) return nullptr;
    const std::int32_t fingerprint = schemaFingerprint();
    try {
        if (holdsOtherSchema(*store, fingerprint)) {
            store.reset();
            if (!setAside(file, whyNot)) return nullptr;
            store = openFile(file, whyNot);
            if (!store) return nullptr;
        }
        const std::vector<SchemaTable> rebuilt = tablesGivingIdsAgain(*store);
        if (!rebuilt.empty()) {
            store->execute("PRAGMA foreign_keys = OFF");
            store->execute("PRAGMA legacy_alter_table = ON");
        }
        store->transaction([&] {
            rebuildGivingIdsOnce(*store, rebuilt);
            for (const char* statement : kSchema) store->execute(statement);
            addMissingColumns(*store);
            for (const char* statement : kIndexes) store->execute(statement);
            std::vector<const char*> counts;
            for (const CountedRows& counted : kCountedLikes)
                if (store->queryRow("SELECT 1 AS found FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                                    {counted.trigger})
                        .empty())
                    counts.push_back(counted.count);
            for (const char* statement : kTriggers) store->execute(statement);
            for (const char* count : counts) store->execute(count);
            if (!rebuilt.empty()) renameSequentialPostedPictures(*store);
            store->execute("PRAGMA user_version = " + std::to_string(fingerprint));
        });
        if (!rebuilt.empty()) {
            store->execute("PRAGMA legacy_alter_table = OFF");
            store->execute("PRAGMA foreign_keys = ON");
        }
    } catch (const StoreError& error) {
        if (whyNot) *whyNot = error.what();
        return nullptr;
    }
    keepToOwner(file);
    return store;
}

std::unique_ptr<Store> Store::openReader(const std::filesystem::path& file, std::string* whyNot) {
    return openFile(file, SQLITE_OPEN_READWRITE, {"PRAGMA query_only = ON"}, whyNot);
}

std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file, std::string* whyNot) {
    // A write-ahead log synced only at checkpoints: a commit (each picture made on its first
    // request is one) does not wait for the disk, and the file stays whole after a crash; readers
    // on their own connections read beside the writer.
    return openFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}, whyNot);
}

std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file, int flags,
                                       std::initializer_list<const char*> pragmas, std::string* whyNot) {
    // No count of SQLite's memory, which takes one lock around every allocation of every
    // connection; set before SQLite's first use in the process, else it stays counted.
    static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)uncounted;
    sqlite3* db = nullptr;
    // No lock of SQLite's own: a connection is used by one thread at a time (see Store.h).
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (whyNot) *whyNot = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(db));
    if (flags & SQLITE_OPEN_CREATE) keepToOwner(file);  // before the log is made
    try {
        sqlite3_busy_timeout(db, 5000);
        for (const char* pragma : pragmas) store->execute(pragma);
    } catch (const StoreError& error) {
        if (whyNot) *whyNot = error.what();
        return nullptr;
    }
    return store;
}

Store::Store(sqlite3* db) : db_(db), statements_(std::make_unique<StatementCache>(db)) {}

Store::~Store() {
    statements_.reset();  // finalized before the connection closes
    sqlite3_close(db_);
}

std::vector<kit::Dict> Store::query(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params);
    std::vector<kit::Dict> rows;
    while (statement.step()) rows.push_back(statement.row());
    return rows;
}

kit::Dict Store::queryRow(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params);
    return statement.step() ? statement.row() : kit::Dict();
}

std::int64_t Store::execute(std::string_view sql, const kit::Array& params) {
    BoundStatement statement(*statements_, db_, sql, params);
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

}  // namespace service
