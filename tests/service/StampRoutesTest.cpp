/*
 * Checks the local service's stamp routes against the sample data. The detail route is checked for
 * its fields, counts, hidden and not-found stamps; the download route for the counter it raises
 * and the ids it refuses; the report route for accepting an empty reason. A store query with its
 * value aliased as n supplies the numbers the replies are compared with.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "StampSampleData.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

// Sample stamps by age: the newest (demo's) has 8 comments and 6 related stamps, the second 5
// comments, the third 4 tags, the fifth is under examination; the private stamp is an added one.
constexpr int kNewest = 55, kSecond = 56, kThird = 57, kExamined = 59;

class StampRoutes : public LocalServiceTest {
protected:
    // detail always sends the id as a decimal string. download takes a kit::Value, so a test can
    // send a JSON number instead.
    kit::Value detail(int id) { return post("/st/detail", {{"target_st_id", std::to_string(id)}}).json(); }
    kit::Value download(kit::Value id) { return post("/st/download", {{"target_st_id", std::move(id)}}).json(); }
    long long count(const std::string& sql, const kit::Array& params) {
        auto store = openStore();
        // Each count opens a fresh store, so it reads what the service has committed.
        return store->queryRow(sql, params)["n"].integerValue();
    }
};

TEST_F(StampRoutes, TheDetailCarriesTheStampsCategoryKeyAndRelatedStamps) {
    const kit::Value reply = detail(kNewest);
    ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
    const kit::Value& stamp = reply["result"];
    EXPECT_TRUE(stamp.asDict()->contains("st_category_id"));
    EXPECT_EQ(stamp["related_sts"]["count"].intValue(), 6);
    EXPECT_EQ(stamp["related_sts"]["sts"].count(), 6u);
    EXPECT_EQ(stamp["comments"]["count"].intValue(), 8);
    EXPECT_EQ(detail(kSecond)["result"]["comments"]["count"].intValue(), 5);
    // The third stamp has no comments but does have tags.
    EXPECT_EQ(detail(kThird)["result"]["comments"]["count"].intValue(), 0);
    EXPECT_EQ(detail(kThird)["result"]["tags"].count(), 4u);
    // The stamp under examination is still served, and its own status field is 1.
    EXPECT_EQ(detail(kExamined)["result"]["status"].intValue(), 1);
    // The private stamp's id is not fixed, so it is found by its name.
    const int secret = static_cast<int>(count("SELECT id AS n FROM items WHERE name = ?", {service::kPrivateStampName}));
    EXPECT_EQ(detail(secret)["result"]["is_open"].intValue(), 0);
    // Id 1 exists but belongs to an icon, so a stamp route does not find it.
    EXPECT_EQ(detail(1)["message"][0].stringValue(), "St not found.");  // an icon's id
}

TEST_F(StampRoutes, TheDownloadCountsAUseAndTellsAGuestItsAllowance) {
    // The count is read first, so the test holds whatever the sample count is.
    const long long before = count("SELECT downloads AS n FROM items WHERE id = ?", {kThird});
    const kit::Value reply = download(std::to_string(kThird));
    ASSERT_EQ(reply["status"].intValue(), 1);
    // No one is signed in, so the reply describes a guest: token_status 0 and a trial allowance.
    EXPECT_EQ(reply["token_status"].intValue(), 0);
    EXPECT_TRUE(reply.asDict()->contains("trial_st_count"));
    EXPECT_EQ(count("SELECT downloads AS n FROM items WHERE id = ?", {kThird}), before + 1);
    const struct {
        kit::Value id;
        const char* why;
    } refused[] = {{kThird, "a number"}, {"12x", "not decimal"}, {"0", "out of range"}, {"9999", "unknown"},
                   {"1", "an icon"}};
    for (const auto& c : refused) EXPECT_EQ(download(c.id)["status"].intValue(), 0) << c.why;
    // None of the refused downloads raised the counter.
    EXPECT_EQ(count("SELECT downloads AS n FROM items WHERE id = ?", {kThird}), before + 1);
}

TEST_F(StampRoutes, AReportMayComeWithoutAReason) {
    // The report route is the reverse of download: an integer id is accepted and the decimal
    // string is refused.
    EXPECT_EQ(post("/st/report", {{"comment", ""}, {"target_st_id", kThird}}).json()["status"].intValue(), 1);
    EXPECT_EQ(post("/st/report", {{"comment", ""}, {"target_st_id", std::to_string(kThird)}}).json()["status"].intValue(),
              0);
    // Exactly one report row has empty text: the one from the accepted post.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM reports WHERE item_id = ? AND text = ''", {kThird}), 1);
}

}  // namespace
}  // namespace servicetest
