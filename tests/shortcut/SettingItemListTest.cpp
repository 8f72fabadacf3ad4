/*
 * Checks DBResult's SQLite helpers against databases written directly with sqlite3 into the
 * sandbox's Documents folder, then the settings list screen built from the "urlscheme_prefs"
 * table. makeDatabase writes the fixture data. The tests check getResultsFromSQL for row order,
 * value types and an empty result on every failure, getDBFilePathWithDBName for the names it
 * accepts, and insertFromSQL for the error it returns. The SettingItemList tests open the screen
 * on the home fixture's stack and follow a tapped row to the confirmation screen.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "ConfirmationGuard.h"
#include "HomeScreenFixture.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Sandbox.h"
#include "shortcut/DBResult.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconToSettingItemViewController.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace shortcuttest {
namespace {

namespace driver = kit::driver;

// Makes "ulvex.sqlite" (or `name`) in Documents with the statements given.
void makeDatabase(const std::string& sql, const std::string& name = "ulvex.sqlite") {
    sqlite3* db = nullptr;
    const auto path = kit::Sandbox::current().documents() / name;
    // sqlite3_open creates the file if it is missing. On failure the ASSERT leaves this helper,
    // not the whole test.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Shows SQLite's error text when the statements fail. sqlite3_free accepts the null it gets on
    // success.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Rows are inserted as ids 3, 1, 2. Between them they cover integer, text, real, blob and NULL
// values, and row 2 has nothing but its id.
constexpr const char* kPrefs =
    "CREATE TABLE urlscheme_prefs (id INTEGER PRIMARY KEY, name TEXT, weight REAL, icon BLOB, note TEXT);"
    "INSERT INTO urlscheme_prefs VALUES (3, 'Wi-Fi', 1.5, x'0102', NULL);"
    "INSERT INTO urlscheme_prefs VALUES (1, 'Bluetooth', 2, NULL, 'on');"
    "INSERT INTO urlscheme_prefs (id) VALUES (2);";

using DBResultTest = support::SandboxTest;

TEST_F(DBResultTest, GivesTheRowsInSQLitesOrderWithTheirTypes) {
    makeDatabase(kPrefs);
    const kit::Array rows = DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite");
    ASSERT_EQ(rows.size(), 3u);
    // Rows come back by id rather than in insert order. The REAL weight 2 reads as the double 2.0,
    // NULL reads as an empty Value, and the blob reads as Data{1, 2}.
    EXPECT_EQ(rows[0], (kit::Dict{{"id", std::int64_t{1}}, {"name", "Bluetooth"}, {"weight", 2.0},
                                   {"icon", kit::Value()}, {"note", "on"}}));
    EXPECT_EQ(rows[2], (kit::Dict{{"id", std::int64_t{3}}, {"name", "Wi-Fi"}, {"weight", 1.5},
                                   {"icon", kit::Data{1, 2}}, {"note", kit::Value()}}));
}

TEST_F(DBResultTest, AnyFailureGivesNoRows) {
    // The failed read still leaves an empty database file behind, as the next line checks.
    EXPECT_TRUE(DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite").empty());  // no file
    EXPECT_TRUE(std::filesystem::exists(kit::Sandbox::current().documents() / "ulvex.sqlite"));        // made empty
    makeDatabase("CREATE TABLE other (a);");
    EXPECT_TRUE(DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite").empty());  // no table
    EXPECT_TRUE(DBResult::getResultsFromSQL("selec * from", "ulvex.sqlite").empty());                   // bad statement
    makeDatabase("CREATE TABLE urlscheme_prefs (name TEXT);");
    // A table with no rows also gives an empty result, so emptiness alone does not show that a
    // read failed.
    EXPECT_TRUE(DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite").empty());  // empty table
}

TEST_F(DBResultTest, TakesOnlyPlainFileNamesInDocuments) {
    // Each of these names is refused. The path lookup gives nothing, a read gives no rows, and
    // insertFromSQL returns an error value without running the statement.
    for (const char* name : {"", ".", "..", "../ulvex.sqlite", "a/b.sqlite", "a\\b.sqlite"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DBResult::getDBFilePathWithDBName(name));
        EXPECT_TRUE(DBResult::getResultsFromSQL("select 1", name).empty());
        EXPECT_TRUE(DBResult::insertFromSQL("create table t (a)", name));
    }
    EXPECT_EQ(DBResult::getDBFilePathWithDBName("ulvex.sqlite"), kit::Sandbox::current().documents() / "ulvex.sqlite");
    // A refused name such as "../ulvex.sqlite" must not create a file beside Documents.
    EXPECT_FALSE(std::filesystem::exists(kit::Sandbox::current().root() / "ulvex.sqlite"));
}

TEST_F(DBResultTest, AStatementReportsAViolatedConstraint) {
    makeDatabase("CREATE TABLE urlscheme_prefs (id INTEGER PRIMARY KEY, name TEXT NOT NULL);");
    // insertFromSQL returns a false value on success. On failure it returns an error carrying
    // SQLite's result code.
    EXPECT_FALSE(DBResult::insertFromSQL("insert into urlscheme_prefs values (1, 'Mail')", "ulvex.sqlite"));
    const auto duplicate = DBResult::insertFromSQL("insert into urlscheme_prefs values (1, 'Again')", "ulvex.sqlite");
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->code, SQLITE_CONSTRAINT);
    // Leaving out the NOT NULL name fails as well, so only the first insert's row remains.
    EXPECT_TRUE(DBResult::insertFromSQL("insert into urlscheme_prefs (id) values (2)", "ulvex.sqlite"));
    EXPECT_EQ(DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite").size(), 1u);
}

class SettingItemList : public hometest::HomeScreenTest {
protected:
    std::shared_ptr<LinkIconToSettingItemViewController> open() {
        launch();
        auto screen = LinkIconToSettingItemViewController::create();
        home()->navigationController()->pushViewController(screen, false);
        EXPECT_TRUE(driver::runUntilIdle());
        return screen;
    }
};

// Rows follow id order: Bluetooth, then the nameless id 2 with an empty title, then Wi-Fi. The
// middle row has the pink background and the others white. Tapping the nameless row pushes the
// confirmation screen with no icon values, which ends at the reselect alert without downloading an
// icon.
TEST_F(SettingItemList, ListsTheEntriesOnWhiteAndPinkAndATapEndsAtTheReselectAlert) {
    makeDatabase(kPrefs);
    auto screen = open();
    const auto& table = screen->setting_item_list_();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    const struct {
        const char* title;
        const char* background;
    } rows[] = {{"Bluetooth", "list_white_back.png"}, {"", "list_pink_back.png"}, {"Wi-Fi", "list_white_back.png"}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto cell = table->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "SettingCell");
        EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->textLabel()->text(), rows[row].title);
        auto background = std::dynamic_pointer_cast<kit::ImageView>(cell->backgroundView());
        ASSERT_TRUE(background);
        EXPECT_EQ(background->image()->name(), rows[row].background);
    }
    ASSERT_TRUE(driver::selectRow(driver::Element(table), {0, 1}));
    ASSERT_TRUE(driver::runUntilIdle());
    auto confirmation =
        std::dynamic_pointer_cast<LinkIconSetPageViewController>(home()->navigationController()->topViewController());
    ASSERT_TRUE(confirmation);
    EXPECT_TRUE(confirmation->link_icon_data().values.empty());
    expectReselectAlert(*confirmation);
    EXPECT_EQ(requestsTo("/icon/download"), 0);
}

TEST_F(SettingItemList, WithoutTheDatabaseTheListIsEmpty) {
    // With no database file in Documents the list has no rows and raises nothing.
    EXPECT_EQ(open()->setting_item_list_()->numberOfRowsInSection(0), 0);
}

}  // namespace
}  // namespace shortcuttest
