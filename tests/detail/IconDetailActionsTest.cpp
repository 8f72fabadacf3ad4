#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "SampleUsers.h"
#include "ServiceWire.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "account/SettingViewController.h"
#include "community/IconLikeListViewController.h"
#include "core/ui/IconCommentCell.h"
#include "core/ui/PagingButton.h"
#include "core/ui/UVNavigationController.h"
#include "detail/IconCommentButtonCell.h"
#include "detail/IconCommentListViewController.h"
#include "detail/IconTopcell.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "posting/PostIconMainViewController.h"
#include "services/ServiceLog.h"
#include "support/RowIds.h"
#include "ui/ActionSheet.h"
#include "ui/NavigationController.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"

namespace detailtest {
namespace {

class IconDetailActions : public DetailScreenTest {
protected:
    // Same as the fixture's topRowOf but cast to IconTopcell, so the icon's like, report and share
    // buttons are reachable; null when row 0 is another cell type.
    std::shared_ptr<IconTopcell> topRow(AboutIconVIewController& screen) {
        screen.detailTable()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
        return std::dynamic_pointer_cast<IconTopcell>(screen.detailTable()->cellForRowAtIndexPath({0, 0}));
    }
    // The like count the service keeps in the items table's goods column, read straight from the
    // store to compare with what the screen shows.
    long long likes(int iconID) {
        return store->queryRow("SELECT goods FROM items WHERE id = ?", {iconID})["goods"].integerValue();
    }
    // The comment rows on screen, in order.
    std::vector<std::shared_ptr<IconCommentCell>> commentRows(AboutIconVIewController& screen) {
        std::vector<std::shared_ptr<IconCommentCell>> rows;
        auto& table = *screen.detailTable();
        // Comments sit one section further down when the related-wallpapers section is shown: an
        // icon with related wallpapers gives 3 + 1 = 4, one without gives 3.
        const int section = 3 + screen.isShowRelated();
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            // Each row is scrolled into view before it is asked for, so rows below the fold are
            // built too; rows that are not IconCommentCell, such as the button row, are skipped.
            table.scrollToRowAtIndexPath({section, row}, kit::TableViewScrollPosition::Middle, false);
            if (auto cell = std::dynamic_pointer_cast<IconCommentCell>(table.cellForRowAtIndexPath({section, row})))
                rows.push_back(cell);
        }
        return rows;
    }
};

TEST_F(IconDetailActions, ALikeAnswersAtOnceAndTheCountFollowsTheReply) {
    logIn(kAki);
    auto screen = open(kSecondIcon);
    const int before = screen->icon()->good_count();
    auto top = topRow(*screen);
    // Tapped without running the loop, so the next three checks see the screen before the service
    // answers: the button already selected and disabled, the count not yet changed.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(top->like_button_())));
    EXPECT_TRUE(top->like_button_()->isSelected());
    EXPECT_FALSE(top->like_button_()->isEnabled());
    EXPECT_EQ(screen->icon()->good_count(), before);
    // Once the reply is in, both the screen's icon and the store's goods column hold exactly one
    // more like than the starting count.
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->icon()->good_count(), before + 1);
    EXPECT_EQ(likes(kSecondIcon), before + 1);
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Detail);

    top = topRow(*screen);  // a fresh row: enabled, selected, showing the new count
    EXPECT_EQ(top->like_count_button()->currentTitle(), std::to_string(before + 1));
    ASSERT_TRUE(top->like_button_()->isSelected());
    // Tapping a selected like takes it back, bringing both counts down to the starting value.
    ASSERT_TRUE(tapAndSettle(top->like_button_()));
    EXPECT_EQ(screen->icon()->good_count(), before);
    EXPECT_EQ(likes(kSecondIcon), before);
    // None of these identifiers finds a cell in the reuse queue, so the rows on screen after the
    // reload were built anew rather than recycled.
    for (const char* identifier : {"TOP", "LastCell", "SecondCell", "TopCommentCell", ""})  // rows made anew
        EXPECT_FALSE(screen->detailTable()->dequeueReusableCellWithIdentifier(identifier)) << identifier;
}

TEST_F(IconDetailActions, ALikeThatCannotBeSentSaysSoAndLeavesTheRetryAlone) {
    logIn(kAki);
    auto screen = open(kSecondIcon);
    // Cut only after the screen has its detail, so the like request is the one that fails.
    serviceReachable(false);
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->like_button_()));
    EXPECT_EQ(alertTitle(), "Connection failed.");
    // The failed like does not replace the pending request, which stays Detail.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Detail);
    EXPECT_FALSE(topRow(*screen)->like_button_()->isSelected());  // the table was reloaded
}

TEST_F(IconDetailActions, TheCommentListOpensForReadingOrWritingBehindThePublicationCheck) {
    auto screen = open(kNewestIcon);
    // Section 4 holds the comments on an icon with related wallpapers; as a guest, selecting its
    // first row only brings up the login alert.
    ASSERT_TRUE(kit::driver::selectRow({4, 0}));  // "Browse all comments" as a guest
    EXPECT_EQ(alertMessage(), "Login please.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));

    logIn(kAki);
    screen = open(kNewestIcon);
    ASSERT_TRUE(kit::driver::selectRow({4, 0}));
    auto list = frontAs<IconCommentListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->iconID(), kNewestIcon);
    // Browsing opens the list with checkFrom false and contentsCheck 0.
    EXPECT_FALSE(list->checkFrom());
    EXPECT_EQ(list->contentsCheck(), 0);
    list->navigationController()->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // Row 6 of section 4 is the comment button row below the comments; it is scrolled into view so
    // the cell exists before being cast.
    screen->detailTable()->scrollToRowAtIndexPath({4, 6}, kit::TableViewScrollPosition::Bottom, false);
    auto row = std::dynamic_pointer_cast<IconCommentButtonCell>(screen->detailTable()->cellForRowAtIndexPath({4, 6}));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapAndSettle(row->comment_button()));
    ASSERT_TRUE(frontAs<IconCommentListViewController>());
    // Opening through the comment button sets checkFrom to true, unlike browsing.
    EXPECT_TRUE(frontAs<IconCommentListViewController>()->checkFrom());

    open(kExaminedIcon);
    ASSERT_TRUE(kit::driver::selectRow({3, 0}));  // no comments: the button row
    auto buttonRow = std::dynamic_pointer_cast<IconCommentButtonCell>(
        frontAs<AboutIconVIewController>()->detailTable()->cellForRowAtIndexPath({3, 0}));
    ASSERT_TRUE(tapAndSettle(buttonRow->comment_button()));
    // The publication check stops the list: an alert shows instead and the detail screen stays in
    // front.
    EXPECT_EQ(alertMessage(), "This icon is under examination.");
    EXPECT_TRUE(frontAs<AboutIconVIewController>());
}

TEST_F(IconDetailActions, AnOwnCommentIsDeletedAfterConfirmationAndReloadRepeatsAFailedDeletion) {
    // Clearing the icon's comments first leaves exactly the two added below, so their order and
    // authors are known.
    store->execute("DELETE FROM comments WHERE item_id = ?", {kThirdIcon});
    // kAki's comment is 120 seconds old and kDemo's 60, so kDemo's is listed first.
    addComment(kThirdIcon, kAki, "Mine", 120);
    addComment(kThirdIcon, kDemo, "Not mine", 60);
    logIn(kAki);
    auto screen = open(kThirdIcon);
    auto rows = commentRows(*screen);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->delete_button()->isHidden());  // the newest first: demo's
    ASSERT_FALSE(rows[1]->delete_button()->isHidden());
    // 120 seconds before the clock is rendered as two minutes.
    EXPECT_EQ(rows[1]->comment_date()->text(), "2minutes ago");

    ASSERT_TRUE(tapAndSettle(rows[1]->delete_button()));
    EXPECT_EQ(alertMessage(), "Are you sure to delete this?");
    // Cut only after the confirmation alert appears, so it is the deletion itself that fails.
    serviceReachable(false);
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // The failed deletion stays recorded as the pending request, which the Reload button then
    // sends again.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::CommentDeletion);
    serviceReachable(true);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    // After the repeated deletion only kDemo's comment remains in the screen's list.
    EXPECT_EQ(screen->commnets().size(), 1u);
    EXPECT_EQ(screen->commnets()[0]->description(), "Not mine");
}

TEST_F(IconDetailActions, ACommentIsShownAndDeletedOnlyByItsRecordIdAndOncePerId) {
    logIn(kAki);
    auto screen = open(kThirdIcon);
    loopback::TestServer standIn;
    const std::string comments = rowids::entries(
        "id", R"("user_id":)" + std::to_string(kAki) + R"(,"user_name":"aki","description":"Mine","date":"2026/12/16 10:00")");
    // The detail reply claims a count of 15 but holds only the rowids entries, each written as
    // kAki's so both carry a delete button.
    standIn.on("POST", screen->kind().detail.path, [&](const loopback::RecordedRequest&) {
        return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{"id":)" + std::to_string(kThirdIcon) +
                                        R"(,"user_id":)" + std::to_string(kDemo) +
                                        R"(,"comments":{"count":15,"comments":)" + comments + "}}}"};
    });
    std::vector<std::string> deleted;
    standIn.on("POST", screen->kind().deleteComment.path, [&](const loopback::RecordedRequest& request) {
        // Decodes the posted body with the request key and keeps target_comment_id; a body that
        // cannot be read is recorded as unreadable, which fails the final comparison.
        const auto wire = service::readRequest(request.body, AppSettings::shared().requestKey());
        deleted.push_back(wire ? wire->params["target_comment_id"].stringValue() : "unreadable");
        return loopback::Reply{200, R"({"status":1,"token_status":1,"result":{}})"};
    });
    AppSettings::shared().set("api_base_url", standIn.baseURL());
    screen->getDataFromServer(screen->itemID());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    ASSERT_EQ(screen->commnets().size(), 2u);
    EXPECT_EQ(screen->commnets()[0]->comment_id(), rowids::kFirstId);
    EXPECT_EQ(screen->commnets()[1]->comment_id(), rowids::kSecondId);
    auto rows = commentRows(*screen);
    ASSERT_EQ(rows.size(), 2u);
    // Each delete button carries its comment's record id as its tag, which is the id the deletion
    // request sends.
    EXPECT_EQ(rows[0]->delete_button()->tag(), rowids::kFirstId);
    EXPECT_EQ(rows[1]->delete_button()->tag(), rowids::kSecondId);
    ASSERT_TRUE(tapAndSettle(rows[0]->delete_button()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Exactly one deletion was sent, for the first id.
    EXPECT_EQ(deleted, std::vector<std::string>{std::to_string(rowids::kFirstId)});
}

TEST_F(IconDetailActions, AReportNeedsAReasonAndKeepsItUntilSent) {
    logIn(kAki);
    auto screen = open(kThirdIcon);
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->report_button()));
    // The report button lays a dimming view and the rules view over the screen, found here by
    // their tags.
    ASSERT_TRUE(screen->view()->viewWithTag(DetailViewController::kReportDimTag));
    ASSERT_TRUE(screen->view()->viewWithTag(DetailViewController::kReportRulesTag));
    // Called directly as the agree link would be; it removes the rules view and brings up the
    // reason alert.
    screen->Push_AlertWebviewOKButton(*screen);  // the rules page's agree link
    EXPECT_FALSE(screen->view()->viewWithTag(DetailViewController::kReportRulesTag));
    EXPECT_EQ(alertTitle(), "The reason why you report");

    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    // Sending with no text is refused with an alert, and no report row is written.
    EXPECT_EQ(alertMessage(), "Please enter the report.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    EXPECT_EQ(store->queryRow("SELECT COUNT(*) AS n FROM reports")["n"].integerValue(), 0);

    // The reason alert is brought up again through showWithTitle before the reason is typed.
    screen->showWithTitle("The reason why you report", "");
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(screen->reportTextField()), "Not my picture"));
    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Report);
    EXPECT_EQ(alertMessage(), "Contents were sent.");
    // The field is emptied once the report has been sent.
    EXPECT_EQ(screen->reportTextField()->text(), "");
    const kit::Dict report = store->queryRow("SELECT item_id, user_id, text FROM reports");
    EXPECT_EQ(report["item_id"].intValue(), kThirdIcon);
    EXPECT_EQ(report["user_id"].intValue(), kAki);
    EXPECT_EQ(report["text"].stringValue(), "Not my picture");
}

TEST_F(IconDetailActions, TheOwnerEditsOrDeletesAndTheEditButtonFollowsTheShownIcon) {
    logIn(kDemo);
    // A paging array of icons 1 and 2 at index 0, so the paging buttons move between an icon kDemo
    // owns and one they do not.
    auto screen = open(kNewestIcon, kit::Array{"1", "2"}, 0);
    auto edit = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isEnabled());

    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Edit")));
    ASSERT_TRUE(kit::driver::pressAlertButton("Edit the icon"));
    auto form = frontAs<PostIconMainViewController>();
    ASSERT_TRUE(form);
    // The form opens with check_New_Post 0 and the very icon object the screen shows.
    EXPECT_EQ(form->check_New_Post(), 0);
    EXPECT_EQ(form->icon(), screen->icon());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(tapAndSettle(screen->PagingButtons()[1]));  // aki's icon: no Edit button
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem());
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(tapAndSettle(screen->PagingButtons()[0]));
    // Paging back to kDemo's own icon brings the Edit button back.
    ASSERT_TRUE(screen->navigationItem().rightBarButtonItem());

    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Edit")));
    ASSERT_TRUE(kit::driver::pressAlertButton("Delete the icon"));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(kit::driver::wait(1));
    // After confirming, the success alert shows, the detail screen leaves the front and the icon's
    // row is gone from items.
    EXPECT_EQ(alertMessage(), "The icon was successfully deleted.");
    EXPECT_FALSE(frontAs<AboutIconVIewController>());
    EXPECT_TRUE(store->queryRow("SELECT id FROM items WHERE id = ?", {kNewestIcon}).empty());
}

TEST_F(IconDetailActions, TheLikesListOpensForThisIcon) {
    logIn(kAki);
    auto screen = open(kSecondIcon);
    // The like count button opens the likes list for this icon, with type like and contentsMode 0.
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->like_count_button()));
    auto list = frontAs<IconLikeListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type(), "like");
    EXPECT_EQ(list->ID(), kSecondIcon);
    EXPECT_EQ(list->contentsMode(), 0);
}

}  // namespace
}  // namespace detailtest
