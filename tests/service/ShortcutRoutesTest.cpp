/*
 * Checks "/icon/download", which stores a shortcut row for an icon, adds one to that item's
 * downloads and answers with a page URL on the local server. The fixture builds a request the
 * route accepts, lets each case change only the fields it names, and reads the newest shortcuts
 * row and an item's download count straight from the store. The first test follows a guest and
 * then a signed-in member. The second shows that every kind of refusal leaves the shortcuts table
 * as it was.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"
#include "foundation/URL.h"

namespace servicetest {
namespace {

// kThird matches the default target_icon_id "3"; kNewest is sent as a number to show that a
// non-string id is refused.
constexpr int kNewest = 1, kThird = 3;

class ShortcutRoutes : public LocalServiceTest {
protected:
    // Starts from a valid request and overwrites or adds each given key, so a case differs from an
    // accepted request only in what it names.
    kit::Dict request(kit::Dict changes = {}) {
        kit::Dict params{{"target_icon_id", "3"}, {"title", "Mum"}, {"is_gross", "1"}, {"urlscheme", "twitter:"}};
        for (const auto& [key, value] : changes) params.set(key, value);
        return params;
    }
    kit::Dict lastShortcut() {
        auto store = openStore();
        // The highest id is the newest row, which is the one the last accepted request wrote.
        return store->queryRow("SELECT * FROM shortcuts ORDER BY id DESC LIMIT 1");
    }
    long long downloads(int id) {
        auto store = openStore();
        return store->queryRow("SELECT downloads FROM items WHERE id = ?", {id})["downloads"].integerValue();
    }
};

TEST_F(ShortcutRoutes, AKnownIconGivesItsShortcutPageAndIsKept) {
    const long long before = downloads(kThird);
    // An empty store_id is sent here and stored as "", while the member's request below leaves it
    // out and the row holds null.
    const kit::Value reply = post("/icon/download", request({{"store_id", ""}})).json();
    ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
    EXPECT_EQ(reply["token_status"].intValue(), 0);  // a guest
    EXPECT_TRUE(reply.asDict()->contains("trial_icon_count"));
    const auto page = kit::URL::parse(reply["result"]["url"].stringValue());
    ASSERT_TRUE(page);
    // Rebuilds scheme, host and port to compare with the server's base URL; the query carries only
    // the icon id and the percent-encoded urlscheme, not the title or the gloss flag.
    EXPECT_EQ(page->scheme() + "://" + page->host() + ":" + std::to_string(page->port().value_or(0)), server->baseURL());
    EXPECT_EQ(page->query(), "icon_id=3&urlscheme=twitter%3A");
    const kit::Dict kept = lastShortcut();
    EXPECT_EQ(kept["item_id"].intValue(), kThird);
    EXPECT_EQ(kept["title"].stringValue(), "Mum");
    EXPECT_EQ(kept["is_gross"].intValue(), 1);
    EXPECT_EQ(kept["store_id"].stringValue(), "");
    EXPECT_TRUE(kept["user_id"].isNull());
    EXPECT_EQ(downloads(kThird), before + 1);

    // Signed in, the reply reports token_status 1 and the row records aki as its user.
    signIn(kAki);
    const kit::Value member = post("/icon/download", request({{"urlscheme", "tavelin://tavelin/starting?key=20140101000000"}})).json();
    ASSERT_EQ(member["status"].intValue(), 1);
    EXPECT_EQ(member["token_status"].intValue(), 1);
    EXPECT_EQ(lastShortcut()["user_id"].intValue(), kAki);
    EXPECT_TRUE(lastShortcut()["store_id"].isNull());
}

TEST_F(ShortcutRoutes, RefusesWhatItCannotMakeAShortcutOf) {
    const struct {
        const char* name;
        kit::Dict changes;
        const char* message;  // "" when any refusal will do
    } cases[] = {
        {"unknown icon", {{"target_icon_id", "9999"}}, "Icon not found."},
        {"icon id as a number", {{"target_icon_id", kNewest}}, ""},
        {"icon id 0", {{"target_icon_id", "0"}}, ""},
        {"icon id past 32 bits", {{"target_icon_id", "4294967297"}}, ""},
        {"gloss other than 0 or 1", {{"is_gross", "2"}}, ""},
        {"empty name", {{"title", ""}}, "Please enter a name of an icon."},
        {"empty link", {{"urlscheme", ""}}, "Please choose where the shortcut leads."},
        {"link as a number", {{"urlscheme", 7}}, ""},
        {"over-long store id", {{"store_id", std::string(65, '1')}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/icon/download", request(c.changes)).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        ASSERT_GE(reply["message"].count(), 1u);
        // Every refusal carries at least one message; the text is checked only where the case
        // names one.
        if (*c.message) EXPECT_EQ(reply["message"][0].stringValue(), c.message);
    }
    kit::Dict missing = request();
    missing.erase("urlscheme");
    EXPECT_EQ(post("/icon/download", missing).json()["status"].intValue(), 0);
    // The newest row is still the sample titled "News", so none of the refused requests wrote a
    // row.
    EXPECT_EQ(lastShortcut()["title"].stringValue(), "News");  // only the samples
}

}  // namespace
}  // namespace servicetest
