/*
 * Drives the stamp detail screen through the shared detail-screen fixture. Each test opens a
 * sample stamp with openStamp, then reads the table's sections, row heights and cells, taps
 * controls through the driver, and checks the alerts, the screens pushed in front and the rows the
 * store holds afterwards. The StampDetail fixture adds three helpers: one scrolls a row into view
 * before taking its cell, one reads the title from the navigation title view or the plain title,
 * and one reads a single column named n from a one-row query. Social sessions that a test switches
 * on are switched off again in TearDown, before the fixture's own teardown runs.
 */
#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "StampSampleData.h"
#include "core/ui/PagingButton.h"
#include "core/ui/STButton.h"
#include "core/ui/IconCategoryCell.h"
#include "core/ui/IconCommentCell.h"
#include "detail/IconCommentListViewController.h"
#include "detail/RelatedSTListCell.h"
#include "detail/StampTopCell.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "posting/PostStampMainViewController.h"
#include "services/ServiceLog.h"
#include "core/Localized.h"
#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "support/SocialSessions.h"

namespace detailtest {
namespace {

// Sample stamps by age (see the service's sample details).
constexpr int kNewestStamp = 55;    // demo's: 8 comments, 6 related stamps (57 to 62)
constexpr int kSecondStamp = 56;    // aki's: 5 comments
constexpr int kThirdStamp = 57;     // no comments nor related stamps, four tags
constexpr int kExaminedStamp = 59;  // under examination

class StampDetail : public DetailScreenTest {
protected:
    // Resets both social sessions so that a test which marks them valid does not leave later tests
    // linked; the base teardown runs last.
    void TearDown() override {
        support::setFacebookSessionValid(false);
        support::setTencentWeiboSessionValid(false);
        DetailScreenTest::TearDown();
    }
    template <class Cell>
    std::shared_ptr<Cell> row(AboutStampViewController& screen, kit::IndexPath path) {
        screen.detailTable()->scrollToRowAtIndexPath(path, kit::TableViewScrollPosition::Middle, false);
        return std::dynamic_pointer_cast<Cell>(screen.detailTable()->cellForRowAtIndexPath(path));
    }
    std::shared_ptr<StampTopCell> topRow(AboutStampViewController& screen) { return row<StampTopCell>(screen, {0, 0}); }
    // Uses the text of a label set as the navigation title view, and falls back to the
    // controller's own title when the title view is not a label.
    static std::string titleOf(AboutStampViewController& screen) {
        auto label = std::dynamic_pointer_cast<kit::Label>(screen.navigationItem().titleView());
        return label ? label->text() : screen.title();
    }
    // Binds the one id parameter and reads the column aliased n, so every query passed here must
    // name its result n, as each caller's SELECT ... AS n does.
    long long count(const std::string& sql, kit::Value id) { return store->queryRow(sql, {std::move(id)})["n"].integerValue(); }
};

TEST_F(StampDetail, ItsTableHasTheRelatedStampsBeforeTheCommentsOnlyWhenThereAreSome) {
    const struct {
        int stamp;
        int sections;
        int commentRows;
        int shownTags;  // checked when positive
    } cases[] = {{kNewestStamp, 6, 7, -1}, {kSecondStamp, 5, 6, -1}, {kThirdStamp, 5, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        auto screen = openStamp(c.stamp);
        ASSERT_TRUE(screen->stamp());
        auto& table = *screen->detailTable();
        EXPECT_EQ(titleOf(*screen), "Stamp Details");
        ASSERT_EQ(table.numberOfSections(), c.sections);
        // The comments section is always second to last. With 6 sections it is section 4, after
        // the related stamps at 3; with 5 sections it is section 3. The category row follows at
        // comments + 1.
        const int comments = c.sections - 2;
        EXPECT_EQ(table.numberOfRowsInSection(comments), c.commentRows);
        EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 245);
        EXPECT_EQ(table.rectForRowAtIndexPath({comments + 1, 0}).height(), 73);
        if (c.sections == 6) {
            EXPECT_EQ(screen->table_items()[3], "Related Stamp");
            EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 100);
        }
        // A comments section holding only its one row, as for the stamp without comments, has no
        // header (height 0); any other comments section gets a 40-high header.
        EXPECT_EQ(static_cast<kit::TableViewDelegate&>(*screen).tableViewHeightForHeaderInSection(table, comments),
                  c.commentRows == 1 ? 0 : 40);
        // Only the third stamp checks its tags: it has four tags, but three tag buttons are
        // visible.
        if (c.shownTags > 0) {
            auto category = row<IconCategoryCell>(*screen, {comments + 1, 0});
            ASSERT_TRUE(category);
            int shown = 0;
            for (const auto& button : category->tag_label_buttons()) shown += button->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, c.shownTags);
        }
    }
}

TEST_F(StampDetail, RelatedStampsShowTheFirstFourAndOpenAPageThatPagesOverThemAll) {
    auto screen = openStamp(kNewestStamp);
    auto related = row<RelatedSTListCell>(*screen, {3, 0});
    ASSERT_TRUE(related);
    // Slots start at x = 5 and sit 78 apart, each 80 wide, so neighbours overlap by 2. Each
    // button's tag equals its slot index.
    for (int i = 0; i < 4; ++i) {
        auto slot = related->slot(i);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->frame(), kit::Rect(5 + 78 * i, 10, 80, 85));
        EXPECT_FALSE(slot->isHidden());
        EXPECT_EQ(slot->stampButton()->tag(), i);
    }
    ASSERT_TRUE(tapAndSettle(related->slot(2)->stampButton()));
    auto opened = frontAs<AboutStampViewController>();
    ASSERT_TRUE(opened);
    // Related stamps run from 57 to 62, so slot index 2 opens 57 + 2 = 59, and the title counts it
    // as 3 of the 6.
    EXPECT_EQ(opened->stampID(), kThirdStamp + 2);
    EXPECT_EQ(titleOf(*opened), "Stamp Details\n(3/6)");
    EXPECT_EQ(opened->detailTable()->numberOfSections(), 5);
    bool tagged = false;
    // Only one call with this screen-event name is needed anywhere in the analytics log.
    for (const auto& call : kit::ServiceLog::calls("Analytics")) tagged |= call.name == "スタンプ詳細";
    EXPECT_TRUE(tagged);
}

TEST_F(StampDetail, PagingCountsSixtyPerListPageWithTheButtonsBelowTheMiddle) {
    kit::Array ids;
    // Sixty ids make one list page. The first two are the second and newest stamps; the rest are
    // filler ids from 302 to 359.
    for (int i = 0; i < 60; ++i) ids.push_back(std::to_string(i == 0 ? kSecondStamp : i == 1 ? kNewestStamp : 300 + i));
    // Opening an icon detail over the same list gives the reference height of its second paging
    // button; the stamp screen's button sits 20 lower.
    const double iconButtonsAt = open(1, ids)->PagingButtons()[1]->center().y;
    auto screen = openStamp(kSecondStamp, ids, 0, 2);
    // With sixty per list page, the 121 is 2 × 60 + 0 + 1 for the last two arguments, and 180 is
    // three such pages.
    EXPECT_EQ(titleOf(*screen), "Stamp Details\n(121/180)");
    const auto& buttons = screen->PagingButtons();
    EXPECT_EQ(buttons[1]->center().y, iconButtonsAt + 20);
    ASSERT_TRUE(kit::driver::wait(1));
    // At the first id of the list the first paging button stays hidden after the fade-in. The
    // second button moves to the next id, the newest stamp, whose related stamps give it 6
    // sections and the position 122.
    EXPECT_TRUE(buttons[0]->isHidden());
    ASSERT_TRUE(tapAndSettle(buttons[1]));
    EXPECT_EQ(screen->stampID(), kNewestStamp);
    EXPECT_EQ(screen->detailTable()->numberOfSections(), 6);
    EXPECT_EQ(titleOf(*screen), "Stamp Details\n(122/180)");
}

TEST_F(StampDetail, AnUnknownStampShowsTheErrorAlertAndTheNotOpenOnesSayWhy) {
    openStamp(999);
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "St not found.");
    ASSERT_TRUE(kit::driver::pressAlertButton("OK"));

    logIn(kAki);
    const struct {
        int stamp;
        const char* text;
    } cases[] = {{static_cast<int>(count("SELECT id AS n FROM items WHERE name = ?", service::kPrivateStampName)),
                  "This is a Private Stamp."},
                 {kExaminedStamp, "This stamp is under examination."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto screen = openStamp(c.stamp);
        auto top = topRow(*screen);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->not_open_label()->text(), c.text);
        // A stamp that is not open disables sharing and the like count. Its comment button answers
        // with an alert that repeats the label's text.
        EXPECT_FALSE(top->share_button()->isEnabled());
        EXPECT_FALSE(top->like_count_button()->isEnabled());
        ASSERT_TRUE(tapAndSettle(top->comment_button()));
        EXPECT_EQ(alertMessage(), c.text);
        ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    }
}

TEST_F(StampDetail, TheUseButtonShowsAGuestsAllowanceOnlyOnceTheDataIsSet) {
    auto screen = openStamp(kSecondStamp);
    auto top = topRow(*screen);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->stamp_name()->text(), "Midnight Thanks");
    // A guest, with nobody logged in yet, sees the remaining allowance (3) on the Use button, and
    // liking and reporting stay disabled. A logged-in user sees a plain, enabled Use.
    EXPECT_EQ(top->ok_button()->currentTitle(), "Use\nRemaining 3 times");
    EXPECT_FALSE(top->like_button_()->isEnabled());
    EXPECT_FALSE(top->report_button()->isEnabled());

    logIn(kAki);
    screen = openStamp(kSecondStamp);
    top = topRow(*screen);
    EXPECT_EQ(top->ok_button()->currentTitle(), "Use");
    EXPECT_TRUE(top->ok_button()->isEnabled());
    EXPECT_TRUE(top->like_button_()->isEnabled());
}

TEST_F(StampDetail, LikesTheCommentListAndTheOwnersEditAndDelete) {
    logIn(kAki);
    auto screen = openStamp(kSecondStamp);
    // The like is checked both on the screen's stamp model and in the store, so each must rise by
    // exactly one.
    const int likes = screen->stamp()->good_count();
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->like_button_()));
    EXPECT_EQ(screen->stamp()->good_count(), likes + 1);
    EXPECT_EQ(count("SELECT goods AS n FROM items WHERE id = ?", kSecondStamp), likes + 1);

    ASSERT_TRUE(tapAndSettle(topRow(*screen)->comment_button()));
    auto list = frontAs<IconCommentListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->contentsCheck(), 2);
    EXPECT_EQ(list->stampID(), kSecondStamp);
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // The owner's bar button opens a sheet. Choosing edit pushes the stamp form in edit mode
    // (check_New_Post 0), holding the same stamp the screen holds.
    auto edit = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(edit);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(edit)));
    ASSERT_TRUE(kit::driver::pressAlertButton("Edit the Stamp"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto form = frontAs<PostStampMainViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->check_New_Post(), 0);
    EXPECT_EQ(form->stamp(), screen->stamp());
    EXPECT_EQ(form->title(), "Edit the Stamp");
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(screen->navigationItem().rightBarButtonItem())));
    ASSERT_TRUE(kit::driver::pressAlertButton("Delete the Stamp"));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // After the deletion the screen is no longer in front, and the stamp's row is gone from the
    // store.
    EXPECT_EQ(alertMessage(), "The Stamp  was successfully deleted.");
    EXPECT_NE(front(), screen);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM items WHERE id = ?", kSecondStamp), 0);
}

TEST_F(StampDetail, DeletingAnOwnCommentUsesTheStampModeAndFetchesTheDetailAgain) {
    logIn(kAki);
    auto screen = openStamp(kSecondStamp);
    ASSERT_EQ(screen->commentsSection().comment_count, 5);
    std::shared_ptr<kit::Button> remove;
    // Scans the five comment rows of section 3 (this stamp has no related stamps) and stops at the
    // first one whose delete button is visible.
    for (int r = 0; r < 5 && !remove; ++r)
        if (auto cell = row<IconCommentCell>(*screen, {3, r}); cell && !cell->delete_button()->isHidden())
            remove = cell->delete_button();
    ASSERT_TRUE(remove);
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(remove)));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    EXPECT_EQ(screen->commentsSection().comment_count, 4);
    // The count dropping from 5 to 4 goes with the screen's last request being the detail fetch.
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Detail);
}

TEST_F(StampDetail, TheReportIsSentEvenWithoutAReason) {
    logIn(kAki);
    auto screen = openStamp(kThirdStamp);
    ASSERT_TRUE(tapAndSettle(topRow(*screen)->report_button()));
    screen->Push_AlertWebviewOKButton(*screen);  // the rules page's agree link
    // The alert shown after agreeing must carry tag 6 before Send is pressed with nothing typed.
    // Afterwards the store holds exactly one report with empty text, and the screen's last request
    // is the report.
    ASSERT_EQ(kit::AlertView::shownAlerts().back()->tag(), 6);
    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertMessage(), "Contents were sent.");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM reports WHERE item_id = ? AND text = ''", kThirdStamp), 1);
    EXPECT_EQ(screen->nowSendAPI(), DetailViewController::Request::Report);
}

TEST_F(StampDetail, SharingOffersThreeNetworksAndTagsTheWeiboShare) {
    logIn(kAki);
    auto screen = openStamp(kThirdStamp);
    const std::string preview = "https://www.tavelin.app/st/preview/" + std::to_string(kThirdStamp);
    auto share = [&](const char* network) {
        ASSERT_TRUE(tapAndSettle(topRow(*screen)->share_button()));
        ASSERT_EQ(kit::ActionSheet::shownSheets().back()->numberOfButtons(), 4);  // no LINE
        ASSERT_TRUE(kit::driver::pressAlertButton(network));
        ASSERT_TRUE(kit::driver::runUntilIdle());
    };
    share("Facebook");  // unlinked: alert 7, still the event
    EXPECT_EQ(kit::AlertView::shownAlerts().back()->tag(), 7);
    ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
    // With both sessions valid, the first network shows its feed dialog with the localized message
    // and the stamp's preview link. The second network then gets a post made of a fixed line, the
    // preview link and a tag.
    support::setFacebookSessionValid(true);
    support::setTencentWeiboSessionValid(true);
    share("Facebook");
    const auto feed = shownFeedDialog();
    EXPECT_EQ(feed["name"].stringValue(), localized("I found a cute Stamp."));
    EXPECT_EQ(feed["link"].stringValue(), preview);
    ASSERT_TRUE(closeFeedDialog());
    share("Tencent Weibo");
    EXPECT_EQ(kit::ServiceLog::calls("TencentWeibo").at(0).name, "Recommend this Stamp\n" + preview + "\n#Tavelin");
    // Collects each share event together with its chosen-item attribute. The unlinked first
    // attempt is logged too, so the first network appears twice, and the second network's share is
    // logged under another event name.
    std::vector<std::string> events;
    for (const auto& call : kit::ServiceLog::calls("Analytics"))
        if (call.name.rfind("shareボタン_", 0) == 0)
            events.push_back(call.name + " " + call.attributes["選択項目"].stringValue());
    EXPECT_EQ(events, (std::vector<std::string>{"shareボタン_スタンプ詳細P Facebook", "shareボタン_スタンプ詳細P Facebook",
                                                "shareボタン_アイコン詳細P Tencent"}));
}

}  // namespace
}  // namespace detailtest
