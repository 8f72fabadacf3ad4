#include "StoreMigration.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>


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
    // The items under a category, and of each kind under a colour and a tag, kept by the triggers below.
    {"categories", "item_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE categories SET item_count = counted.count FROM (SELECT category_id, kind, COUNT(*) AS count FROM items"
     " GROUP BY category_id, kind) AS counted"
     " WHERE counted.category_id = categories.id AND counted.kind = categories.kind"},
    {"colors", "icon_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE colors SET icon_count = counted.count FROM (SELECT color_id, COUNT(*) AS count FROM items"
     " WHERE kind = 'icon' GROUP BY color_id) AS counted WHERE counted.color_id = colors.id"},
    {"colors", "wp_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE colors SET wp_count = counted.count FROM (SELECT color_id, COUNT(*) AS count FROM items"
     " WHERE kind = 'wp' GROUP BY color_id) AS counted WHERE counted.color_id = colors.id"},
    {"colors", "st_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE colors SET st_count = counted.count FROM (SELECT color_id, COUNT(*) AS count FROM items"
     " WHERE kind = 'st' GROUP BY color_id) AS counted WHERE counted.color_id = colors.id"},
    {"tags", "icon_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE tags SET icon_count = counted.count FROM (SELECT item_tags.tag_id, COUNT(*) AS count FROM item_tags"
     " JOIN items ON items.id = item_tags.item_id WHERE items.kind = 'icon' GROUP BY item_tags.tag_id) AS counted"
     " WHERE counted.tag_id = tags.id"},
    {"tags", "wp_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE tags SET wp_count = counted.count FROM (SELECT item_tags.tag_id, COUNT(*) AS count FROM item_tags"
     " JOIN items ON items.id = item_tags.item_id WHERE items.kind = 'wp' GROUP BY item_tags.tag_id) AS counted"
     " WHERE counted.tag_id = tags.id"},
    {"tags", "st_count", "INTEGER NOT NULL DEFAULT 0",
     "UPDATE tags SET st_count = counted.count FROM (SELECT item_tags.tag_id, COUNT(*) AS count FROM item_tags"
     " JOIN items ON items.id = item_tags.item_id WHERE items.kind = 'st' GROUP BY item_tags.tag_id) AS counted"
     " WHERE counted.tag_id = tags.id"},
};

// Indexes for the routes' lookups and sorts, made at every open after the added columns: kept out
// of the fingerprint, so that a file made before one was added keeps its data and gets it.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS users_by_mail ON users (mail COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS likes_by_item ON likes (item_id)",
    "CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (follow_id)",
    "CREATE INDEX IF NOT EXISTS news_by_user ON news (user_id, created)",
    // A user's unread news and news of a kind are counted from the index alone.
    "CREATE INDEX IF NOT EXISTS unread_news_by_user ON news (user_id, is_read)",
    "CREATE INDEX IF NOT EXISTS news_by_user_and_type ON news (user_id, type)",
    "CREATE INDEX IF NOT EXISTS items_by_comment_count ON items (kind, comment_count, created)",
    // The public items of a kind newest first, with what the searches narrow them by: a search
    // by name or by category or colour reads this index alone, and stops at the page it needs.
    ("CREATE INDEX IF NOT EXISTS public_items_by_date ON items"
     " (kind, is_open, in_review, created, id, name, category_id, color_id)"),
    "CREATE INDEX IF NOT EXISTS public_items_by_downloads ON items (kind, is_open, in_review, downloads)",
    "CREATE INDEX IF NOT EXISTS public_items_by_likes ON items (kind, is_open, in_review, goods, downloads)",
    "CREATE INDEX IF NOT EXISTS items_by_user ON items (user_id, is_open, in_review, created, id, kind)",
    "CREATE INDEX IF NOT EXISTS items_by_date ON items (created)",
    "CREATE INDEX IF NOT EXISTS item_tags_by_tag ON item_tags (tag_id, item_id)",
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
    // The counts of categories, colours and tags: an item counts under its category (of its kind),
    // its colour and its tags, under its kind, from its insert to its delete.
    R"(CREATE TRIGGER IF NOT EXISTS item_listed AFTER INSERT ON items BEGIN
        UPDATE categories SET item_count = item_count + 1 WHERE id = NEW.category_id AND kind = NEW.kind;
        UPDATE colors SET icon_count = icon_count + (NEW.kind IS 'icon'), wp_count = wp_count + (NEW.kind IS 'wp'),
            st_count = st_count + (NEW.kind IS 'st') WHERE id = NEW.color_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS item_unlisted AFTER DELETE ON items BEGIN
        UPDATE categories SET item_count = item_count - 1 WHERE id = OLD.category_id AND kind = OLD.kind;
        UPDATE colors SET icon_count = icon_count - (OLD.kind IS 'icon'), wp_count = wp_count - (OLD.kind IS 'wp'),
            st_count = st_count - (OLD.kind IS 'st') WHERE id = OLD.color_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS item_relisted AFTER UPDATE OF kind, category_id, color_id ON items BEGIN
        UPDATE categories SET item_count = item_count - 1 WHERE id = OLD.category_id AND kind = OLD.kind;
        UPDATE colors SET icon_count = icon_count - (OLD.kind IS 'icon'), wp_count = wp_count - (OLD.kind IS 'wp'),
            st_count = st_count - (OLD.kind IS 'st') WHERE id = OLD.color_id;
        UPDATE categories SET item_count = item_count + 1 WHERE id = NEW.category_id AND kind = NEW.kind;
        UPDATE colors SET icon_count = icon_count + (NEW.kind IS 'icon'), wp_count = wp_count + (NEW.kind IS 'wp'),
            st_count = st_count + (NEW.kind IS 'st') WHERE id = NEW.color_id;
        UPDATE tags SET icon_count = icon_count - (OLD.kind IS 'icon') + (NEW.kind IS 'icon'),
            wp_count = wp_count - (OLD.kind IS 'wp') + (NEW.kind IS 'wp'),
            st_count = st_count - (OLD.kind IS 'st') + (NEW.kind IS 'st')
            WHERE OLD.kind IS NOT NEW.kind AND id IN (SELECT tag_id FROM item_tags WHERE item_id = NEW.id); END)",
    R"(CREATE TRIGGER IF NOT EXISTS item_tagged AFTER INSERT ON item_tags BEGIN
        UPDATE tags SET icon_count = icon_count + (item.kind IS 'icon'), wp_count = wp_count + (item.kind IS 'wp'),
            st_count = st_count + (item.kind IS 'st')
            FROM (SELECT kind FROM items WHERE id = NEW.item_id) AS item WHERE tags.id = NEW.tag_id; END)",
    R"(CREATE TRIGGER IF NOT EXISTS item_untagged AFTER DELETE ON item_tags BEGIN
        UPDATE tags SET icon_count = icon_count - (item.kind IS 'icon'), wp_count = wp_count - (item.kind IS 'wp'),
            st_count = st_count - (item.kind IS 'st')
            FROM (SELECT kind FROM items WHERE id = OLD.item_id) AS item WHERE tags.id = OLD.tag_id; END)",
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

// The first free "<file>.<mark>-N", where a file is kept aside without overwriting one kept before.
std::filesystem::path firstFreeAside(const std::filesystem::path& file, const std::string& mark) {
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path aside = file.string() + "." + mark + "-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(aside, error) && !error) return aside;
    }
    throw StoreError(file.string() + ": no free name to keep the file aside");
}

// Copies the file as it was, with its log when the log holds part of it, before anything changes it.
void copyAside(const std::filesystem::path& file, long long version) {
    const std::filesystem::path copy = firstFreeAside(file, "version-" + std::to_string(version));
    std::error_code error;
    std::filesystem::copy_file(file, copy, error);
    const std::filesystem::path log = file.string() + "-wal";
    std::error_code noLog;
    if (!error && std::filesystem::file_size(log, noLog) > 0 && !noLog)
        std::filesystem::copy_file(log, copy.string() + "-wal", error);
    if (error) throw StoreError(file.string() + ": cannot copy it aside before migrating it: " + error.message());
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

bool holdsOtherSchema(Store& store) {
    const bool hasTables =
        store.queryRow("SELECT COUNT(*) AS count FROM sqlite_master WHERE type = 'table'")["count"].integerValue() > 0;
    const long long version = store.queryRow("PRAGMA user_version")["user_version"].integerValue();
    return hasTables && version != schemaFingerprint() && version != kFingerprintBeforeIdsOnce;
}

void setAsideOtherSchema(const std::filesystem::path& file) {
    const std::filesystem::path aside = firstFreeAside(file, "old");
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) throw StoreError(file.string() + ": " + error.message());
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(file.string() + suffix, ignored))
            std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ignored);
    }
}

void migrateTables(Store& store, const std::filesystem::path& file, const MigrationStep& renamePostedPictures) {
    const std::vector<SchemaTable> rebuilt = tablesGivingIdsAgain(store);
    if (!rebuilt.empty()) {
        if (!renamePostedPictures)
            throw StoreError(file.string() + ": made when ids could be given again, migrated only with its pictures");
        store.execute("PRAGMA foreign_keys = OFF");
        store.execute("PRAGMA legacy_alter_table = ON");
    }
    store.transaction([&] {
        if (!rebuilt.empty()) {
            copyAside(file, store.queryRow("PRAGMA user_version")["user_version"].integerValue());
            rebuildGivingIdsOnce(store, rebuilt);
        }
        for (const char* statement : kSchema) store.execute(statement);
        addMissingColumns(store);
        for (const char* statement : kIndexes) store.execute(statement);
        std::vector<const char*> counts;
        for (const CountedRows& counted : kCountedLikes)
            if (store.queryRow("SELECT 1 AS found FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                               {counted.trigger})
                    .empty())
                counts.push_back(counted.count);
        for (const char* statement : kTriggers) store.execute(statement);
        for (const char* count : counts) store.execute(count);
        if (!rebuilt.empty()) renamePostedPictures(store);
        store.execute("PRAGMA user_version = " + std::to_string(schemaFingerprint()));
    });
    if (!rebuilt.empty()) {
        store.execute("PRAGMA legacy_alter_table = OFF");
        store.execute("PRAGMA foreign_keys = ON");
    }
}

}  // namespace service
