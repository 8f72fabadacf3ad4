/*
 * Drives the comment list screen end to end through the UI driver. It covers the input box with
 * its UTF-16 counter, posting and replying, deleting, opening commenters' pages, the
 * pasteboard-driven translation page, paging with pull to refresh, re-sending failed requests and
 * region-specific banners. Each test opens the list with the fixture's openList. Some back it with
 * a recorder whose posted parameters are read through sent(); others use fixture comments added
 * with addListComment and logIn. The helpers below tap a button and wait for idle, scroll a row
 * into view before taking its cell, and fetch whatever the root view controller presents.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CommentListFixture.h"
#include "ServiceWire.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/AppSettings.h"
#include "core/ui/ActivityView.h"
#include "core/ui/IconButton.h"
#include "detail/CommentPageIconButtonView.h"
#include "detail/CommentRowCell.h"
#include "detail/CommentTranslateViewController.h"
#include "driver/Scrolling.h"
#include "driver/Typing.h"
#include "driver/WebPages.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "services/AMoAdView.h"
#include "services/AdMobBannerView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Pasteboard.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace detailtest {
namespace {

using Sent = IconCommentListViewController::Request;

bool tapped(const std::shared_ptr<kit::Button>& button) {
    // The idle wait runs even when the tap failed, so pending work cannot spill into the next
    // step; the result is true only if both succeeded.
    const bool done = static_cast<bool>(kit::driver::tap(kit::driver::Element(button)));
    return static_cast<bool>(kit::driver::runUntilIdle()) && done;
}

std::shared_ptr<CommentRowCell> rowAt(IconCommentListViewController& list, int row) {
    auto table = list.CommentListTable();
    // Scrolls the row to the top without animation first, so that its cell exists before it is
    // asked for. The cast yields null for a cell that is not a CommentRowCell.
    table->scrollToRowAtIndexPath({0, row}, kit::TableViewScrollPosition::Top, false);
    return std::dynamic_pointer_cast<CommentRowCell>(table->cellForRowAtIndexPath({0, row}));
}

std::shared_ptr<kit::ViewController> presented(const std::shared_ptr<AppDelegate>& app) {
    // Null when nothing is presented; tests use this to confirm that a modal was closed.
    return app->window()->rootViewController()->presentedViewController();
}

using CommentListActions = CommentListTest;

TEST_F(CommentListActions, TheInputBoxCountsUTF16UnitsAndRefusesWhatPassesOneHundred) {
    useRecorder();
    auto list = openList(0, 1, true);
    auto box = list->commentView();
    auto field = list->commentTextField();
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_TRUE(field->isFirstResponder());
    // A fresh box counts down from 100 remaining units.
    EXPECT_EQ(list->countLabel()->text(), "100");

    // Counted as two UTF-16 units, so it fits only when at least two units remain: 98 characters
    // plus it makes 100 and is accepted, while 99 plus it would make 101 and is refused.
    const std::string emoji = "\xF0\x9F\x98\x80";  // two units
    const struct {
        const char* name;
        std::string start;
        std::string typed;
        bool paste;
        std::string text;  // after the change
        const char* count;
    } cases[] = {
        {"a first word", "", "Hi", false, "Hi", "98"},
        {"one past 100, typed", std::string(100, 'a'), "b", false, std::string(100, 'a'), "0"},
        {"a paste to 101 is refused whole", "", std::string(101, 'a'), true, "", "0"},
        {"a paste to exactly 100", std::string(60, 'a'), std::string(40, 'b'), true,
         std::string(60, 'a') + std::string(40, 'b'), "0"},
        {"a two-unit character past 99", std::string(99, 'a'), emoji, false, std::string(99, 'a'), "0"},
        {"a two-unit character to 100", std::string(98, 'a'), emoji, false, std::string(98, 'a') + emoji, "0"},
    };
    // Each case resets the text and focus, so the cases do not depend on one another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.start);
        ASSERT_TRUE(field->becomeFirstResponder());
        if (c.paste)
            field->paste(c.typed);
        else
            ASSERT_TRUE(kit::driver::type(c.typed));
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(list->countLabel()->text(), c.count);
    }
    // Deleting one of 100 leaves 1; the return key closes the keyboard and adds nothing.
    field->setText(std::string(100, 'a'));
    // Selecting the last of 100 characters and pasting an empty string deletes it; 99 units remain
    // and the counter shows 100 - 99 = 1.
    field->setSelectedRange({99, 1});
    ASSERT_TRUE(field->becomeFirstResponder());
    field->paste("");
    EXPECT_EQ(list->countLabel()->text(), "1");
    ASSERT_TRUE(kit::driver::pressReturn());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), std::string(99, 'a'));

    // Cancel fades the box out over 0.5 s.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));
    // Right after the tap the box is still visible; it is hidden only once the 0.5 s wait has
    // passed.
    EXPECT_FALSE(box->isHidden());
    ASSERT_TRUE(kit::driver::wait(0.5));
    EXPECT_TRUE(box->isHidden());
}

TEST_F(CommentListActions, SendPostsTheTextAndAReplyIdOnlyInReplyMode) {
    // The recorder's list answer holds a single comment, id 77 by Aki, which the reply below
    // targets.
    useRecorder({kit::Dict{{"id", 77}, {"user_id", kAki}, {"user_name", "Aki"}, {"description", "Hello"}}});
    auto list = openList(1, 12);
    // An empty box only closes the keyboard.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(sent("/comment/make").empty());
    EXPECT_FALSE(list->commentTextField()->isFirstResponder());

    ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "Nice"));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // The reply button on row 0 switches the box to reply mode, shown as "To:Aki".
    auto cell = std::dynamic_pointer_cast<CommentPageCell>(rowAt(*list, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapped(cell->res_btn()));
    EXPECT_EQ(list->commentToUserNameLabel()->text(), "To:Aki");
    EXPECT_FALSE(list->commentToLabel()->isHidden());
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "Thanks"));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::driver::runUntilIdle());

    const auto posts = sent("/comment/make");
    ASSERT_EQ(posts.size(), 2u);
    // A plain post carries the text, target_wp_id "12" as a string and mode "wp" (the list was
    // opened with kind 1). The reply adds comment_id "77".
    EXPECT_EQ(posts[0], (kit::Dict{{"comment", "Nice"}, {"target_wp_id", "12"}, {"mode", "wp"}}));
    EXPECT_EQ(posts[1], (kit::Dict{{"comment", "Thanks"}, {"target_wp_id", "12"}, {"mode", "wp"}, {"comment_id", "77"}}));
    EXPECT_EQ(list->nowSendAPI(), Sent::List);  // the list restarted after the post
    // The restarted list asks for page 0 again.
    EXPECT_EQ(sent("/comment/lists").back()["page"].stringValue(), "0");
}

TEST_F(CommentListActions, ASuccessfulPostRestartsTheListAndMarksTheKindForReload) {
    for (const auto& [kind, key] : std::vector<std::pair<int, const char*>>{
             {0, "isNeedIconReload"}, {1, "isNeedWPReload"}, {2, "isNeedSTReload"}, {9, "isNeedSTReload"}}) {
        SCOPED_TRACE(kind);
        useRecorder();
        auto list = openList(kind, 5);
        ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
        ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "x"));
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_TRUE(kit::UserDefaults::standard().boolForKey(key));
        // Removed so that the next case's check sees only its own write.
        kit::UserDefaults::standard().removeObjectForKey(key);
        // After a successful post the box is emptied and the counter shows 100 again.
        EXPECT_EQ(list->commentTextField()->text(), "");
        EXPECT_EQ(list->countLabel()->text(), "100");
    }
}

TEST_F(CommentListActions, AGuestsPostShowsTheServicesAnswerAndAPostIsStoredAsTyped) {
    // Nobody is logged in yet, so the service refuses the post; the error panel shows "Login
    // please." and the list stays empty.
    auto list = openList(0, kThirdIcon);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "Hi"));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    EXPECT_TRUE(kit::driver::find(kit::driver::byText("Login please.")));
    EXPECT_TRUE(list->listofComments().empty());
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
    ASSERT_TRUE(kit::driver::wait(1));

    logIn(kAki);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    // The text typed as a guest is still in the box, so Send alone posts "Hi".
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));  // the text stayed
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_EQ(list->listofComments().size(), 1u);
    EXPECT_EQ(list->listofComments()[0]->description().value_or(""), "Hi");
    // The stored comment is the user's own, so its row uses MyCommentCell.
    EXPECT_TRUE(std::dynamic_pointer_cast<MyCommentCell>(rowAt(*list, 0)));
}

TEST_F(CommentListActions, DeletingAnOwnCommentConfirmsThenRestartsTheList) {
    logIn(kDemo);
    const long long mine = addListComment(kThirdIcon, kDemo, "Mine", 100);
    addListComment(kThirdIcon, kAki, "Aki's", 200);
    auto list = openList(0, kThirdIcon);
    // Row 0 is expected to be the logged-in user's own comment, the only kind of row with a trash
    // button.
    auto own = std::dynamic_pointer_cast<MyCommentCell>(rowAt(*list, 0));
    ASSERT_TRUE(own);
    ASSERT_TRUE(tapped(own->trash_btn()));
    auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->tag(), IconCommentListViewController::kDeleteAlertTag);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "No");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "Yes");
    // Answering No sends nothing, so both comments remain.
    ASSERT_TRUE(kit::driver::pressAlertButton("No"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(list->listofComments().size(), 2u);

    ASSERT_TRUE(tapped(own->trash_btn()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Yes deletes: a success alert appears, delete_comment_id holds the id, and the restarted list
    // keeps only Aki's comment.
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    EXPECT_EQ(list->delete_comment_id(), mine);
    ASSERT_EQ(list->listofComments().size(), 1u);
    EXPECT_EQ(list->listofComments()[0]->description().value_or(""), "Aki's");
}

TEST_F(CommentListActions, PicturesAndNamesOpenTheCommentersPages) {
    logIn(kDemo);
    const long long mine = addListComment(kThirdIcon, kDemo, "Mine", 300);
    // Aki's comment replies to the demo user's, which gives row 0 a To: name that points back to
    // demo.
    addListComment(kThirdIcon, kAki, "To demo", 100, mine);
    auto list = openList(0, kThirdIcon);
    auto navigation = list->navigationController();

    const struct {
        const char* name;
        int row;
        std::function<std::shared_ptr<kit::Button>(CommentRowCell&)> button;
        bool ownPage;
        int user;
    } cases[] = {
        {"own picture", 1, [](CommentRowCell& c) { return std::static_pointer_cast<kit::Button>(c.iconButtonView()->iconImage()); }, true, 0},
        {"another's name", 0, [](CommentRowCell& c) { return dynamic_cast<CommentPageCell&>(c).name_label(); }, false, kAki},
        {"another's picture", 0, [](CommentRowCell& c) { return std::static_pointer_cast<kit::Button>(c.iconButtonView()->iconImage()); }, false, kAki},
        {"the To: name of a reply to the user", 0, [](CommentRowCell& c) { return c.rep_name(); }, false, kDemo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = rowAt(*list, c.row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapped(c.button(*cell)));
        if (c.ownPage) {
            EXPECT_TRUE(frontAs<MyPageTopViewController>());
        } else {
            auto page = frontAs<UserPageTopViewController>();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->userID(), c.user);
        }
        // Popped without animation so the next case starts again from the list.
        navigation->popViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

TEST_F(CommentListActions, AnyPasteboardChangeShowsTheAlertAndTheTranslationPage) {
    addListComment(kThirdIcon, kAki, "Bonjour", 100);
    auto list = openList(0, kThirdIcon);
    // Checks one round: a full-screen, cover-vertical modal with the translation page on top, the
    // copy alert when expected, cutText emptied, and Close dismissing the modal.
    const auto expectTranslationPage = [&](bool alert) {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented(app));
        ASSERT_TRUE(navigation);
        EXPECT_TRUE(std::dynamic_pointer_cast<CommentTranslateViewController>(navigation->topViewController()));
        EXPECT_EQ(navigation->modalPresentationStyle(), kit::ModalPresentationStyle::FullScreen);
        EXPECT_EQ(navigation->modalTransitionStyle(), kit::ModalTransitionStyle::CoverVertical);
        EXPECT_EQ(alertTitle(), alert ? "The comment was copied." : "");
        if (alert) {
            EXPECT_EQ(alertMessage(), "After a long press in the input form, select 'paste' to paste the copied content.");
            ASSERT_TRUE(kit::driver::pressAlertButton("OK"));
        }
        EXPECT_EQ(list->cutText(), "");
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Close")));
        ASSERT_TRUE(kit::driver::wait(1));
        EXPECT_FALSE(presented(app));
    };

    auto cell = std::dynamic_pointer_cast<CommentPageCell>(rowAt(*list, 0));
    ASSERT_TRUE(cell);
    // The translate button copies the comment text to the pasteboard as UTF-8 plain text.
    ASSERT_TRUE(tapped(cell->translate_btn()));
    EXPECT_EQ(kit::Pasteboard::general()->valueForPasteboardType(kit::kPasteboardTypeUTF8PlainText).stringValue(),
              "Bonjour");
    expectTranslationPage(true);
    EXPECT_EQ(kit::Pasteboard::general()->string(), "Bonjour");  // closing leaves it

    // A pasteboard change made from elsewhere also opens the page together with the alert.
    kit::Pasteboard::general()->setString("Copied in another application");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    expectTranslationPage(true);

    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    // The box's translate button with empty text opens the page without the alert.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kTranslateButtonTag)));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    expectTranslationPage(false);

    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "Typed"));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kTranslateButtonTag)));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // With typed text, the translate button copies that text, and the alert follows.
    EXPECT_EQ(kit::Pasteboard::general()->string(), "Typed");
    expectTranslationPage(true);

    // Away from the list, a change is not its business.
    list->navigationController()->popViewController(false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    kit::Pasteboard::general()->setString("Later");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_FALSE(presented(app));
    EXPECT_EQ(alertTitle(), "");
}

TEST_F(CommentListActions, TheTranslationPageFollowsItsHistoryAndReloads) {
    // The address the translation page's web view is expected to open first.
    AppSettings::shared().set("translate_url", "http://translate.test/m/translate");
    auto list = openList(0, kThirdIcon);
    list->presentViewController(kit::NavigationController::create(CommentTranslateViewController::create()), false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented(app));
    ASSERT_TRUE(navigation);
    auto page = std::dynamic_pointer_cast<CommentTranslateViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    auto web = page->webView();
    EXPECT_EQ(web->request().url.absoluteString(), "http://translate.test/m/translate");
    EXPECT_FALSE(page->goBackButton()->isEnabled());
    EXPECT_FALSE(page->goForwardButton()->isEnabled());
    EXPECT_FALSE(page->activityView()->isHidden());
    EXPECT_EQ(navigation->topViewController()->navigationItem().rightBarButtonItem()->title(), "Close");

    // Finishing the first load hides the overlay; there is no history yet, so Back stays disabled.
    web->finishLoad();
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_TRUE(page->activityView()->isHidden());
    EXPECT_FALSE(page->goBackButton()->isEnabled());
    // A followed link adds one history entry, which enables Back and leaves Forward disabled.
    ASSERT_TRUE(web->clickLink(*kit::URL::parse("http://translate.test/m/translate?q=hi")));
    web->finishLoad();
    EXPECT_TRUE(page->goBackButton()->isEnabled());
    EXPECT_FALSE(page->goForwardButton()->isEnabled());

    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(page->goBackButton())));
    // Going back shows the network indicator and disables Back while the load runs; once it
    // finishes, Forward becomes enabled.
    EXPECT_TRUE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(page->goBackButton()->isEnabled());
    web->finishLoad();
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(page->goBackButton()->isEnabled());
    EXPECT_TRUE(page->goForwardButton()->isEnabled());

    // Reload during a load stops it and starts it again.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(page->reloadButton())));
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(page->reloadButton())));
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    web->finishLoad();
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());

    // A page that fails ends the wait too: no overlay, no indicator, the buttons follow the history.
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(page->reloadButton())));
    EXPECT_FALSE(page->activityView()->isHidden());
    ASSERT_TRUE(kit::driver::failLoad());
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_TRUE(page->activityView()->isHidden());
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(page->goForwardButton()->isEnabled());
}

TEST_F(CommentListActions, ALatePageAfterAPullIsDroppedAndThePullEndsAfterTwoSeconds) {
    useRecorder({kit::Dict{{"id", 1}, {"user_id", kAki}, {"description", "First"}}}, 30);
    auto list = openList(0, 1);
    ASSERT_EQ(list->listofComments().size(), 1u);
    // The next page is asked for; it answers late, after a pull has restarted the list.
    const std::string late = R"({"status":1,"result":{"lists":[{"id":2,"user_id":2,"description":"Late"}],"count":30,"page":1}})";
    const std::string fresh = R"({"status":1,"result":{"lists":[{"id":3,"user_id":2,"description":"Fresh"}],"count":1,"page":0}})";
    const std::string key = AppSettings::shared().requestKey();
    // The page-1 request answers late with "Late", and any other page answers at once with
    // "Fresh".
    recorder->on("POST", "/comment/lists", [late, fresh, key](const loopback::RecordedRequest& request) {
        const auto wire = service::readRequest(request.body, key);
        if (wire && wire->params["page"].stringValue() == "1") return loopback::Reply{200, late, "application/json", {}, 0.3};
        return loopback::Reply{200, fresh};
    });
    // loadmore asks for page 1, and the pull then restarts at page 0 before that reply can arrive.
    list->loadmore();
    ASSERT_TRUE(kit::driver::pullToRefresh());
    EXPECT_TRUE(list->reloading());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Three list requests in all: the opening one, page 1 and the pull's page 0. The late page-1
    // reply must be dropped.
    ASSERT_TRUE(kit::driver::waitUntil([&] { return sent("/comment/lists").size() == 3; }, 1));
    ASSERT_TRUE(kit::driver::wait(1.5));
    EXPECT_EQ(sent("/comment/lists").size(), 3u);  // the emptied list's row asks for no page
    ASSERT_EQ(list->listofComments().size(), 1u);
    EXPECT_EQ(list->listofComments()[0]->description().value_or(""), "Fresh");
    EXPECT_EQ(list->pages(), 0);
    // After the 1.5 s wait the pull is still reloading; after another 0.5 s, which goes past the
    // two seconds in the test name, it has ended.
    EXPECT_TRUE(list->reloading());
    ASSERT_TRUE(kit::driver::wait(0.5));
    EXPECT_FALSE(list->reloading());
}

TEST_F(CommentListActions, ReloadSendsTheLastRequestAgain) {
    logIn(kDemo);
    const long long mine = addListComment(kThirdIcon, kDemo, "Mine", 100);
    auto list = openList(0, kThirdIcon);
    // While the service is unreachable each request fails and an error panel with Reload appears;
    // nowSendAPI records which request that was.
    serviceReachable(false);
    // A failed post, then its Reload with the text as it is now.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byTag(IconCommentListViewController::kCommentButtonTag)));
    ASSERT_TRUE(kit::driver::type(kit::driver::Element(list->commentTextField()), "Again"));
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Send")));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    ASSERT_TRUE(app->window()->viewWithTag(kErrorPanelTag));
    EXPECT_EQ(list->nowSendAPI(), Sent::Post);
    serviceReachable(true);
    // Reload sends the post again with the box's current text, so the list then holds two
    // comments.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_EQ(list->listofComments().size(), 2u);

    // A failed delete, then its Reload.
    serviceReachable(false);
    // Row 1 holds the earlier comment, as the delete_comment_id check below confirms.
    auto own = std::dynamic_pointer_cast<MyCommentCell>(rowAt(*list, 1));
    ASSERT_TRUE(own);
    ASSERT_TRUE(tapped(own->trash_btn()));
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(list->nowSendAPI(), Sent::Deletion);
    serviceReachable(true);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    ASSERT_TRUE(kit::driver::wait(1));
    // Reloading a failed delete asks for confirmation once more before sending it.
    ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
    EXPECT_EQ(list->delete_comment_id(), mine);
    EXPECT_EQ(list->listofComments().size(), 1u);

    // A failed list request, then its Reload.
    serviceReachable(false);
    // A pull while unreachable makes List the request that Reload repeats.
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(list->nowSendAPI(), Sent::List);
    serviceReachable(true);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    ASSERT_TRUE(kit::driver::wait(1));
    EXPECT_EQ(list->listofComments().size(), 1u);
}

TEST_F(CommentListActions, BannersByRegionAndTheMainViewIsCleared) {
    for (const char* country : {"JP", "US"}) {
        SCOPED_TRACE(country);
        // The locale country decides the single banner: JP gets AMoAdView, and US gets
        // AdMobBannerView.
        kit::Device::current().localeCountry = country;
        auto list = openList(0, kThirdIcon);
        const auto& banners = list->Ad_View()->subviews();
        ASSERT_EQ(banners.size(), 1u);
        const bool japan = std::string(country) == "JP";
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<kit::AMoAdView>(banners[0])), japan);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<kit::AdMobBannerView>(banners[0])), !japan);
        // Opening the list leaves the app with no main view.
        EXPECT_FALSE(app->mainView());
        list->navigationController()->popViewController(false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
}

}  // namespace
}  // namespace detailtest
