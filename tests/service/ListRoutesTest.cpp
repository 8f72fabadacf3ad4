/*
 * Checks the item list routes against the sample data: the paged new-icon listing and its id flag,
 * keyword, tag and attention searches, a user's liked and posted items, sort orders, rankings, the
 * signed-in user's own items by state, and refusals of bad values. Each test posts parameters
 * through the fixture and reads status, result and message from the JSON reply. Expected counts
 * are fixed figures for the sample data, except for the user's own items, where they come from the
 * store, read in the same order the route should give.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "SampleUsers.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using ListRoutes = LocalServiceTest;

// Parameters for a page of new icons, 60 to a page; flag is sent as isget_iconid.
kit::Dict newPage(const char* page, const char* flag = "0") {
    return {{"page", page}, {"response_type", "list"}, {"isget_iconid", flag}, {"sort", "approved"},
            {"scope", "all"}, {"limit", "60"}};
}

TEST_F(ListRoutes, NewIconsComeInPagesOfSixtyCountingFromOne) {
    const struct {
        const char* page;
        int shownPage;
        std::size_t items;
    } cases[] = {{"0", 1, 60}, {"1", 1, 60}, {"2", 2, 60}, {"3", 3, 15}, {"4", 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const kit::Value reply = post("/icon/search", newPage(c.page)).json();
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        EXPECT_EQ(reply["result"]["page"].intValue(), c.shownPage);
        EXPECT_EQ(reply["result"]["count"].intValue(), 135);
        EXPECT_EQ(reply["result"]["lists"].count(), c.items);
        // Without the flag no icon_ids are returned.
        EXPECT_TRUE(reply["result"]["icon_ids"].isNull());
    }
    const kit::Value item = post("/icon/search", newPage("0")).json()["result"]["lists"][0];
    for (const char* key : {"id", "name", "image", "is_gross"}) EXPECT_TRUE(item.asDict()->contains(key)) << key;
}

TEST_F(ListRoutes, TheFlagAddsTheIdsOfEveryItemUpToThePage) {
    // With 12 to a page, page 2 returns its 12 items, and icon_ids holds the 24 ids of pages 1 and
    // 2, so the page's first item sits at index 12.
    kit::Dict params = newPage("2", "1");
    params.set("limit", "12");
    const kit::Value result = post("/icon/search", params).json()["result"];
    ASSERT_EQ(result["lists"].count(), 12u);
    ASSERT_EQ(result["icon_ids"].count(), 24u);
    EXPECT_EQ(result["icon_ids"][12], result["lists"][0]["id"]);
}

TEST_F(ListRoutes, KeywordsTagsAndAttentionsChooseTheItems) {
    const kit::Value tags = post("/wp/search", {{"keyword_type", "keyword"}, {"keyword", "Lagoon"}}).json();
    ASSERT_EQ(tags["status"].intValue(), 1) << kit::json::write(tags);
    ASSERT_GT(tags["result"]["count"].intValue(), 0);
    for (const kit::Value& item : *tags["result"]["lists"].asArray())
        EXPECT_NE(item["name"].stringValue().find("Lagoon"), std::string::npos);
    // A "%" keyword finds no stamps, so it is matched as text rather than as a LIKE wildcard.
    EXPECT_EQ(post("/st/search", {{"keyword_type", "keyword"}, {"keyword", "%"}}).json()["result"]["count"].intValue(), 0);

    const kit::Value rainbow = post("/icon/search", {{"keyword_type", "keyword"}, {"keyword", "Lucky"}}).json();
    EXPECT_GT(rainbow["result"]["count"].intValue(), 0);
    // The tag search returns the tag's name as its title along with the count of its stamps.
    const kit::Value tagged = post("/st/search", {{"keyword_type", "tag_id"}, {"keyword", "11"}}).json();
    EXPECT_EQ(tagged["result"]["title"].stringValue(), "rainbow");
    EXPECT_EQ(tagged["result"]["count"].intValue(), 13);
    const kit::Value attention = post("/icon/search", {{"keyword_type", "attention_id"}, {"keyword", "1"}}).json();
    EXPECT_EQ(attention["status"].intValue(), 1);
    EXPECT_GT(attention["result"]["count"].intValue(), 0);
}

TEST_F(ListRoutes, AUsersLikedAndPostedItems) {
    const struct {
        const char* name;
        const char* path;
        const char* type;
        int user;
        int count;
    } cases[] = {
        {"liked icons", "/icon/search", "good_user_id", kFumi, 75},
        {"liked wallpapers", "/wp/search", "good_user_id", kFumi, 60},
        {"liked stamps", "/st/search", "good_user_id", kFumi, 8},
        {"posted wallpapers", "/wp/search", "user_id", kGen, 75},
        {"no posted stamps", "/st/search", "user_id", kGen, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply =
            post(c.path, {{"keyword_type", c.type}, {"keyword", std::to_string(c.user)}, {"page", "0"}, {"limit", "60"}})
                .json();
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        EXPECT_EQ(reply["result"]["count"].intValue(), c.count);
        // lists holds at most 60 items even when count is higher, e.g. 60 of the 75 liked icons.
        EXPECT_EQ(reply["result"]["lists"].count(), static_cast<std::size_t>(std::min(c.count, 60)));
    }
}

TEST_F(ListRoutes, TheSortOrdersTheItems) {
    const struct {
        const char* sort;
        const char* first;
    } cases[] = {{"approved", "Posted 1"}, {"dl", "Posted 33"}, {"comment", "Posted 73"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        const kit::Value reply =
            post("/wp/search", {{"keyword_type", "user_id"}, {"keyword", std::to_string(kGen)}, {"sort", c.sort}}).json();
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        EXPECT_EQ(reply["result"]["lists"][0]["name"].stringValue(), c.first);
    }
    EXPECT_EQ(post("/wp/search", {{"sort", "random"}}).json()["status"].intValue(), 0);
}

TEST_F(ListRoutes, RankingsGiveFiftyPlacesAndTheDailyScopeSeven) {
    const struct {
        const char* path;
        const char* type;
        const char* scope;
        std::size_t places;
    } cases[] = {{"/ranking/search", "icon", "monthly", 50}, {"/ranking/search", "icon", "daily", 7},
                 {"/wp_ranking/search", "wp", "weekly", 50},  {"/st_ranking/search", "st", "daily", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.scope);
        const kit::Value reply =
            post(c.path, {{"ranking_type", c.type}, {"scope", c.scope}, {"page", "0"}, {"limit", "50"}}).json();
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        const kit::Array& places = *reply["result"]["lists"].asArray();
        ASSERT_EQ(places.size(), c.places);
        // Places must not rise in downloads from one to the next, a check the weekly case skips.
        for (std::size_t i = 1; i < places.size() && std::string(c.scope) != "weekly"; ++i)
            EXPECT_GE(places[i - 1]["downloads"].intValue(), places[i]["downloads"].intValue());
        EXPECT_FALSE(places[0]["user_name"].stringValue().empty());
    }
}

TEST_F(ListRoutes, TheViewersOwnItemsComeByStateWithTheCountsOfEachState) {
    signIn(kDemo);
    auto data = openStore();
    ASSERT_TRUE(data);
    const struct {
        const char* keyword;
        const char* condition;
    } states[] = {{"approval", "is_open = 1 AND in_review = 0"},
                  {"disapprove+closed", "is_open = 0 AND in_review = 0"},
                  {"request", "in_review = 1"}};
    std::vector<std::size_t> counts;
    for (const auto& state : states) {
        SCOPED_TRACE(state.keyword);
        const kit::Value reply =
            post("/wp/search", {{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", state.keyword}}).json();
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        // The expected items are read from the store for user 1 in the same state and in the order
        // the route should use: newest first, then by id.
        const auto rows = data->query(std::string("SELECT id FROM items WHERE kind = 'wp' AND user_id = 1 AND ") +
                                          state.condition + " ORDER BY created DESC, id DESC",
                                      {});
        ASSERT_FALSE(rows.empty());
        ASSERT_EQ(reply["result"]["lists"].count(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(reply["result"]["lists"][i]["id"].integerValue(), rows[i]["id"].integerValue());
        counts.push_back(rows.size());
    }
    // Any status request also returns the counts of all three states, which must equal the row
    // counts found above.
    const kit::Value result =
        post("/wp/search", {{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", "request"}}).json()["result"];
    EXPECT_EQ(result["open_wp_count"].integerValue(), static_cast<long long>(counts[0]));
    EXPECT_EQ(result["dis_wp_count"].integerValue(), static_cast<long long>(counts[1]));
    EXPECT_EQ(result["req_wp_count"].integerValue(), static_cast<long long>(counts[2]));
    // With scope myself, a user_id keyword and the unknown status "open" are both refused.
    for (const kit::Dict& params : {kit::Dict{{"scope", "myself"}, {"keyword_type", "user_id"}, {"keyword", "1"}},
                                    kit::Dict{{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", "open"}}})
        EXPECT_EQ(post("/wp/search", params).json()["status"].intValue(), 0);
}

TEST_F(ListRoutes, RefusesBadValuesWithAMessage) {
    const struct {
        const char* name;
        const char* path;
        kit::Dict params;
    } cases[] = {
        {"page as a JSON number", "/icon/search", {{"page", 1}}},
        {"limit past its range", "/wp/search", {{"limit", "1000"}}},
        {"unknown keyword type", "/st/search", {{"keyword_type", "sql"}, {"keyword", "x"}}},
        {"tag id as text", "/icon/search", {{"keyword_type", "tag_id"}, {"keyword", "1 OR 1=1"}}},
        {"flag other than 0 or 1", "/icon/search", {{"isget_iconid", "2"}}},
        {"ranking of another kind", "/ranking/search", {{"ranking_type", "wp"}, {"scope", "daily"}}},
        {"unknown scope", "/st_ranking/search", {{"ranking_type", "st"}, {"scope", "yearly"}}},
        {"own items signed out", "/icon/search", {{"scope", "myself"}, {"keyword_type", "status"}, {"keyword", "request"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post(c.path, c.params).json();
        // Each bad value must be refused with status 0 and a message that is not empty.
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
}

}  // namespace
}  // namespace servicetest
