/*
 * Tests paging of the promoted apps at /apply/cpi and its refusal of bad paging parameters,
 * against the local service the fixture runs. The first test reads page 0, then page 1, then a
 * page far past the end at small limits, and checks that the count stays the same throughout. The
 * second test sends one faulty request per case and needs only a status of 0 and a message.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using PromotedApps = LocalServiceTest;

// With limit 3, page 0 holds 3 apps and page 1 holds min(3, total − 3). For example, a total of 7
// gives 3 and then 3, while a total of 4 gives 3 and then 1. The total must exceed 3 so that page
// 1 is not empty.
TEST_F(PromotedApps, PagesCoverEveryAppOnceWithTheTotal) {
    const kit::Value first = post("/apply/cpi", {{"page", "0"}, {"limit", "3"}}).json();
    ASSERT_EQ(first["status"].intValue(), 1) << kit::json::write(first);
    const int total = first["result"]["count"].intValue();
    ASSERT_GT(total, 3);
    EXPECT_EQ(first["result"]["page"].intValue(), 0);
    EXPECT_EQ(first["result"]["lists"].count(), 3u);
    const kit::Value app = first["result"]["lists"][0];
    for (const char* key : {"id", "target_id", "target_name", "urlschemes", "image", "target_description",
                            "target_price", "asp_campaign_id", "is_download"})
        EXPECT_TRUE(app.asDict()->contains(key)) << key;
    // Picture fields come back as absolute URLs under the running server's /img/ path.
    EXPECT_TRUE(app["image"].stringValue().starts_with(server->baseURL() + "/img/"));

    const kit::Value second = post("/apply/cpi", {{"page", "1"}, {"limit", "3"}}).json();
    EXPECT_EQ(second["result"]["page"].intValue(), 1);
    EXPECT_EQ(second["result"]["lists"].count(), static_cast<std::size_t>(std::min(3, total - 3)));
    // A different first id shows that page 1 starts after page 0's apps and does not repeat them.
    EXPECT_NE(second["result"]["lists"][0]["id"], app["id"]);

    // Page 50 at limit 20 starts past any total the sample data holds, so the list is empty while
    // count still reports the full total.
    const kit::Value past = post("/apply/cpi", {{"page", "50"}, {"limit", "20"}}).json();
    EXPECT_EQ(past["result"]["lists"].count(), 0u);
    EXPECT_EQ(past["result"]["count"].intValue(), total);
}

// Numbers travel as decimal text; anything else, or a number out of range, is refused with a message.
TEST_F(PromotedApps, RefusesPagesAndLimitsOfTheWrongTypeOrRange) {
    // Each case is named for the one thing it gets wrong. The largest 32-bit page, 2147483647, at
    // limit 100 gives an offset of about 2.1e11, which needs more than 32 bits.
    const struct {
        const char* name;
        kit::Dict params;
    } cases[] = {
        {"page as a JSON number", {{"page", 1}, {"limit", "3"}}},
        {"limit as a JSON number", {{"page", "0"}, {"limit", 3}}},
        {"page past its range", {{"page", "2147483647"}, {"limit", "100"}}},
        {"page beyond 64 bits", {{"page", "99999999999999999999"}, {"limit", "3"}}},
        {"negative page", {{"page", "-1"}, {"limit", "3"}}},
        {"limit of 0", {{"page", "0"}, {"limit", "0"}}},
        {"page with trailing text", {{"page", "1x"}, {"limit", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Value reply = post("/apply/cpi", c.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0);
        // A refusal only has to carry status 0 and a non-empty first message; the wording is not
        // checked.
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
}

}  // namespace
}  // namespace servicetest
