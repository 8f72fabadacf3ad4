// A withdrawn account goes with everything of it: its page, items, comments, likes, captures and
// their pictures, follows and profile; counts on others' items follow.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

using AccountRemoval = LocalServiceTest;

// Records the traces aki leaves before withdrawal, then checks through ben's session and the store
// that each one is gone.
TEST_F(AccountRemoval, AWithdrawnAccountLeavesNothingOfItsOwnBehind) {
    // The goods count of this item is read beforehand and must fall by exactly one once aki's like
    // goes.
    constexpr long long kLikedIcon = 1;  // demo's, liked by aki
    auto store = openStore();
    // One query reads four values, with ?1 bound to aki and ?2 to the liked icon. MIN(id) picks
    // one of aki's open icons. The asserts below stop the test if the sample data lacks any of
    // these values, so the later checks cannot pass on nothing.
    const kit::Dict before = store->queryRow(
        "SELECT (SELECT MIN(id) FROM items WHERE user_id = ?1 AND kind = 'icon' AND is_open = 1) AS icon,"
        " (SELECT image FROM home_images WHERE user_id = ?1 LIMIT 1) AS capture,"
        " (SELECT goods FROM items WHERE id = ?2) AS goods,"
        " (SELECT COUNT(*) FROM comments WHERE user_id = ?1) AS comments",
        {kAki, kLikedIcon});
    ASSERT_GT(before["icon"].integerValue(), 0);
    ASSERT_FALSE(before["capture"].stringValue().empty());
    ASSERT_GT(before["comments"].integerValue(), 0);
    // The like must exist first, so that the later drop of one in goods is aki's own like being
    // removed.
    ASSERT_EQ(store->query("SELECT 1 FROM likes WHERE user_id = ? AND item_id = ?", {kAki, kLikedIcon}).size(), 1u);
    // The picture is served before withdrawal, so the later 404 comes from the withdrawal itself.
    ASSERT_EQ(get("/img/" + before["capture"].stringValue()).httpStatus, 200);

    signIn(kAki);
    // Aki asks for the withdrawal with a session of their own; a status of 1 means it was
    // accepted.
    ASSERT_EQ(post("/entry/draw").json()["status"].intValue(), 1);

    // The remaining checks run as ben, since no session of aki's is expected to remain.
    signIn(kBen);
    const kit::Value page = post("/user/detail", {{"target_user_id", std::to_string(kAki)}}).json();
    EXPECT_EQ(page["message"][0].stringValue(), "This user does not exist.") << kit::json::write(page);
    const kit::Value icon = post("/icon/detail", {{"target_icon_id", std::to_string(before["icon"].integerValue())}}).json();
    EXPECT_EQ(icon["message"][0].stringValue(), "Icon not found.");
    EXPECT_EQ(get("/img/" + before["capture"].stringValue()).httpStatus, 404);
    const kit::Value liked = post("/icon/detail", {{"target_icon_id", std::to_string(kLikedIcon)}}).json();
    EXPECT_EQ(liked["result"]["goods"].integerValue(), before["goods"].integerValue() - 1);

    // Each fragment is appended to a COUNT query with aki bound to ?1. The OR forms catch rows
    // where aki is on either side of a follow, block or news entry. Streaming the fragment names
    // the table that failed.
    for (const char* rows : {"users WHERE id = ?1", "items WHERE user_id = ?1", "comments WHERE user_id = ?1",
                             "comment_replies WHERE reply_user_id = ?1", "likes WHERE user_id = ?1",
                             "home_images WHERE user_id = ?1", "home_image_likes WHERE user_id = ?1",
                             "follows WHERE user_id = ?1 OR follow_id = ?1", "blocks WHERE user_id = ?1 OR block_id = ?1",
                             "profiles WHERE user_id = ?1", "social_accounts WHERE user_id = ?1",
                             "sessions WHERE user_id = ?1", "news WHERE user_id = ?1 OR from_user_id = ?1"})
        EXPECT_EQ(store->queryRow(std::string("SELECT COUNT(*) AS n FROM ") + rows, {kAki})["n"].integerValue(), 0)
            << rows;
}

}  // namespace
}  // namespace servicetest
