/*
 * Drives the wallpaper detail screen through its social actions: liking, opening the likers and
 * comment lists, reporting with or without a reason, the owner's edit and delete menu, sharing to
 * Twitter, opening category and tag lists, and deleting a comment. Each test logs a user in and
 * opens a wallpaper through the DetailScreenTest fixture. It then acts through the UI driver, or
 * by calling the screen's action methods directly, and checks the store rows, the alerts shown and
 * the screen pushed in front. After any push the tests go back and run until idle, so the next
 * frontAs lookup starts from the detail screen again.
 */
#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "community/IconLikeListViewController.h"
#include "core/UVConnectionNotification.h"
#include "core/ui/IconCategoryCell.h"
#include "detail/IconCommentListViewController.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/NotificationCenter.h"
#include "lists/CategoryWPListViewController.h"
#include "lists/WallpaperListViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "services/ServiceLog.h"
#include "TwitterKeptSignIn.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

// Adds a store query for the like count, and signs out of Twitter after each test because the
// sharing test signs in.
class WallpaperDetailActions : public DetailScreenTest {
protected:
    void TearDown() override {
        TwitterManager::sharedManager().logout();
        DetailScreenTest::TearDown();
    }
    // Reads the goods column of the item straight from the store, so the check does not depend on
    // what the screen's model holds.
    long long likes(int id) { return store->queryRow("SELECT goods FROM items WHERE id = ?", {id})["goods"].integerValue(); }
};

TEST_F(WallpaperDetailActions, LikesReportsAndTheCommentListGoToTheWallpaperRequests) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    const long long before = likes(kNewestWallpaper);
    ASSERT_TRUE(tapAndSettle(wallpaperTopRow(*screen)->like_button_()));
    // The stored count and the screen's model must both rise by exactly one; for example, 12
    // before gives 13 in both places.
    EXPECT_EQ(likes(kNewestWallpaper), before + 1);
    EXPECT_EQ(screen->wallpaper()->good_count(), before + 1);

    ASSERT_TRUE(tapAndSettle(wallpaperTopRow(*screen)->like_count_button()));
    auto likers = frontAs<IconLikeListViewController>();
    ASSERT_TRUE(likers);
    // The likers list must open in contents mode 1, which the test name ties to the wallpaper
    // requests rather than the icon ones.
    EXPECT_EQ(likers->contentsMode(), 1);
    // Going back and settling puts the detail screen in front again before the next button is
    // tapped.
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(tapAndSettle(wallpaperTopRow(*screen)->comment_button()));
    auto comments = frontAs<IconCommentListViewController>();
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->contentsCheck(), 1);
    EXPECT_EQ(comments->wallpaperID(), kNewestWallpaper);
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // An empty reason goes out; either button closes the keyboard.
    screen->showWithTitle("The reason why you report", "");
    // Typing an empty string still focuses the field, so the Send press below can be checked for
    // closing the keyboard.
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(screen->reportTextField()), ""));
    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    EXPECT_FALSE(screen->reportTextField()->isFirstResponder());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // The screen records which request went out last; Report here shows that Send actually sent
    // the report before the success alert.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Report);
    EXPECT_EQ(alertMessage(), "Contents were sent.");
    // The query has no WHERE clause, so it reads the single report row that the send created; an
    // empty reason is stored as empty text.
    const kit::Dict report = store->queryRow("SELECT item_id, text FROM reports");
    EXPECT_EQ(report["item_id"].intValue(), kNewestWallpaper);
    EXPECT_EQ(report["text"].stringValue(), "");
}

// Cancel must drop the typed reason: the reports table stays empty even after the run loop has
// drained any pending work.
TEST_F(WallpaperDetailActions, ACancelledReportSendsNothingAndClosesTheKeyboard) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    screen->showWithTitle("The reason why you report", "");
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(screen->reportTextField()), "spam"));
    ASSERT_TRUE(screen->reportTextField()->isFirstResponder());
    ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
    EXPECT_FALSE(screen->reportTextField()->isFirstResponder());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(store->queryRow("SELECT COUNT(*) AS n FROM reports")["n"].integerValue(), 0);
}

TEST_F(WallpaperDetailActions, AFailedLikeReachingTheCommonHandlerIsToldByItsFinishName) {
    logIn(kAki);
    auto screen = openWallpaper(kNewestWallpaper);
    // Builds a like request by hand and passes its failure notification straight to the handler,
    // so no network is involved.
    auto like = UVConnectionNotification::initWithURL("http://127.0.0.1:1/wp/good",
                                                      kit::Dict{{"target_wp_id", std::to_string(kNewestWallpaper)}},
                                                      "DoLikeDidReceivesData", "DoLikeDidReceivesError");
    screen->uVConnectionDidFailReceive(kit::Notification{"DoLikeDidReceivesError", like, {}});
    // The handler must recognise the like by the error notification's name and answer with a
    // connection alert, not the error panel.
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_FALSE(app->window()->viewWithTag(kErrorPanelTag));
}

TEST_F(WallpaperDetailActions, TheOwnerEditsAndDeletesWithTheWallpaperTexts) {
    // Logs in as the user the test name calls the owner, so the Edit menu is offered.
    logIn(kDemo);
    auto screen = openWallpaper(kNewestWallpaper);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Edit")));
    ASSERT_TRUE(kit::driver::pressAlertButton("Edit the wallpaper"));
    auto form = frontAs<PostWallpaperMainViewController>();
    ASSERT_TRUE(form);
    // The edit form must receive the same wallpaper that the detail screen holds.
    EXPECT_EQ(form->wallpaper(), screen->wallpaper());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Edit")));
    ASSERT_TRUE(kit::driver::pressAlertButton("Delete the wallpaper"));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // An extra second of waiting is given after idling, before the deletion's success alert is
    // read.
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_EQ(alertMessage(), "The wallpaper was successfully deleted.");
    // A deleted wallpaper leaves no item row behind.
    EXPECT_TRUE(store->queryRow("SELECT id FROM items WHERE id = ?", {kNewestWallpaper}).empty());
}

TEST_F(WallpaperDetailActions, ShareTextsListsAndTheCommentDeletionAreTheWallpapers) {
    logIn(kAki);
    // Sets up the Twitter sign-in from a kept reply before the screen opens, so the share leads
    // straight to the composer.
    servicetest::signInTwitterFromKeptReply();
    auto screen = openWallpaper(kSecondWallpaper);
    ASSERT_TRUE(tapAndSettle(wallpaperTopRow(*screen)->share_button()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Twitter"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto composer = frontAs<TwitterPostViewController>();
    ASSERT_TRUE(composer);
    // The composer text must match exactly, including the double space before the star.
    EXPECT_EQ(composer->text(), "Recommend this wallpaper  ☆https://www.tavelin.app/wp/preview/32");
    std::vector<std::string> events;
    // Only analytics calls with the share event name count; exactly one must be logged, and its
    // chosen-item attribute must be Twitter.
    for (const auto& call : kit::ServiceLog::calls("Analytics"))
        if (call.name == "shareボタン_かべがみ詳細P") events.push_back(call.attributes["選択項目"].stringValue());
    EXPECT_EQ(events, std::vector<std::string>{"Twitter"});
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    kit::Button tag;
    // Only the tag of the button passed in is set, and both the category action and the tag action
    // push their lists from the same button.
    tag.setTag(0);
    screen->pushCategoryName(tag);
    EXPECT_TRUE(frontAs<CategoryWPListViewController>());
    ASSERT_TRUE(kit::driver::goBack());
    screen->pushTagName(tag);
    EXPECT_TRUE(frontAs<WallpaperListViewController>());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // aki's own comment: deleted with mode "wp".
    kit::Button comment;
    // The last shown comment written by the logged-in user wins; a tag still 0 after the loop
    // means none was found, which the assertion rejects.
    for (const auto& shown : screen->commnets())
        if (shown->user_id() == kAki) comment.setTag(shown->comment_id());
    ASSERT_NE(comment.tag(), 0);
    const int count = static_cast<int>(screen->commnets().size());
    // Deletion goes through a Yes confirmation, and afterwards the screen's comment list must be
    // one shorter; for example, 6 becomes 5.
    screen->Push_Comment_Delete(comment);
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    EXPECT_EQ(static_cast<int>(screen->commnets().size()), count - 1);
}

}  // namespace
}  // namespace detailtest
