/*
 * Drives the comment routes of a local service end to end: listing an item's comments in numbered
 * pages, the parameters that choose the item's kind, writing comments and replies, and serving the
 * translation page. Each test posts form parameters through the fixture and reads the JSON reply,
 * whose "status" is 1 on success and otherwise carries a message. The opened store is used both to
 * find sample items by their comment count and to check the numbering against the database
 * directly.
 */
#include <gtest/gtest.h>

#include "CommentSampleData.h"
#include "LocalServiceFixture.h"
#include "Store.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

constexpr int kNewestIcon = 1, kThirdIcon = 3;  // the third has no comments

class CommentRoutes : public LocalServiceTest {
protected:
    // The store is opened after the base setup, and every test dereferences it, so a failed open
    // stops the test here.
    void SetUp() override {
        LocalServiceTest::SetUp();
        store = openStore();
        ASSERT_TRUE(store);
    }
    // The item of the kind whose comments number `count`.
    long long itemWith(const char* kind, int count) {
        // The inner join leaves out items with no comments, so a count of 0 never matches; when
        // several items match, the row returned by queryRow is the one used. The tests check the
        // id is nonzero before relying on it.
        return store
            ->queryRow("SELECT items.id AS id FROM items JOIN comments ON comments.item_id = items.id"
                       " WHERE items.kind = ? GROUP BY items.id HAVING COUNT(*) = ?",
                       {kind, count})["id"]
            .integerValue();
    }
    kit::Value list(const kit::Dict& params) { return post("/comment/lists", params).json(); }
    kit::Value iconPage(long long icon, const std::string& page) {
        return list({{"target_icon_id", std::to_string(icon)}, {"mode", "icon"}, {"page", page}});
    }
    kit::Value make(long long icon, const std::string& text, const std::string& answered = "") {
        kit::Dict params{{"target_icon_id", std::to_string(icon)}, {"mode", "icon"}, {"comment", text}};
        // An empty `answered` sends no "comment_id", which makes a plain comment rather than a
        // reply.
        if (!answered.empty()) params.set("comment_id", answered);
        return post("/comment/make", params).json();
    }

    std::unique_ptr<service::Store> store;
};

TEST_F(CommentRoutes, TheListComesInPagesOfTwentyNewestFirstWithTheirReplies) {
    const long long icon = itemWith("icon", service::kCommentedIconComments);
    ASSERT_NE(icon, 0);
    std::vector<kit::Value> entries;
    // The 45 comments split 20 + 20 + 5, and a fourth page is empty, while "count" stays 45 on
    // each page.
    for (const auto& [page, size] : std::vector<std::pair<std::string, std::size_t>>{{"0", 20}, {"1", 20}, {"2", 5}, {"3", 0}}) {
        const kit::Value reply = iconPage(icon, page);
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        EXPECT_EQ(reply["result"]["count"].intValue(), 45);
        EXPECT_EQ(reply["result"]["page"].intValue(), std::stoi(page));
        ASSERT_EQ(reply["result"]["lists"].count(), size) << "page " << page;
        for (const kit::Value& entry : *reply["result"]["lists"].asArray()) entries.push_back(entry);
    }
    int replies = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const kit::Value& entry = entries[i];
        // Rows are gathered across pages in order, so the i-th row overall must carry 45 − i: the
        // first row of page 1 (i = 20) has num 25.
        EXPECT_EQ(entry["num"].intValue(), static_cast<int>(45 - i));
        EXPECT_EQ(entry["date"].stringValue().size(), std::string("yyyy-MM-dd HH:mm:ss").size());
        if (i > 0) EXPECT_GE(entries[i - 1]["date"].stringValue(), entry["date"].stringValue());
        if (entry["reply"].isDict()) {
            ++replies;
            EXPECT_EQ(entry["reply"]["user_id"].intValue(), kDemo);
            EXPECT_FALSE(entry["reply"]["user_name"].stringValue().empty());
        }
    }
    EXPECT_GT(replies, 0);
}

// A row's "num" is its place counted from the item's oldest comment (by time, then by id): on every
// page, the last included, with comments of equal times and with one written between two pages.
TEST_F(CommentRoutes, EachRowIsNumberedByItsPlaceFromTheOldestComment) {
    const long long icon = itemWith("icon", service::kCommentedIconComments);
    ASSERT_NE(icon, 0);
    // This takes the time of the sixth oldest comment, and three more comments are given the same
    // time, so that numbering has to break ties by id.
    const auto tied = store->queryRow(
        "SELECT created FROM comments WHERE item_id = ? ORDER BY created LIMIT 1 OFFSET 5", {icon})["created"];
    for (int i = 0; i < 3; ++i)
        store->execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                       {icon, kAki, "tied " + std::to_string(i), tied});
    // This gives the expected num: the count of the item's comments older by time, or equal in
    // time with an id no greater. For the newest comment, that is the total.
    const auto comesAfter = [&](const kit::Value& entry) {
        return store
            ->queryRow("SELECT COUNT(*) AS num FROM comments AS older JOIN comments AS this ON this.id = ?"
                       " WHERE older.item_id = this.item_id"
                       " AND (older.created < this.created OR (older.created = this.created AND older.id <= this.id))",
                       {entry["id"]})["num"]
            .integerValue();
    };
    signIn(kAki);
    std::size_t rows = 0;
    for (const std::string page : {"0", "1", "2"}) {
        if (page == "1") {
            // The new comment makes the total 49 before page 1 is read, so each later row's num is
            // checked against that total.
            ASSERT_EQ(make(icon, "between pages")["status"].intValue(), 1);
        }
        const kit::Value reply = iconPage(icon, page);
        ASSERT_EQ(reply["status"].intValue(), 1) << kit::json::write(reply);
        for (const kit::Value& entry : *reply["result"]["lists"].asArray()) {
            EXPECT_EQ(entry["num"].integerValue(), comesAfter(entry))
                << "page " << page << ", comment " << entry["id"].integerValue();
            ++rows;
        }
    }
    // The three pages then hold 20 + 20 + 9 rows.
    EXPECT_EQ(rows, 49u);  // 45 and 3 tied before the first page, one written before the second
}

TEST_F(CommentRoutes, TheModePicksTheIdParameterAndTheKind) {
    const long long wallpaper = itemWith("wp", 3), stamp = itemWith("st", 4);
    ASSERT_NE(wallpaper, 0);
    ASSERT_NE(stamp, 0);
    struct Case {
        const char* name;
        kit::Dict params;
        int status;
        int count;
    };
    const std::vector<Case> cases{
        {"wallpaper", {{"mode", "wp"}, {"target_wp_id", std::to_string(wallpaper)}}, 1, 3},
        {"stamp", {{"mode", "st"}, {"target_st_id", std::to_string(stamp)}}, 1, 4},
        {"an icon without comments", {{"mode", "icon"}, {"target_icon_id", std::to_string(kThirdIcon)}}, 1, 0},
        {"a wallpaper asked as an icon", {{"mode", "icon"}, {"target_icon_id", std::to_string(wallpaper)}}, 0, 0},
        {"the id under another kind's key", {{"mode", "wp"}, {"target_icon_id", std::to_string(wallpaper)}}, 0, 0},
        {"an unknown mode", {{"mode", "user"}, {"target_icon_id", "1"}}, 0, 0},
        {"a page below 0", {{"mode", "icon"}, {"target_icon_id", "1"}, {"page", "-1"}}, 0, 0},
        {"a page too far to count", {{"mode", "icon"}, {"target_icon_id", "1"}, {"page", "999999999999"}}, 0, 0},
        {"a page as a JSON number", {{"mode", "icon"}, {"target_icon_id", "1"}, {"page", 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        const kit::Value reply = list(c.params);
        EXPECT_EQ(reply["status"].intValue(), c.status) << c.name;
        if (c.status == 1) EXPECT_EQ(reply["result"]["count"].intValue(), c.count) << c.name;
        else EXPECT_FALSE(reply["message"][0].stringValue().empty()) << c.name;
    }
}

TEST_F(CommentRoutes, WritingNeedsASessionAndATextOfAtMostOneHundredUnits) {
    EXPECT_EQ(make(kThirdIcon, "Hello")["status"].intValue(), 0);  // a guest
    signIn(kAki);
    std::string emoji100;
    // Each character is four UTF-8 bytes, so the 50 make 200 bytes but only 100 UTF-16 units. The
    // limit counts units: 100 passes, while 101 letters or 51 such characters (102 units) are
    // refused.
    for (int i = 0; i < 50; ++i) emoji100 += "\xF0\x9F\x98\x80";  // two UTF-16 units each
    const std::string hostile = "It's \"fine\"'); DROP TABLE comments; --";
    struct Case {
        const char* name;
        std::string text;
        int status;
    };
    const std::vector<Case> cases{
        {"empty", "", 0},
        {"101 units", std::string(101, 'a'), 0},
        {"51 two-unit characters", emoji100 + "\xF0\x9F\x98\x80", 0},
        {"100 units", std::string(100, 'a'), 1},
        {"50 two-unit characters", emoji100, 1},
        {"quotes and SQL, kept as sent", hostile, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(make(kThirdIcon, c.text)["status"].intValue(), c.status) << c.name;
    const kit::Value page = iconPage(kThirdIcon, "0");
    // Only the three accepted cases were stored; the newest, listed first, is the hostile text,
    // which comes back unchanged and is not a reply.
    ASSERT_EQ(page["result"]["count"].intValue(), 3);
    EXPECT_EQ(page["result"]["lists"][0]["description"].stringValue(), hostile);
    EXPECT_EQ(page["result"]["lists"][0]["user_id"].intValue(), kAki);
    EXPECT_FALSE(page["result"]["lists"][0]["reply"].isDict());
}

// The application writes control bytes raw inside its texts: they are kept as sent. A text that is
// not UTF-8 is refused with the parameter named.
TEST_F(CommentRoutes, ControlBytesAreKeptAndATextThatIsNotUTF8IsNamed) {
    signIn(kAki);
    const std::string controls = "red \x1b[31m bell \x07 tab\t end";
    ASSERT_EQ(make(kThirdIcon, controls)["status"].intValue(), 1);
    EXPECT_EQ(iconPage(kThirdIcon, "0")["result"]["lists"][0]["description"].stringValue(), controls);

    // Each of these strings is malformed UTF-8; the refusal's message has to name the "comment"
    // parameter in quotes.
    for (const char* broken : {"\xff\xfe", "caf\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
        const kit::Value reply = make(kThirdIcon, broken);
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_NE(reply["message"][0].stringValue().find("\"comment\""), std::string::npos)
            << kit::json::write(reply);
    }
    // Only the control-byte text was stored, so none of the refused texts left a row.
    EXPECT_EQ(iconPage(kThirdIcon, "0")["result"]["count"].intValue(), 1);
}

TEST_F(CommentRoutes, AReplyRecordsWhomItAnswersOnTheSameItemOnly) {
    const long long demoComment =
        store->queryRow("SELECT id FROM comments WHERE item_id = ? AND user_id = ?", {kNewestIcon, kDemo})["id"]
            .integerValue();
    ASSERT_NE(demoComment, 0);
    signIn(kAki);
    // The answered comment belongs to icon 1, so replying to it under the third icon is refused,
    // and so is a comment_id that is not a number.
    EXPECT_EQ(make(kThirdIcon, "Not here", std::to_string(demoComment))["status"].intValue(), 0);
    EXPECT_EQ(make(kNewestIcon, "Bad id", "abc")["status"].intValue(), 0);
    ASSERT_EQ(make(kNewestIcon, "Thanks!", std::to_string(demoComment))["status"].intValue(), 1);
    kit::Value reply;  // the sample's comments are dated by the real clock, the test's is earlier
    const kit::Value page = iconPage(kNewestIcon, "0");
    // The reply is found by its text, because the test's own comment need not be the first row.
    for (const kit::Value& entry : *page["result"]["lists"].asArray())
        if (entry["description"].stringValue() == "Thanks!") reply = entry;
    EXPECT_EQ(reply["user_id"].intValue(), kAki);
    EXPECT_EQ(reply["reply"]["user_id"].intValue(), kDemo);
    EXPECT_EQ(reply["reply"]["user_name"].stringValue(),
              store->queryRow("SELECT name FROM users WHERE id = ?", {kDemo})["name"].stringValue());
    // The refused reply under the third icon left nothing there.
    EXPECT_EQ(iconPage(kThirdIcon, "0")["result"]["count"].intValue(), 0);
}

TEST_F(CommentRoutes, TheTranslationPageIsServed) {
    const Answer page = get(service::kTranslatePagePath);
    EXPECT_EQ(page.httpStatus, 200);
    EXPECT_NE(page.contentType.find("text/html"), std::string::npos);
}

}  // namespace
}  // namespace servicetest
