// A data file the service made when ids could be given again and posted pictures were named by
// their items' ids is made over in place at start: its rows, counts, indexes and triggers are
// kept and this version's indexes added, no id it holds or names is given again, and its posted pictures get names that follow
// from nothing, shown to whoever may see their items as before; the file as it was is kept beside
// it. A damaged file, older or not, is refused at start and left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Accounts.h"
#include "LocalServiceFixture.h"
#include "Pictures.h"
#include "Store.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// Some tables of that file as the service made them then, with the column, indexes and triggers
// it added to them, and its mark of those tables.
constexpr const char* kOlderTables[] = {
    R"(CREATE TABLE users (
        id INTEGER PRIMARY KEY, mail TEXT UNIQUE, password TEXT NOT NULL, name TEXT NOT NULL,
        image TEXT NOT NULL DEFAULT '', status TEXT NOT NULL DEFAULT 'standard',
        push_list INTEGER NOT NULL DEFAULT 31, created TEXT NOT NULL))",
    R"(CREATE TABLE items (
        id INTEGER PRIMARY KEY, kind TEXT NOT NULL, user_id INTEGER NOT NULL REFERENCES users(id),
        name TEXT NOT NULL, image TEXT NOT NULL, full_image TEXT NOT NULL DEFAULT '',
        category_id INTEGER, color_id INTEGER, is_gross INTEGER NOT NULL DEFAULT 0,
        height INTEGER NOT NULL DEFAULT 0, is_match INTEGER NOT NULL DEFAULT 0,
        is_open INTEGER NOT NULL DEFAULT 1, downloads INTEGER NOT NULL DEFAULT 0,
        goods INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL, in_review INTEGER NOT NULL DEFAULT 0))",
    "ALTER TABLE items ADD COLUMN comment_count INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX items_by_kind ON items (kind, created)",
    R"(CREATE TABLE comments (
        id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL REFERENCES items(id),
        user_id INTEGER NOT NULL REFERENCES users(id), text TEXT NOT NULL, created REAL NOT NULL))",
    R"(CREATE TABLE likes (
        user_id INTEGER NOT NULL REFERENCES users(id), item_id INTEGER NOT NULL REFERENCES items(id),
        PRIMARY KEY (user_id, item_id)))",
    R"(CREATE TRIGGER like_counted AFTER INSERT ON likes BEGIN
        UPDATE items SET goods = goods + 1 WHERE id = NEW.item_id; END)",
    R"(CREATE TRIGGER comment_counted AFTER INSERT ON comments BEGIN
        UPDATE items SET comment_count = comment_count + 1 WHERE id = NEW.item_id; END)",
    R"(CREATE TABLE reports (
        id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, user_id INTEGER, text TEXT NOT NULL,
        created REAL NOT NULL))",
    R"(CREATE TABLE user_reports (
        id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, target_user_id INTEGER NOT NULL, text TEXT NOT NULL,
        created REAL NOT NULL))",
    R"(CREATE TABLE news (
        id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id), text TEXT NOT NULL,
        item_id INTEGER, from_user_id INTEGER, is_read INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL,
        type TEXT NOT NULL DEFAULT 'news', status INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '',
        url TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE pictures (
        name TEXT PRIMARY KEY, width INTEGER NOT NULL, height INTEGER NOT NULL, color INTEGER NOT NULL,
        data BLOB))",
    "CREATE TABLE picture_deliveries (name TEXT PRIMARY KEY, delivery TEXT NOT NULL)",
    "PRAGMA user_version = 1991751161",
};

// These ids match the rows makeOlderFile inserts: Gina is user 7 and owns item 3, which is stored
// closed (is_open 0).
constexpr long long kGina = 7;
constexpr long long kPrivateIcon = 3;
constexpr long long kNamedUser = 15;  // removed; named by news
constexpr long long kNamedItem = 20;  // removed; named by a report
// The older file names item 3's picture after the item's id; the made-over file must no longer
// serve it under this name.
constexpr const char* kSequentialName = "icon_posted_3.png";

namespace fs = std::filesystem;

// Reads the whole file byte for byte, so a comparison shows whether the service left it untouched
// or kept an exact copy.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes garbage over the first page of `table`'s rows in a file no connection holds open.
void damageRootPage(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // One query returns both the table's root page number and the file's page size, which together
    // give the byte offset of that page.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size()) FROM sqlite_master"
                                 " WHERE name = ?",
                                 -1, &query, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(query, 1, table, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW) << table;
    const long long page = sqlite3_column_int64(query, 0);
    const long long pageSize = sqlite3_column_int64(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    // Only the main file is overwritten, so a leftover write-ahead log could hold pages the damage
    // never reaches; the test requires that there be none.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Pages are numbered from 1, so with 4096-byte pages, page 2 starts at byte 4096.
    out.seekp((page - 1) * pageSize);
    // Exactly one page of repeated bytes is written, and the rest of the file stays as it was.
    out << std::string(static_cast<std::size_t>(pageSize), '\xA5');
    ASSERT_TRUE(out.good());
}

class OlderDataFile : public LocalServiceTest {
protected:
    // Stops the service and leaves in its data folder a file of kOlderTables: Gina's private icon
    // with its picture, a like and a comment, and mentions of a user and an item removed since.
    void makeOlderFile(const kit::Data& picture) {
        // The running service is stopped first, so that no connection holds the data file while it
        // is deleted and rebuilt.
        server.reset();
        const auto file = dataFolder / service::kDataFileName;
        // Removing the write-ahead log and shared-memory files as well keeps stale pages of the
        // previous file from being applied to the rebuilt one.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // A failing statement is recorded with SQLite's message and its SQL, but the statements
        // after it still run, since the check is EXPECT and not ASSERT.
        const auto run = [db](const std::string& sql) {
            char* error = nullptr;
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
            sqlite3_free(error);
        };
        // The statements run in array order: the column is added after items exists, the triggers
        // come after the tables they update, and user_version is set last.
        for (const char* statement : kOlderTables) run(statement);
        run("INSERT INTO users (id, mail, password, name, created) VALUES (7, 'gina@tavelin.test', '" +
            service::passwordDigest("secret1") + "', 'Gina', '2013-01-01 00:00:00')");
        run("INSERT INTO items (id, kind, user_id, name, image, full_image, height, is_open, created)"
            " VALUES (3, 'icon', 7, 'Mine', 'icon_posted_3.png', 'icon_posted_3.png', 144, 0, '2013-01-02 00:00:00')");
        // This insert fires like_counted, which sets item 3's goods to 1; the main test reads that
        // value back through /icon/detail.
        run("INSERT INTO likes (user_id, item_id) VALUES (7, 3)");
        // The comment_counted trigger raises item 3's comment_count to 1 here.
        run("INSERT INTO comments (id, item_id, user_id, text, created) VALUES (1, 3, 7, 'mine', 0)");
        // The report names item 20 and the news names user 15, and neither has a row, so the
        // made-over file must hand out ids above both.
        run("INSERT INTO reports (item_id, user_id, text, created) VALUES (20, 7, 'gone since', 0)");
        run("INSERT INTO news (user_id, text, from_user_id, created) VALUES (7, 'hello', 15, '2013-01-03 00:00:00')");
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO pictures VALUES ('icon_posted_3.png', 144, 144, 0, ?)", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes before the statement steps.
        sqlite3_bind_blob(insert, 1, picture.data(), static_cast<int>(picture.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        run("INSERT INTO picture_deliveries VALUES ('icon_posted_3.png', 'chunked')");
        sqlite3_close(db);
    }
};

TEST_F(OlderDataFile, IsMadeOverInPlaceGivingNoIdAgainAndNamingPostedPicturesAfresh) {
    const kit::Data picture = kit::Image::filled(144, 144, 0x3B7DD8FF)->pngData();
    makeOlderFile(picture);
    const fs::path file = dataFolder / service::kDataFileName;
    const std::string original = bytesOf(file);
    // Because a file already holds the first copy name, the service must use suffix -2 for its
    // copy of the original bytes and leave this file untouched.
    const fs::path earlierCopy = file.string() + ".version-1991751161-1";
    std::ofstream(earlierCopy) << "an earlier copy";
    restart();
    EXPECT_FALSE(fs::exists(file.string() + ".old-1"));
    EXPECT_EQ(bytesOf(earlierCopy), "an earlier copy");
    EXPECT_TRUE(bytesOf(file.string() + ".version-1991751161-2") == original);

    const kit::Dict gina{{"account_type", "tavelin"}, {"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}};
    EXPECT_EQ(post("/login/enter", gina).json()["result"]["user_id"].integerValue(), kGina);
    signIn(kGina);
    const kit::Value own = post("/icon/detail", {{"target_icon_id", std::to_string(kPrivateIcon)}}).json();
    ASSERT_EQ(own["status"].intValue(), 1) << kit::json::write(own);
    EXPECT_EQ(own["result"]["goods"].integerValue(), 1);
    const std::string address = own["result"]["image"].stringValue();
    // The picture's name is the address's last path segment, so "/img/abc.png" gives "abc.png".
    const std::string name = address.substr(address.rfind('/') + 1);
    EXPECT_NE(name, kSequentialName);
    // The same PNG bytes come back under the new name, so the picture moved with its item and is
    // still shown to the owner of the closed item.
    EXPECT_EQ(get(address).body, picture);
    EXPECT_EQ(get(std::string("/img/") + kSequentialName).httpStatus, 404);

    auto store = openStore();
    // The delivery that picture_deliveries recorded under the old name must follow the picture to
    // its new name.
    EXPECT_EQ(service::pictureDelivery(*store, name), service::PictureDelivery::Chunked);
    EXPECT_EQ(store->queryRow("SELECT comment_count FROM items WHERE id = ?", {kPrivateIcon})["comment_count"].integerValue(),
              1);
    // Inserting straight into the store checks that comment_counted still fires after the
    // make-over, taking the count from 1 to 2.
    store->execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, 'again', 1)",
                   {kPrivateIcon, kGina});
    EXPECT_EQ(store->queryRow("SELECT comment_count FROM items WHERE id = ?", {kPrivateIcon})["comment_count"].integerValue(),
              2);
    // items_by_kind is the older file's own index; the other five are expected to have been added
    // by the make-over.
    for (const char* index : {"items_by_kind", "public_items_by_date", "public_items_by_downloads",
                              "public_items_by_likes", "items_by_user", "items_by_date"})
        EXPECT_FALSE(store->queryRow("SELECT 1 AS found FROM sqlite_master WHERE name = ?", {index}).empty()) << index;

    const kit::Dict hana{{"account_type", "tavelin"}, {"mailaddress", "hana@tavelin.test"}, {"password", "secret2"},
                         {"name", "Hana"},            {"gender_status", "1"},           {"country", "JP"}};
    const kit::Value signedUp = post("/entry/regist", hana).json();
    ASSERT_EQ(signedUp["status"].intValue(), 1) << kit::json::write(signedUp);
    // A new user's id above 15 shows that the id named only by news is not given out again.
    EXPECT_GT(signedUp["result"]["user_id"].integerValue(), kNamedUser);
    kit::Dict taken = hana;
    taken.set("mailaddress", "gina@tavelin.test");
    // A second sign-up with Gina's mail is refused, because the kept users row still holds that
    // address.
    EXPECT_EQ(post("/entry/regist", taken).json()["message"][0].stringValue(), "This mail address is already registered.");

    signIn(kGina);
    const kit::Dict icon{{"name", "New"},
                         {"image", kit::Value(kit::Image::filled(144, 144, 0x3B7DD8FF))},
                         {"is_gross", "0"},
                         {"is_open", "1"}};
    ASSERT_EQ(post("/icon/create", icon).json()["status"].intValue(), 1);
    // The largest id in items after the new icon is created must exceed 20, the id that the report
    // names.
    EXPECT_GT(store->queryRow("SELECT MAX(id) AS id FROM items")["id"].integerValue(), kNamedItem);
}

// Its pictures are named afresh only by the step the service's start hands in.
TEST_F(OlderDataFile, IsLeftAsItWasWhenOpenedWithoutTheStepThatNamesItsPictures) {
    makeOlderFile(kit::Image::filled(144, 144, 0x3B7DD8FF)->pngData());
    const fs::path file = dataFolder / service::kDataFileName;
    const std::string original = bytesOf(file);
    std::string whyNot;
    // Opening the store directly, without the naming step that the service's start supplies, must
    // fail and give a reason that names the file.
    EXPECT_FALSE(service::Store::open(file, &whyNot));
    EXPECT_NE(whyNot.find(file.string()), std::string::npos) << whyNot;
    EXPECT_TRUE(bytesOf(file) == original);
    // No versioned copy exists afterwards, so the refused open made no copy of the file.
    EXPECT_FALSE(fs::exists(file.string() + ".version-1991751161-1"));
}

TEST_F(OlderDataFile, ADamagedOneIsRefusedAtStartAndLeftAsItWas) {
    const fs::path file = dataFolder / service::kDataFileName;
    const struct {
        bool older;
        const char* table;
    } cases[] = {{true, "users"}, {false, "users"}, {false, "sessions"}};
    for (const auto& damage : cases) {
        SCOPED_TRACE(std::string(damage.older ? "older file, " : "current file, ") + damage.table);
        // Each case starts from an emptied data folder, so files left by the previous case cannot
        // affect it.
        server.reset();
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        if (damage.older) {
            makeOlderFile(kit::Image::filled(144, 144, 0x3B7DD8FF)->pngData());
        } else {
            // A current file is made by starting the service once and stopping it, so the file is
            // closed before it is damaged.
            restart();
            server.reset();
        }
        damageRootPage(file, damage.table);
        // The damaged bytes are kept so the test can check that the refused start wrote nothing
        // into the file.
        const std::string damaged = bytesOf(file);

        service::Options options;
        options.dataFolder = dataFolder;
        std::string whyNot;
        EXPECT_FALSE(service::Server::start(options, &whyNot));
        EXPECT_NE(whyNot.find(file.string() + " cannot be used"), std::string::npos) << whyNot;
        EXPECT_NE(whyNot.find("move " + dataFolder.string() + " aside"), std::string::npos) << whyNot;
        EXPECT_TRUE(bytesOf(file) == damaged);
        // Only the data file and its -wal and -shm files may remain, so the refused start left no
        // copy or other file beside it.
        for (const auto& entry : fs::directory_iterator(dataFolder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == service::kDataFileName || name.ends_with("-wal") || name.ends_with("-shm")) << name;
        }
    }
}

}  // namespace
}  // namespace servicetest
