/*
 * Checks the index routes of the local service as a guest: the category, tag and colour lists,
 * searches by category or colour, and the item and user rankings. The expected counts come from
 * the sample data: 135 icons in the first category and 13 in the first icon colour. Each group of
 * checks ends with requests whose kind, scope or parameter the route must refuse with status 0 and
 * a message.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using IndexRoutes = LocalServiceTest;

TEST_F(IndexRoutes, ListsGiveIdNameAndCountOfTheKind) {
    const kit::Value categories = post("/category/lists", {}).json();
    ASSERT_EQ(categories["status"].intValue(), 1) << kit::json::write(categories);
    const kit::Array& entries = *categories["result"]["lists"].asArray();
    ASSERT_FALSE(entries.empty());
    for (const char* key : {"id", "name", "count"}) EXPECT_TRUE(entries[0].asDict()->contains(key)) << key;
    EXPECT_GE(entries[0]["count"].intValue(), 135);  // every sample icon is in the first category

    const kit::Value tags = post("/tag/lists", {{"mode", "icon"}}).json();
    EXPECT_GE(tags["result"]["lists"].count(), 45u);
    const kit::Value colours = post("/color/lists", {{"mode", "st"}}).json();
    EXPECT_EQ(colours["status"].intValue(), 1);
    for (const char* path : {"/wp_category/lists", "/st_category/lists"})
        EXPECT_EQ(post(path, {}).json()["status"].intValue(), 1) << path;
    // The tag list refuses an unknown mode, and the colour list refuses a request with no mode at
    // all.
    EXPECT_EQ(post("/tag/lists", {{"mode", "all"}}).json()["status"].intValue(), 0);
    EXPECT_EQ(post("/color/lists", {}).json()["status"].intValue(), 0);
}

TEST_F(IndexRoutes, SearchesAndWeeklyRankingsByCategoryAndColour) {
    const kit::Value category = post("/category/lists", {}).json()["result"]["lists"][0];
    const std::string id = std::to_string(category["id"].intValue());
    // 135 results at 60 per page: pages 1 and 2 hold 120, so page 3 holds the last 15.
    const kit::Value page =
        post("/icon/search", {{"keyword_type", "category_id"}, {"keyword", id}, {"page", "3"}, {"limit", "60"}}).json();
    ASSERT_EQ(page["status"].intValue(), 1) << kit::json::write(page);
    EXPECT_EQ(page["result"]["count"].intValue(), 135);
    EXPECT_EQ(page["result"]["lists"].count(), 15u);
    // The search title is the category's own name.
    EXPECT_EQ(page["result"]["title"], category["name"]);

    const kit::Value colour = post("/color/lists", {{"mode", "icon"}}).json()["result"]["lists"][0];
    EXPECT_EQ(colour["count"].intValue(), 13);
    const std::string colourID = std::to_string(colour["id"].intValue());
    // Searching by the first colour's id returns exactly the 13 icons that the colour list counts.
    EXPECT_EQ(post("/icon/search", {{"keyword_type", "color_id"}, {"keyword", colourID}}).json()["result"]["count"].intValue(),
              13);

    const kit::Value weekly =
        post("/ranking/search", {{"ranking_type", "category"}, {"scope", "weekly"}, {"keyword", id}, {"limit", "50"}}).json();
    ASSERT_EQ(weekly["status"].intValue(), 1) << kit::json::write(weekly);
    // The weekly category ranking fills the full limit of 50 from the 135 icons.
    EXPECT_EQ(weekly["result"]["lists"].count(), 50u);
    EXPECT_FALSE(weekly["result"]["lists"][0]["user_name"].stringValue().empty());
    const kit::Value colours =
        post("/ranking/search", {{"ranking_type", "color"}, {"scope", "weekly"}, {"keyword", colourID}}).json();
    // A colour ranking without a limit returns all 13 icons of the colour.
    EXPECT_EQ(colours["result"]["lists"].count(), 13u);

    // The refused cases are: a category search on the wallpaper route, a colour given as a word
    // instead of an id, a monthly category ranking and an st category ranking without its id.
    const struct {
        const char* name;
        const char* path;
        kit::Dict params;
    } refused[] = {
        {"another kind's category type", "/wp/search", {{"keyword_type", "category_id"}, {"keyword", id}}},
        {"category as text", "/icon/search", {{"keyword_type", "color_id"}, {"keyword", "red"}}},
        {"a category ranking by month", "/ranking/search", {{"ranking_type", "category"}, {"scope", "monthly"}, {"keyword", id}}},
        {"a category ranking without its id", "/st_ranking/search", {{"ranking_type", "st_category"}, {"scope", "weekly"}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post(c.path, c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
}

TEST_F(IndexRoutes, TheUserRankingHasFiftyWeeklyAndSevenTotalPlaces) {
    // Page "0" is accepted here, though the feed refuses it.
    const kit::Value weekly = post("/ranking/search", {{"ranking_type", "user"}, {"scope", "weekly"}, {"page", "0"},
                                                       {"limit", "50"}}).json();
    ASSERT_EQ(weekly["status"].intValue(), 1) << kit::json::write(weekly);
    const kit::Array& users = *weekly["result"]["lists"].asArray();
    ASSERT_EQ(users.size(), 50u);
    for (const char* key : {"user_id", "user_name", "user_image", "follower_num"})
        EXPECT_TRUE(users[0].asDict()->contains(key)) << key;
    // The first place has a six-digit follower count and the last a one-digit count, so places run
    // from most followers to fewest.
    EXPECT_EQ(std::to_string(users.front()["follower_num"].intValue()).size(), 6u);
    EXPECT_EQ(std::to_string(users.back()["follower_num"].intValue()).size(), 1u);
    const kit::Value total = post("/ranking/search", {{"ranking_type", "user"}, {"scope", "total"}}).json();
    EXPECT_EQ(total["result"]["lists"].count(), 7u);
    // A daily user ranking is refused, and the wallpaper ranking route takes no user ranking.
    EXPECT_EQ(post("/ranking/search", {{"ranking_type", "user"}, {"scope", "daily"}}).json()["status"].intValue(), 0);
    EXPECT_EQ(post("/wp_ranking/search", {{"ranking_type", "user"}, {"scope", "weekly"}}).json()["status"].intValue(), 0);
}

}  // namespace
}  // namespace servicetest
