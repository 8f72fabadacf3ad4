/*
 * Tests the app-search routes of the local service: /ad/search paged per type with denied store
 * ids and its refusals, the /apply/search app list with its schemes, and the links produced by
 * service::appSearchPageLinks. Counts and currencies rest on the sample data the fixture loads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppSearchSampleData.h"
#include "LocalServiceFixture.h"
#include "foundation/Json.h"
#include "foundation/URL.h"

namespace servicetest {
namespace {

using AppSearchRoutes = LocalServiceTest;

// Each type has 45 ads in the sample data. Denying the first ad's store id and "999" brings the
// count to 44, which shows that only the existing id was dropped. Page 2 at limit 20 then holds 44
// − 40 = 4 ads.
TEST_F(AppSearchRoutes, AdSearchPagesEachTypeLeavingOutTheDeniedIds) {
    std::set<std::string> currencies;
    for (const char* type : {"recommend", "charge", "free"}) {
        SCOPED_TRACE(type);
        const kit::Value first = post("/ad/search", {{"ad_type", type}, {"page", "0"}, {"limit", "20"}}).json();
        ASSERT_EQ(first["status"].intValue(), 1) << kit::json::write(first);
        EXPECT_EQ(first["result"]["count"].intValue(), 45);
        ASSERT_EQ(first["result"]["lists"].count(), 20u);
        const kit::Value entry = first["result"]["lists"][0];
        for (const char* key : {"store_id", "name", "image", "link", "description", "currency", "price"})
            EXPECT_TRUE(entry[key].asString()) << key;
        // The currencies gathered from the first pages of all three types must together be exactly
        // these five.
        for (const kit::Value& e : *first["result"]["lists"].asArray()) currencies.insert(e["currency"].stringValue());

        const std::string denied = entry["store_id"].stringValue();
        const kit::Value last = post("/ad/search", {{"ad_type", type},
                                                    {"page", "2"},
                                                    {"limit", "20"},
                                                    {"deny_store_ids", kit::Array{denied, "999"}}})
                                    .json();
        EXPECT_EQ(last["result"]["count"].intValue(), 44);
        EXPECT_EQ(last["result"]["page"].intValue(), 2);
        EXPECT_EQ(last["result"]["lists"].count(), 4u);
    }
    EXPECT_EQ(currencies, (std::set<std::string>{"JPY", "USD", "TWD", "KRW", "EUR"}));
    // ad_type alone is enough for a reply with a list, and free ads carry their price as the
    // string "0", not a number.
    const kit::Value free = post("/ad/search", {{"ad_type", "free"}}).json();
    EXPECT_EQ(free["result"]["lists"][0]["price"], kit::Value("0"));
}

// As with page and limit, deny_store_ids is accepted only as an array of strings. Comma-separated
// text and an array of numbers are both refused.
TEST_F(AppSearchRoutes, AdSearchRefusesWhatItCannotRead) {
    const struct {
        const char* name;
        kit::Dict params;
    } cases[] = {
        {"unknown type", {{"ad_type", "cheap"}}},
        {"no type", {{"page", "0"}}},
        {"page as a number", {{"ad_type", "free"}, {"page", 1}}},
        {"limit of 0", {{"ad_type", "free"}, {"limit", "0"}}},
        {"denied ids as text", {{"ad_type", "free"}, {"deny_store_ids", "1,2"}}},
        {"denied ids as numbers", {{"ad_type", "free"}, {"deny_store_ids", kit::Array{1, 2}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/ad/search", c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
}

TEST_F(AppSearchRoutes, ApplySearchListsTheAppsWithTheirSchemes) {
    const Answer answer = post("/apply/search");
    const kit::Value reply = answer.json();
    ASSERT_EQ(reply["status"].intValue(), 1);
    const kit::Array& lists = *reply["result"]["lists"].asArray();
    EXPECT_EQ(lists.size(), 30u);
    std::set<std::string> schemes;
    for (const kit::Value& app : lists)
        for (const kit::Value& scheme : *app["schemes"].asArray()) schemes.insert(scheme["sheme"].stringValue());
    for (const char* scheme : {"mailto", "Tel", "http", "nightradio", "puzzlegarden"}) EXPECT_TRUE(schemes.contains(scheme));
    EXPECT_TRUE(lists[0]["image"].stringValue().starts_with(server->baseURL() + "/img/"));
    // Fetching the image URL through the test's get shows the server actually serves it.
    EXPECT_EQ(get(lists[0]["image"].stringValue()).httpStatus, 200);
}

TEST_F(AppSearchRoutes, ThePagesLinksOpenAppsAndTheList) {
    const auto links = service::appSearchPageLinks(server->baseURL(), 3);
    ASSERT_GE(links.size(), 2u);
    const auto first = kit::URL::parse(links.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pathComponents().at(1), "app");
    EXPECT_TRUE(first->query().starts_with("icon_id=3&schemes=nightradio%3A%2F%2F&"));
    EXPECT_EQ(links.back(), "tavelin://tavelin/appli_list");
}

}  // namespace
}  // namespace servicetest
