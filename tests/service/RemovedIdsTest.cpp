// A removed account's or item's id is never given again, and no row is left naming it: what
// stays for the service (reports, shortcuts, news) stays without the id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalServiceFixture.h"
#include "SignInBackOff.h"
#include "Store.h"
#include "core/UVConnection.h"
#include "foundation/Json.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

using RemovedIds = LocalServiceTest;

// A column counts as naming an account when it is user_id, ends in _user_id (so target_user_id and
// from_user_id match too), or is block_id or follow_id; columnsHolding searches only the columns
// this accepts.
bool namesUser(const std::string& column) {
    return column == "user_id" || column.ends_with("_user_id") || column == "block_id" || column == "follow_id";
}
// Only item_id and related_id count as naming an item, so the items table's own id column is never
// searched, while its user_id column still is under namesUser.
bool namesItem(const std::string& column) { return column == "item_id" || column == "related_id"; }

// "table.column" of each column of the data that `names` picks and that holds `id`.
std::vector<std::string> columnsHolding(service::Store& store, long long id, bool (*names)(const std::string&)) {
    // Returning the column names rather than a bool lets a failed EXPECT_EQ against an empty
    // vector print which columns still hold the id.
    std::vector<std::string> holding;
    // Every table that sqlite_master lists is searched, including any added later, so a new column
    // that names an account or item is checked without changing this helper.
    for (const auto& table : store.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const std::string t = table["name"].stringValue();
        for (const auto& column : store.query("SELECT name FROM pragma_table_info(?)", {t})) {
            const std::string c = column["name"].stringValue();
            // Table and column names cannot be bound, so they are spliced in double quotes while
            // the id is bound; LIMIT 1 stops each probe at the first match, which is enough to
            // list the column.
            if (names(c) &&
                !store.query("SELECT 1 FROM \"" + t + "\" WHERE \"" + c + "\" = ? LIMIT 1", {id}).empty())
                holding.push_back(t + "." + c);
        }
    }
    return holding;
}

// Sign-up fields for /entry/regist: only the address and password vary between calls, the other
// profile fields stay fixed.
kit::Dict signUpByMail(const char* address, const char* password) {
    return {{"account_type", "tavelin"}, {"mailaddress", address}, {"password", password},
            {"name", "Gina"},            {"gender_status", "2"},   {"country", "JP"}};
}

// Sign-in fields for /login/enter, with the same account type as signUpByMail and just the address
// and password.
kit::Dict signInByMail(const char* address, const char* password) {
    return {{"account_type", "tavelin"}, {"mailaddress", address}, {"password", password}};
}

// The newest account withdraws while its password is closed to a guesser: the next one to sign
// up gets another id, so neither the closed count nor anything else of the old one is its.
TEST_F(RemovedIds, AWithdrawnAccountsIdIsNotGivenToTheNextSignUp) {
    // The restarted service reads its time from `now` through options.clock, and nothing here
    // moves it, so no time passes between the failed sign-ins and the withdrawal.
    double now = 2'000'000'000;
    service::Options options;
    options.clock = [&now] { return now; };
    // The service is restarted with these options before any request is sent.
    restart(options);

    const kit::Value first = post("/entry/regist", signUpByMail("gina@tavelin.test", "secret1")).json();
    ASSERT_EQ(first["status"].intValue(), 1) << kit::json::write(first);
    const long long gina = first["result"]["user_id"].integerValue();
    // The loop runs kFreeFailures + 1 times (i from 0 through kFreeFailures), one wrong password
    // past the free ones; with 3 free failures that is 4 tries, after which even the right
    // password is answered with kTooManyTriesText.
    for (int i = 0; i <= service::SignInBackOff::kFreeFailures; ++i)
        post("/login/enter", signInByMail("gina@tavelin.test", "wrong1"));
    ASSERT_EQ(post("/login/enter", signInByMail("gina@tavelin.test", "secret1")).json()["message"][0].stringValue(),
              service::kTooManyTriesText);
    // The application's token and user id become the first account's, so the /entry/draw that
    // follows withdraws that account.
    UVConnection::instance().updateToken(first["result"]["token"].stringValue(), static_cast<int>(gina));
    ASSERT_EQ(post("/entry/draw").json()["status"].intValue(), 1);

    const kit::Value next = post("/entry/regist", signUpByMail("hana@tavelin.test", "secret2")).json();
    ASSERT_EQ(next["status"].intValue(), 1) << kit::json::write(next);
    const long long hana = next["result"]["user_id"].integerValue();
    // The new id must exceed the withdrawn one, not merely differ from it, so giving back the
    // highest freed id would fail here.
    EXPECT_GT(hana, gina);
    // A sign-in that succeeds at once shows the closed count of the withdrawn account did not pass
    // to the new id.
    const kit::Value signedIn = post("/login/enter", signInByMail("hana@tavelin.test", "secret2")).json();
    EXPECT_EQ(signedIn["status"].intValue(), 1) << kit::json::write(signedIn);
    EXPECT_EQ(signedIn["result"]["user_id"].integerValue(), hana);
}

TEST_F(RemovedIds, NoRowNamesAWithdrawnAccountAndReportsStayWithoutIt) {
    auto store = openStore();
    // The lowest item id owned by kBen is the item that the rows inserted below point to.
    const long long benIcon =
        store->queryRow("SELECT MIN(id) AS id FROM items WHERE user_id = ?", {kBen})["id"].integerValue();
    // Two user reports, one by kAki and one about kAki, so the account appears both as reporter
    // and as target; ?1 and ?2 are each used twice by number.
    store->execute("INSERT INTO user_reports (user_id, target_user_id, text, created) VALUES (?1, ?2, 'by aki', 0),"
                   " (?2, ?1, 'about aki', 0)",
                   {kAki, kBen});
    store->execute("INSERT INTO reports (item_id, user_id, text, created) VALUES (?, ?, 'aki on ben', 0)", {benIcon, kAki});
    store->execute("INSERT INTO shortcuts (item_id, user_id, title, is_gross, urlscheme, created)"
                   " VALUES (?, ?, 'aki made', 0, 'tel:', 0)",
                   {benIcon, kAki});
    store->execute("INSERT INTO devices (uuid, apns_token, apns_allow, user_id, updated) VALUES ('aki-phone', 't', 1, ?, 0)",
                   {kAki});
    // kAki appears here as from_user_id on news addressed to kBen; this row is not among those
    // checked as kept, so the test asks only that nothing in it still names kAki.
    store->execute("INSERT INTO news (user_id, text, item_id, from_user_id, created, type)"
                   " VALUES (?, 'aki likes it', ?, ?, '2026-01-01 00:00:00', 'good')",
                   {kBen, benIcon, kAki});
    // This precondition shows the rows do name kAki, so an empty search after the withdrawal means
    // the service cleared them, not that the search missed them.
    ASSERT_FALSE(columnsHolding(*store, kAki, namesUser).empty());

    signIn(kAki);
    ASSERT_EQ(post("/entry/draw").json()["status"].intValue(), 1);

    // Comparing with an empty vector makes a failure print each table.column that still names the
    // account.
    EXPECT_EQ(columnsHolding(*store, kAki, namesUser), std::vector<std::string>{});
    EXPECT_TRUE(store->queryRow("SELECT 1 AS found FROM users WHERE id = ?", {kAki}).empty());
    // Kept rows are found by their text or title, since their ids must be gone; exactly one of
    // each must remain.
    for (const char* kept : {"user_reports WHERE text = 'by aki'", "user_reports WHERE text = 'about aki'",
                             "reports WHERE text = 'aki on ben'", "shortcuts WHERE title = 'aki made'"})
        EXPECT_EQ(store->query(std::string("SELECT 1 FROM ") + kept).size(), 1u) << kept;
}

TEST_F(RemovedIds, ADeletedItemsIdIsNotGivenAgainAndNoRowNamesIt) {
    // A 144 by 144 image made in memory, posted as an open item that is not marked gross.
    const kit::Dict icon{{"name", "Mine"},
                         {"image", kit::Value(kit::Image::filled(144, 144, 0x3B7DD8FF))},
                         {"is_gross", "0"},
                         {"is_open", "1"}};
    signIn(kAki);
    ASSERT_EQ(post("/icon/create", icon).json()["status"].intValue(), 1);
    auto store = openStore();
    // The just-created icon is taken to be the item with the largest id.
    const long long id = store->queryRow("SELECT MAX(id) AS id FROM items")["id"].integerValue();
    signIn(kBen);
    // The report sends the id as a JSON number and the like below sends it as a string; each must
    // be accepted.
    ASSERT_EQ(post("/icon/report", {{"target_icon_id", id}, {"comment", "not mine"}}).json()["status"].intValue(), 1);
    ASSERT_EQ(post("/icon/good", {{"target_icon_id", std::to_string(id)}}).json()["status"].intValue(), 1);
    store->execute("INSERT INTO shortcuts (item_id, user_id, title, is_gross, urlscheme, created)"
                   " VALUES (?, ?, 'ben made', 0, 'tel:', 0)",
                   {id, kBen});
    store->execute("INSERT INTO news (user_id, text, item_id, from_user_id, created, type)"
                   " VALUES (?, 'ben likes it', ?, ?, '2026-01-01 00:00:00', 'good')",
                   {kAki, id, kBen});
    // This precondition shows the rows do name the item before it is deleted.
    ASSERT_FALSE(columnsHolding(*store, id, namesItem).empty());

    signIn(kAki);
    // The item is deleted by its owner, kAki, signed in again.
    ASSERT_EQ(post("/icon/delete", {{"target_icon_id", std::to_string(id)}}).json()["status"].intValue(), 1);
    EXPECT_EQ(columnsHolding(*store, id, namesItem), std::vector<std::string>{});
    for (const char* kept : {"reports WHERE text = 'not mine'", "shortcuts WHERE title = 'ben made'",
                             "news WHERE text = 'ben likes it'"})
        EXPECT_EQ(store->query(std::string("SELECT 1 FROM ") + kept).size(), 1u) << kept;

    // A second icon with the same fields must get a larger id than the deleted one, so the deleted
    // id is not given out again.
    ASSERT_EQ(post("/icon/create", icon).json()["status"].intValue(), 1);
    EXPECT_GT(store->queryRow("SELECT MAX(id) AS id FROM items")["id"].integerValue(), id);
}

}  // namespace
}  // namespace servicetest
