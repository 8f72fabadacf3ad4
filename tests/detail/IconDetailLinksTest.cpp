#include <gtest/gtest.h>

#include "DetailScreenFixture.h"
#include "TestServer.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "foundation/UserDefaults.h"
#include "account/SettingViewController.h"
#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/GuestAllowance.h"
#include "core/ui/IconCategoryCell.h"
#include "core/ui/IconCommentCell.h"
#include "core/ui/PagingButton.h"
#include "core/ui/WPButton.h"
#include "detail/AboutWallPaperViewController.h"
#include "detail/IconTopcell.h"
#include "detail/RelatedWPListCell.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/IconListViewController.h"
#include "services/ServiceLog.h"
#include "shortcut/LinkIconTopViewController.h"
#include "core/Localized.h"
#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"
#include "TwitterKeptSignIn.h"
#include "social/TwitterManager.h"
#include "social/TwitterPostViewController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/WebView.h"
#include "support/RowIds.h"
#include "support/SocialSessions.h"

namespace detailtest {
namespace {

class IconDetailLinks : public DetailScreenTest {
protected:
    void TearDown() override {
        // Facebook, Twitter and Tencent Weibo are unlinked before the base teardown, since tests
        // link them through shared managers that outlive the test.
        support::setFacebookSessionValid(false);
        TwitterManager::sharedManager().logout();
        support::setTencentWeiboSessionValid(false);
        DetailScreenTest::TearDown();
    }
    template <class Cell>
    std::shared_ptr<Cell> row(AboutIconVIewController& screen, kit::IndexPath path) {
        // Scrolls the row to the middle first so the table builds it, then casts; null when the
        // row is of another type.
        screen.detailTable()->scrollToRowAtIndexPath(path, kit::TableViewScrollPosition::Middle, false);
        return std::dynamic_pointer_cast<Cell>(screen.detailTable()->cellForRowAtIndexPath(path));
    }
    std::vector<std::string> shareEvents() {
        // Collects, in order, the 選択項目 attribute of each share event among the logged analytics
        // calls, ignoring every other event.
        std::vector<std::string> events;
        for (const auto& call : kit::ServiceLog::calls("Analytics"))
            if (call.name == "shareボタン_アイコン詳細P") events.push_back(call.attributes["選択項目"].stringValue());
        return events;
    }
    void share(AboutIconVIewController& screen, const char* network) {
        // Taps the share button, picks the network in the sheet and runs until answers arrive; a
        // failed ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(tapAndSettle(row<IconTopcell>(screen, {0, 0})->share_button()));
        ASSERT_TRUE(kit::driver::pressAlertButton(network));
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
};

TEST_F(IconDetailLinks, EachNetworkGetsItsTextAndAnUnlinkedOneOffersTheSettings) {
    logIn(kAki);
    auto screen = open(kThirdIcon);
    const std::string preview = "https://www.tavelin.app/icon/preview/3";

    share(*screen, "Twitter");  // unlinked: the settings alert, no event
    EXPECT_EQ(alertMessage(), "Twitter must be connected through the settings page.");
    ASSERT_TRUE(kit::driver::pressAlertButton("To a setting page"));
    ASSERT_TRUE(frontAs<SettingViewController>());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    share(*screen, "Facebook");  // unlinked: the alert, and the event
    EXPECT_EQ(alertMessage(), "Facebook must be connected through the settings page.");
    ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
    // Only the Facebook attempt logged an event; the unlinked Twitter attempt logged none.
    EXPECT_EQ(shareEvents(), std::vector<std::string>{"Facebook"});

    support::setFacebookSessionValid(true);
    servicetest::signInTwitterFromKeptReply();
    support::setTencentWeiboSessionValid(true);
    // With the sessions linked, Facebook shows a feed dialog carrying the preview link, the icon's
    // picture and the localized name.
    share(*screen, "Facebook");
    const auto feed = shownFeedDialog();
    EXPECT_EQ(feed["link"].stringValue(), preview);
    EXPECT_EQ(feed["picture"].stringValue(), screen->icon()->icon_url().value_or("?"));
    EXPECT_EQ(feed["name"].stringValue(), localized("I found the icon of the recommended."));
    ASSERT_TRUE(closeFeedDialog());
    share(*screen, "Tencent Weibo");
    // Tencent Weibo is logged once, with the recommendation, the preview link and a hashtag on
    // separate lines, and the composer belongs to this screen.
    ASSERT_EQ(kit::ServiceLog::calls("TencentWeibo").size(), 1u);
    EXPECT_EQ(kit::ServiceLog::calls("TencentWeibo")[0].name, "Recommend this icon ☆\n" + preview + "\n#Tavelin");
    EXPECT_EQ(TCWeiboManager::sharedManager().mainView(), screen);
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Cancel")));  // the composer over the screen
    ASSERT_TRUE(kit::driver::wait(1));
    // LINE is reached by opening a URL whose text is the same recommendation, percent-encoded,
    // followed by the preview link.
    share(*screen, "LINE");
    EXPECT_EQ(kit::Application::shared().openedURLs().back(),
              "https://line.me/R/msg/text/?Recommend%20this%20icon%20%E2%98%86%0A" + preview);
    share(*screen, "Twitter");
    auto composer = frontAs<TwitterPostViewController>();
    ASSERT_TRUE(composer);
    // The Twitter composer's text has no line break between the recommendation and the link.
    EXPECT_EQ(composer->text(), "Recommend this icon ☆" + preview);
    // Five events in order: both Facebook attempts, then Tencent, logged by that shorter name,
    // LINE and Twitter.
    EXPECT_EQ(shareEvents(), (std::vector<std::string>{"Facebook", "Facebook", "Tencent", "LINE", "Twitter"}));
}

TEST_F(IconDetailLinks, TheSetUpButtonOpensTheShortcutStartForUsersAndGuestsWithAllowance) {
    // Each case sets the login state and the guest allowance left for icons, and names the
    // expected alert (empty for none) and whether the shortcut start opens.
    const struct {
        const char* name;
        bool loggedIn;
        int allowance;
        const char* alert;
        bool opens;
    } cases[] = {
        {"logged in", true, 0, "", true},
        {"guest with 2 left", false, 2,
         "Once you register as a member/log-in, you will be able to place icons on the home screen without limitation.",
         true},
        {"guest with none left", false, 0, "Login please.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Login_Status is cleared each round so a guest case starts logged out whatever the
        // previous case did.
        kit::UserDefaults::standard().setBool(false, "Login_Status");
        if (c.loggedIn) logIn(kAki);
        setGuestAllowance(GuestItem::Icon, c.allowance);
        auto screen = open(kThirdIcon);
        // Clearing the log after opening makes the tap's event the first analytics call.
        kit::ServiceLog::reset();
        ASSERT_TRUE(tapAndSettle(row<IconTopcell>(*screen, {0, 0})->ok_button()));
        EXPECT_EQ(kit::ServiceLog::calls("Analytics").at(0).name, "起動先設定ボタン_アイコン詳細P");
        EXPECT_EQ(alertMessage(), c.alert);
        // An alert is dismissed only when one is expected.
        if (!std::string(c.alert).empty()) ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
        auto start = frontAs<LinkIconTopViewController>();
        ASSERT_EQ(static_cast<bool>(start), c.opens);
        if (start) {
            EXPECT_EQ(start->iconID(), kThirdIcon);
            EXPECT_EQ(start->icon(), screen->icon());
            // The shortcut start gets this icon's id, the screen's own icon object and
            // versionCheck 1.
            EXPECT_EQ(start->versionCheck(), 1);
        }
        // Logging out ends the round so the next case starts as a guest.
        UVConnection::instance().logout();
    }
}

TEST_F(IconDetailLinks, OwnersCommentersListsAndRelatedWallpapersOpenTheirScreens) {
    logIn(kAki);
    auto screen = open(kNewestIcon);
    // kNewestIcon belongs to kDemo, so for kAki the owner link opens kDemo's user page.
    ASSERT_TRUE(tapAndSettle(screen->user_name_button_()));  // demo's icon
    ASSERT_TRUE(frontAs<UserPageTopViewController>());
    EXPECT_EQ(frontAs<UserPageTopViewController>()->userID(), kDemo);
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // On this icon the category row is {5, 0}; its colour button opens a category listing keyed by
    // the icon's color_id.
    auto category = row<IconCategoryCell>(*screen, {5, 0});
    ASSERT_TRUE(category);
    ASSERT_TRUE(tapAndSettle(category->color_label_button_()));
    auto colours = frontAs<CategoryIconListViewController>();
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->category_menu_check(), 2);
    EXPECT_EQ(colours->keyword_type(), "color_id");
    EXPECT_EQ(colours->search_ID(), screen->icon()->color_id());
    EXPECT_EQ(colours->keyword(), std::to_string(screen->icon()->color_id()));
    EXPECT_EQ(colours->category_name(), screen->icon()->color_name());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    // The row is asked for again after going back rather than reusing the earlier pointer.
    category = row<IconCategoryCell>(*screen, {5, 0});
    // The first tag entry's id and name become the keyword and page title of the tag listing.
    const kit::Value firstTag = (*screen->icon()->tags())[0];
    ASSERT_TRUE(tapAndSettle(category->tag_label_buttons()[0]));
    auto tags = frontAs<IconListViewController>();
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->mode(), "tag");
    EXPECT_EQ(tags->keyword_type(), "tag_id");
    EXPECT_EQ(tags->keyword(), std::to_string(firstTag["id"].intValue()));
    EXPECT_EQ(tags->page_title(), firstTag["name"].stringValue());
    ASSERT_TRUE(kit::driver::goBack());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    auto related = row<RelatedWPListCell>(*screen, {3, 0});
    ASSERT_TRUE(related);
    // The icon has six related wallpapers and the row shows slots 0 to 3, so slot 3 is present and
    // visible.
    EXPECT_TRUE(related->slot(3) && !related->slot(3)->isHidden());  // six related: the first four
    // Tapping slot 2 opens the wallpaper screen paging over the icon's related ids, at index 2 and
    // that entry's id.
    ASSERT_TRUE(tapAndSettle(related->slot(2)->wallpaperButton()));
    auto wallpaper = frontAs<AboutWallPaperViewController>();
    ASSERT_TRUE(wallpaper);
    EXPECT_TRUE(wallpaper->isShowPagingButton());
    EXPECT_EQ(wallpaper->arrayIndex(), 2);
    EXPECT_EQ(wallpaper->dataIDArray(), screen->icon()->related_wp_ids());
    EXPECT_EQ(wallpaper->wallpaperID(), (*screen->icon()->related_wp_ids())[2].intValue());
}

TEST_F(IconDetailLinks, ATagIsShownAndOpenedOnlyByItsRecordIdAndOncePerId) {
    auto screen = open(kThirdIcon);
    loopback::TestServer standIn;
    standIn.on("POST", screen->kind().detail.path, [&](const loopback::RecordedRequest&) {
        // The reply carries only an id and tags built by rowids, so the chip titles and ids are
        // those constants.
        return loopback::Reply{200, R"({"status":1,"result":{"id":)" + std::to_string(kThirdIcon) +
                                        R"(,"tags":)" + rowids::entries() + "}}"};
    });
    AppSettings::shared().set("api_base_url", standIn.baseURL());
    screen->getDataFromServer(screen->itemID());
    ASSERT_TRUE(kit::driver::runUntilIdle());

    std::shared_ptr<IconCategoryCell> category;
    // Searches each section's first row for the category cell, since the layout follows this reply
    // rather than the sample data.
    for (int section = 0; !category && section < screen->detailTable()->numberOfSections(); ++section)
        category = row<IconCategoryCell>(*screen, {section, 0});
    ASSERT_TRUE(category);
    const auto& chips = category->tag_label_buttons();
    ASSERT_GE(chips.size(), 3u);
    EXPECT_EQ(chips[0]->title(), rowids::kFirstName);
    EXPECT_EQ(chips[1]->title(), rowids::kSecondName);
    // The test expects two entries, so the third chip is hidden.
    EXPECT_TRUE(chips[2]->isHidden());
    // Tapping the second chip opens the tag listing for the second id, with its name as title.
    ASSERT_TRUE(tapAndSettle(chips[1]));
    auto tags = frontAs<IconListViewController>();
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->keyword(), std::to_string(rowids::kSecondId));
    EXPECT_EQ(tags->page_title(), rowids::kSecondName);
}

TEST_F(IconDetailLinks, AnOwnerSeesTheirOwnPageAndTheirDeleteButtons) {
    logIn(kDemo);
    auto screen = open(kNewestIcon);
    // Their own comments carry a delete button (tagged with the comment's id), the others' none.
    auto& table = *screen->detailTable();
    // Rows are built through the data source directly, so every row is checked without scrolling
    // it into view.
    auto& rows = dynamic_cast<kit::TableViewDataSource&>(*screen);
    int own = 0, others = 0;
    for (int section = 0; section < table.numberOfSections(); ++section)
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            auto cell = std::dynamic_pointer_cast<IconCommentCell>(
                rows.tableViewCellForRowAtIndexPath(table, kit::IndexPath{section, row}));
            if (!cell) continue;
            // A comment's username label is tagged with its author's id; the owner's own comments
            // are those tagged kDemo.
            const bool mine = cell->username()->tag() == kDemo;
            (mine ? own : others) += 1;
            EXPECT_EQ(cell->delete_button()->isHidden(), !mine);
            // An own comment's delete button is tagged with a positive comment id.
            if (mine) EXPECT_GT(cell->delete_button()->tag(), 0);
        }
    EXPECT_GT(own, 0);
    EXPECT_GT(others, 0);
    ASSERT_TRUE(screen->navigationItem().rightBarButtonItem());  // Edit, with the item's deletion

    // For the owner, the name button opens their own page instead of a user page.
    ASSERT_TRUE(tapAndSettle(screen->user_name_button_()));
    EXPECT_TRUE(frontAs<MyPageTopViewController>());
}

TEST_F(IconDetailLinks, InJapanTheAdPageLoadsAndStopsInTheBackground) {
    // Setting the device region to JP switches the screen to the web ad; the fixture's default
    // region is the United States.
    kit::Device::current().localeCountry = "JP";
    auto screen = open(kThirdIcon, kit::Array{"3", "1"}, 0);
    auto web = screen->adWebView();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->request().url.absoluteString(), "https://ad.tavelin.app/ad/detail.html");
    // The first load uses a 10 second timeout and ignores the local cache.
    EXPECT_EQ(web->request().timeoutInterval, 10);
    EXPECT_EQ(web->request().cachePolicy, kit::CachePolicy::ReloadIgnoringLocalCacheData);
    ASSERT_TRUE(kit::driver::enterBackground());
    // Entering the background empties the page; returning loads the same address again.
    EXPECT_EQ(web->htmlString(), "");
    ASSERT_TRUE(kit::driver::enterForeground());
    EXPECT_EQ(web->request().url.absoluteString(), "https://ad.tavelin.app/ad/detail.html");
    // A tapped link goes to the browser only when it is a web address.
    auto* delegate = dynamic_cast<kit::WebViewDelegate*>(screen.get());
    // Each clicked link is refused inside the web view; only the https address reaches the
    // browser, while the tel and javascript links go nowhere.
    for (const char* link : {"https://ads.example/a", "tel:123", "javascript:alert(1)"}) {
        kit::URLRequest request;
        request.url = *kit::URL::parse(link);
        EXPECT_FALSE(delegate->webViewShouldStartLoadWithRequest(*web, request, kit::WebViewNavigationType::LinkClicked));
    }
    EXPECT_EQ(kit::Application::shared().browserURLs(), std::vector<std::string>{"https://ads.example/a"});
    ASSERT_TRUE(kit::driver::wait(1));
    ASSERT_TRUE(tapAndSettle(screen->PagingButtons()[1]));  // paging renews the ad with more time
    EXPECT_EQ(web->request().url.absoluteString(), "https://ad.tavelin.app/ad/detail.html");
    // After paging the ad address is unchanged but the timeout is 30 seconds.
    EXPECT_EQ(web->request().timeoutInterval, 30);
}

TEST_F(IconDetailLinks, ElsewhereAnAdMobBannerStopsAndComesBackWithTheScreen) {
    auto screen = open(kThirdIcon);
    // Outside Japan there is no web ad, only a banner in a cell, removed in the background and
    // restored in the foreground.
    EXPECT_FALSE(screen->adWebView());
    ASSERT_TRUE(screen->cellAdView());
    ASSERT_TRUE(kit::driver::enterBackground());
    EXPECT_FALSE(screen->cellAdView());
    ASSERT_TRUE(kit::driver::enterForeground());
    EXPECT_TRUE(screen->cellAdView());
}

}  // namespace
}  // namespace detailtest
