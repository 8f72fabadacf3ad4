/*
 * Exercises the icon routes of the local service: detail, likes, deleting icons and comments, and
 * reports. Sample icons are addressed by fixed ids ordered by age. Results are checked both
 * through later detail replies and through direct SQL on the store that the fixture opens. Signing
 * in changes the user for all the requests that follow, so each test's sign-ins must come before
 * the requests meant to run as that user.
 */
#include <gtest/gtest.h>

#include "LocalServiceFixture.h"
#include "IconSampleData.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

// Sample icons by age: the newest has 8 comments and 6 related wallpapers and belongs to demo (1),
// the second 3 comments and 2, the third 4 tags, the fifth is under examination; the private icon
// is an added one.
constexpr int kNewest = 1, kSecond = 2, kThird = 3, kExamined = 5;

class IconRoutes : public LocalServiceTest {
protected:
    // Sends the id as decimal text, the form the detail route requires.
    kit::Value detail(int id) { return post("/icon/detail", {{"target_icon_id", std::to_string(id)}}).json(); }
    long long count(const std::string& sql, const kit::Array& params) {
        auto store = openStore();
        return store->queryRow(sql, params)["n"].integerValue();
    }
    // A comment on an icon that answers another: its id and author, its icon and the icon's owner.
    kit::Dict answeringComment() const {
        // Callers use only the links between the returned columns, not a particular comment; an
        // empty dict means no answering comment exists.
        return openStore()->queryRow(
            "SELECT comments.id, comments.user_id, items.id AS item, items.user_id AS owner FROM comment_replies"
            " JOIN comments ON comments.id = comment_replies.comment_id JOIN items ON items.id = comments.item_id"
            " WHERE items.kind = 'icon' LIMIT 1",
            {});
    }
};

TEST_F(IconRoutes, TheDetailCarriesTheFullSchema) {
    // Read as a guest, so token_status is 0.
    const kit::Value reply = detail(kNewest);
    ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
    EXPECT_EQ(reply["close_mode"].intValue(), 0);
    EXPECT_EQ(reply["token_status"].intValue(), 0);
    const kit::Value& icon = reply["result"];
    for (const char* key : {"id", "name", "user_id", "user_name", "user_image", "image", "description", "downloads",
                            "count", "goods", "category", "category_id", "color", "color_id", "tags", "is_gross",
                            "is_good", "is_open", "status", "related_wps", "comments"})
        EXPECT_TRUE(icon.asDict()->contains(key)) << key;
    EXPECT_EQ(icon["user_id"].intValue(), kDemo);
    EXPECT_EQ(icon["comments"]["count"].intValue(), 8);
    // The detail reports all 8 comments in its count but lists only 5 of them, while all 6 related
    // wallpapers are listed.
    EXPECT_EQ(icon["comments"]["comments"].count(), 5u);
    EXPECT_EQ(icon["related_wps"]["count"].intValue(), 6);
    EXPECT_EQ(icon["related_wps"]["wps"].count(), 6u);
    EXPECT_TRUE(icon["related_wps"]["wps"][0].asDict()->contains("img_height"));
    // The comment date has the 16-character "yyyy/MM/dd HH:mm" form, unlike the seconds-bearing
    // dates in the feed.
    EXPECT_EQ(icon["comments"]["comments"][0]["date"].stringValue().size(), std::string("yyyy/MM/dd HH:mm").size());

    EXPECT_EQ(detail(kSecond)["result"]["comments"]["count"].intValue(), 3);
    EXPECT_EQ(detail(kSecond)["result"]["related_wps"]["count"].intValue(), 2);
    EXPECT_EQ(detail(kThird)["result"]["tags"].count(), 4u);
    EXPECT_EQ(detail(kThird)["result"]["related_wps"]["count"].intValue(), 0);
    // The private icon is looked up by its name in the store, since its id follows the sample ids.
    const int secret = static_cast<int>(
        count("SELECT id AS n FROM items WHERE name = ?", {service::kPrivateIconName}));
    signIn(kAki);  // its owner: no one else reaches it
    const kit::Value own = detail(secret);
    ASSERT_EQ(own["status"].intValue(), 1);
    EXPECT_EQ(own["result"]["is_open"].intValue(), 0);
    EXPECT_EQ(detail(kExamined)["result"]["status"].intValue(), 1);
    // Each detail counts a view.
    const int views = detail(kThird)["result"]["count"].intValue();
    // Two details in a row must raise the view count by exactly one.
    EXPECT_EQ(detail(kThird)["result"]["count"].intValue(), views + 1);
}

TEST_F(IconRoutes, RefusesUnknownIconsAndIdsThatAreNoDecimalText) {
    EXPECT_EQ(detail(9999)["message"][0].stringValue(), "Icon not found.");
    // The id is sent as a JSON number instead of text, so the route refuses it.
    const kit::Value number = post("/icon/detail", {{"target_icon_id", kNewest}}).json();
    EXPECT_EQ(number["status"].intValue(), 0);
    EXPECT_FALSE(number["message"][0].stringValue().empty());
}

TEST_F(IconRoutes, LikesAreKeptPerUserWithTheCount) {
    const kit::Dict target{{"target_icon_id", std::to_string(kSecond)}};
    // A guest gets "Login please." and the like is not kept.
    EXPECT_EQ(post("/icon/good", target).json()["message"][0].stringValue(), "Login please.");
    const int before = detail(kSecond)["result"]["goods"].intValue();
    signIn(kAki);
    EXPECT_EQ(post("/icon/good", target).json()["status"].intValue(), 1);
    // A second like from the same user still answers status 1 but adds nothing to the count.
    EXPECT_EQ(post("/icon/good", target).json()["status"].intValue(), 1);  // once per user
    kit::Value liked = detail(kSecond);
    EXPECT_EQ(liked["result"]["goods"].intValue(), before + 1);
    EXPECT_EQ(liked["result"]["is_good"].intValue(), 1);
    signIn(kDemo);
    // is_good is per user: demo sees 0 for aki's like.
    EXPECT_EQ(detail(kSecond)["result"]["is_good"].intValue(), 0);
    signIn(kAki);
    post("/icon/nogood", target);
    EXPECT_EQ(detail(kSecond)["result"]["goods"].intValue(), before);
}

TEST_F(IconRoutes, OnlyTheOwnerDeletesAnIconAndOnlyTheAuthorAComment) {
    const kit::Dict target{{"target_icon_id", std::to_string(kNewest)}};
    signIn(kAki);
    EXPECT_EQ(post("/icon/delete", target).json()["status"].intValue(), 0);
    const kit::Value comments = detail(kNewest)["result"]["comments"]["comments"];
    int demoComment = 0, otherComment = 0;
    for (const kit::Value& comment : *comments.asArray())
        (comment["user_id"].intValue() == kDemo ? demoComment : otherComment) = comment["id"].intValue();
    ASSERT_NE(demoComment, 0);
    ASSERT_NE(otherComment, 0);
    const auto deleteComment = [&](int id, const char* mode) {
        return post("/comment/delete", {{"target_comment_id", std::to_string(id)}, {"mode", mode}}).json();
    };
    // aki is not the author of demo's comment, so the deletion is refused.
    EXPECT_EQ(deleteComment(demoComment, "icon")["status"].intValue(), 0);

    signIn(kDemo);
    // The mode must match the comment's item kind; a wallpaper mode or an unknown mode is refused
    // even for the author.
    EXPECT_EQ(deleteComment(demoComment, "wp")["status"].intValue(), 0);  // not a wallpaper's
    EXPECT_EQ(deleteComment(demoComment, "bogus")["status"].intValue(), 0);
    EXPECT_EQ(deleteComment(demoComment, "icon")["status"].intValue(), 1);
    // The count drops from 8 to 7 after the author's deletion.
    EXPECT_EQ(detail(kNewest)["result"]["comments"]["count"].intValue(), 7);
    EXPECT_EQ(post("/icon/delete", target).json()["status"].intValue(), 1);
    EXPECT_EQ(detail(kNewest)["message"][0].stringValue(), "Icon not found.");
}

TEST_F(IconRoutes, ACommentThatAnswersAnotherIsDeletedByItsAuthor) {
    const kit::Dict answer = answeringComment();
    ASSERT_FALSE(answer.empty());
    signIn(answer["user_id"].integerValue());
    const kit::Dict target{{"target_comment_id", std::to_string(answer["id"].integerValue())}, {"mode", "icon"}};
    EXPECT_EQ(post("/comment/delete", target).json()["status"].intValue(), 1);
    // Deleting an answering comment also removes its comment_replies row.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM comments WHERE id = ?", {answer["id"]}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM comment_replies WHERE comment_id = ?", {answer["id"]}), 0);
}

TEST_F(IconRoutes, AnIconWithAnsweringCommentsIsDeletedByItsOwner) {
    const kit::Dict answer = answeringComment();
    ASSERT_FALSE(answer.empty());
    signIn(answer["owner"].integerValue());
    const kit::Dict target{{"target_icon_id", std::to_string(answer["item"].integerValue())}};
    // The owner can delete an icon even though it holds an answering comment.
    EXPECT_EQ(post("/icon/delete", target).json()["status"].intValue(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM items WHERE id = ?", {answer["item"]}), 0);
}

TEST_F(IconRoutes, AReportTakesTheIdAsAJsonNumberAndKeepsTheTextAsGiven) {
    const std::string reason = "Robert'); DROP TABLE reports;--";
    // Unlike the detail route, the report route refuses the id as text and takes it only as a JSON
    // number.
    EXPECT_EQ(post("/icon/report", {{"comment", reason}, {"target_icon_id", std::to_string(kThird)}}).json()["status"]
                  .intValue(),
              0);
    EXPECT_EQ(post("/icon/report", {{"comment", reason}, {"target_icon_id", kThird}}).json()["status"].intValue(), 1);
    // The text is stored exactly as given, in one row, and the reports table still answers the
    // query.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM reports WHERE item_id = ? AND text = ?", {kThird, reason}), 1);
    // An empty reason is refused.
    EXPECT_EQ(post("/icon/report", {{"comment", ""}, {"target_icon_id", kThird}}).json()["status"].intValue(), 0);
}

}  // namespace
}  // namespace servicetest
