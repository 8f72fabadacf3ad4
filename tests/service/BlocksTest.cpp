// A block: the blocked user follows, comments on, answers and likes nothing of the blocker's, and the block
// ends the follows between the two. In the sample data demo blocks chika; ben is blocked by no one.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

constexpr long long kDemosIcon = 1;

class Blocks : public LocalServiceTest {
protected:
    long long rows(const std::string& sql, const kit::Array& params) {
        return openStore()->queryRow("SELECT COUNT(*) AS n FROM " + sql, params)["n"].integerValue();
    }
    long long demosCapture() {
        return openStore()->queryRow("SELECT MIN(id) AS id FROM home_images WHERE user_id = ?", {kDemo})["id"]
            .integerValue();
    }
    bool follows(long long user, long long followed) {
        return rows("follows WHERE user_id = ? AND follow_id = ?", {user, followed}) == 1;
    }
};

TEST_F(Blocks, ABlockedUserFollowsCommentsOnAndLikesNothingOfTheBlockers) {
    const long long capture = demosCapture();
    const struct {
        const char* what;
        const char* path;
        kit::Dict params;
    } acts[] = {
        {"follow", "/user/follow", {{"target_user_id", std::to_string(kDemo)}}},
        {"comment", "/comment/make", {{"mode", "icon"}, {"target_icon_id", std::to_string(kDemosIcon)}, {"comment", "hi"}}},
        {"like", "/icon/good", {{"target_icon_id", std::to_string(kDemosIcon)}}},
        {"capture like", "/homeimage/good", {{"target_homeimage_id", std::to_string(capture)}}},
    };
    const auto traces = [&](long long user) {
        return rows("follows WHERE user_id = ? AND follow_id = ?", {user, kDemo}) +
               rows("comments WHERE user_id = ? AND item_id = ?", {user, kDemosIcon}) +
               rows("home_image_likes WHERE user_id = ? AND home_image_id = ?", {user, capture});
    };
    ASSERT_EQ(rows("likes WHERE user_id = ? AND item_id = ?", {kChika, kDemosIcon}), 1);  // from before the block
    const long long chikasTraces = traces(kChika), bensTraces = traces(kBen);

    signIn(kChika);  // takes back a like, but gives none
    ASSERT_EQ(post("/icon/nogood", {{"target_icon_id", std::to_string(kDemosIcon)}}).json()["status"].intValue(), 1);
    for (const auto& act : acts) {
        const kit::Value reply = post(act.path, act.params).json();
        EXPECT_EQ(reply["status"].intValue(), 0) << act.what << ": " << kit::json::write(reply);
        EXPECT_EQ(reply["message"][0].stringValue(), "This user does not allow it.") << act.what;
    }
    const kit::Value many = post("/user/follows", {{"target_user_ids", kit::Array{"1", "2"}}}).json();
    EXPECT_EQ(kit::json::write(many["result"]["target_user_ids"]), "[2]");
    EXPECT_EQ(traces(kChika), chikasTraces);
    EXPECT_EQ(rows("likes WHERE user_id = ? AND item_id = ?", {kChika, kDemosIcon}), 0);

    signIn(kBen);  // the same acts by a user no one blocks
    for (const auto& act : acts)
        EXPECT_EQ(post(act.path, act.params).json()["status"].intValue(), 1) << act.what;
    EXPECT_EQ(traces(kBen), bensTraces + 3);
}

TEST_F(Blocks, ABlockEndsTheFollowsBetweenTheTwoBothWays) {
    // Pairs that follow each other in the sample data.
    const struct {
        long long blocker, blocked;
    } cases[] = {{kDemo, kAki}, {kBen, kAki}};
    for (const auto& c : cases) {
        ASSERT_TRUE(follows(c.blocker, c.blocked));
        ASSERT_TRUE(follows(c.blocked, c.blocker));
        signIn(c.blocker);
        ASSERT_EQ(post("/user/block", {{"target_user_id", std::to_string(c.blocked)}}).json()["status"].intValue(), 1);
        EXPECT_FALSE(follows(c.blocker, c.blocked)) << c.blocker;
        EXPECT_FALSE(follows(c.blocked, c.blocker)) << c.blocker;
        EXPECT_TRUE(follows(kAki, kChika));  // others' follows stay
        signIn(c.blocked);
        EXPECT_EQ(post("/user/follow", {{"target_user_id", std::to_string(c.blocker)}}).json()["status"].intValue(), 0);
    }
}

// On a third user's item, the blocked user answers none of the blocker's comments (a reply would
// name the blocker), though the item's owner allows them to comment; another user may answer.
TEST_F(Blocks, ABlockedUserAnswersNoneOfTheBlockersComments) {
    const long long akisIcon =
        openStore()->queryRow("SELECT MIN(id) AS id FROM items WHERE kind = 'icon' AND user_id = ? AND is_open = 1"
                              " AND in_review = 0", {kAki})["id"].integerValue();
    ASSERT_NE(akisIcon, 0);
    const auto comment = [&](const char* text, long long answered) {
        kit::Dict params{{"mode", "icon"}, {"target_icon_id", std::to_string(akisIcon)}, {"comment", text}};
        if (answered) params.set("comment_id", std::to_string(answered));
        return post("/comment/make", params).json();
    };
    const long long answersToDemo = rows("comment_replies WHERE reply_user_id = ?", {kDemo});
    signIn(kDemo);
    ASSERT_EQ(comment("mine", 0)["status"].intValue(), 1);
    const long long demosComment = openStore()->queryRow("SELECT MAX(id) AS id FROM comments")["id"].integerValue();

    signIn(kChika);
    const kit::Value answer = comment("to you", demosComment);
    EXPECT_EQ(answer["status"].intValue(), 0) << kit::json::write(answer);
    EXPECT_EQ(answer["message"][0].stringValue(), "This user does not allow it.");
    EXPECT_EQ(rows("comment_replies WHERE reply_user_id = ?", {kDemo}), answersToDemo);
    EXPECT_EQ(comment("on the item", 0)["status"].intValue(), 1);

    signIn(kBen);
    EXPECT_EQ(comment("to you", demosComment)["status"].intValue(), 1);
    EXPECT_EQ(rows("comment_replies WHERE reply_user_id = ?", {kDemo}), answersToDemo + 1);
}

}  // namespace
}  // namespace servicetest
