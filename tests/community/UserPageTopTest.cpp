// Another user's page against the local service: haru (12 icons, three captures, the first liked
// by demo, an introduction and a web address) and iku (nothing posted, no gender, no country).
#include <gtest/gtest.h>

#include "Pictures.h"
#include "SampleUsers.h"
#include "UserListScreenFixture.h"
#include "UserPageSampleData.h"
#include "account/SettingDetailViewController.h"
#include "community/HomeImageCell.h"
#include "community/HomeImageViewController.h"
#include "community/IconLikeListViewController.h"
#include "community/LikesListViewController.h"
#include "community/MypageItemListCell.h"
#include "community/ProfileURLCell.h"
#include "community/UserPageContentsListViewController.h"
#include "community/UserPageTopCell.h"
#include "community/UserPageTopViewController.h"
#include "core/AppSettings.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/AttentionView.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/IconButton.h"
#include "detail/AboutIconVIewController.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "services/AdMobBannerView.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/TextField.h"
#include "ui/WebView.h"

namespace {

using kit::driver::Element;
using service::kBarePageUserID;
using service::kPageUserID;

// Checks another user's page against the local service through UserListScreenTest. open calls
// launch, gives the page a user id and shows it. The page then asks for the user, which is
// recorded under kPageLoad together with the follow, like, block and report requests that SetUp
// listens for; sent() returns each request's parameters. cell reads the table by section: 0 is the
// header, 1 the introduction and web address rows, 2 the captures and 3 the icons. Cases cover
// filling, failure panels, follow, likes, the web address, the rows' screens, the pull, the guide,
// ads by country, blocking and reporting.
constexpr const char* kPageLoad = "uVConnectionDidReceivesData";

class UserPageTop : public userlisttest::UserListScreenTest {
protected:
    void SetUp() override {
        UserListScreenTest::SetUp();
        // All eight names are listened for before a page opens, so its first load is recorded.
        for (const char* name : {kPageLoad, "FollowConnectionDidReceivesData", "UnFollowConnectionDidReceivesData",
                                 "DoGoodHomeImageDidReceivesData", "NotDoGoodHomeImageDidReceivesData",
                                 "UserBlockDidReceivesData", "UserUnBlockDidReceivesData", "DoReportDidReceivesData"})
            listen(name);
    }

    std::shared_ptr<UserPageTopViewController> open(int user, bool guideRead = true) {
        // Launching with FirstUserPageRead keeps the guide closed; guideRead false launches
        // without it, so the guide shows.
        if (guideRead)
            launch({"FirstUserPageRead"});
        else
            launch();
        auto page = UserPageTopViewController::create();
        page->setUserID(user);
        show(page);
        return page;
    }

    template <class Cell>
    static std::shared_ptr<Cell> cell(UserPageTopViewController& page, int section, int row = 0) {
        // Null when the row's cell is not of type Cell.
        return std::dynamic_pointer_cast<Cell>(page.user_table()->cellForRowAtIndexPath({section, row}));
    }
    static bool tapAndSettle(const std::shared_ptr<kit::View>& view) {
        // Settles whether or not the tap found its view, and returns whether it did.
        const bool tapped = kit::driver::tap(Element(view)).error.empty();
        settle();
        return tapped;
    }
    static std::vector<std::string> counts(HomeImageCell& captures) {
        std::vector<std::string> texts;
        // One text per capture slot, in slot order.
        for (const auto& label : captures.good_count_labels()) texts.push_back(label->text());
        return texts;
    }
    long long reports(int target) const {
        // Counts the reports the service has stored against target.
        return store->queryRow("SELECT COUNT(*) AS n FROM user_reports WHERE target_user_id = ?", {target})["n"]
            .integerValue();
    }
    static std::shared_ptr<kit::BarButtonItem> reportButton(UserPageTopViewController& page) {
        // The Report item, which is null after a failed load.
        return page.navigationItem().rightBarButtonItem();
    }
    // The report rules shown, agreed on by their page's link.
    static void agreeToRules(UserPageTopViewController& page) {
        // The rules are found by their tag on the page's view.
        auto rules = std::dynamic_pointer_cast<AttentionWebView>(page.view()->viewWithTag(ReportFlow::kRulesTag));
        ASSERT_TRUE(rules);
        rules->webView()->finishLoad();
        // finishLoad comes first so the link is clicked on a loaded page; the case expects
        // clickLink to answer false for the agree link.
        EXPECT_FALSE(rules->webView()->clickLink(*kit::URL::parse("tavelin://page/rule_agree")));
        settle();
    }
};

TEST_F(UserPageTop, TheReplyFillsTheSixSectionsWithTheUsersTotals) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    // One load for haru, with haru's id as target_user_id.
    const auto loads = sent(kPageLoad);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["target_user_id"].stringValue(), std::to_string(kPageUserID));
    EXPECT_EQ(page->title(), "haru");
    // The first two sections have no title; the others carry totals of 12 icons, 4 wallpapers and
    // 3 stamps.
    EXPECT_EQ(page->table_items(), (std::vector<std::string>{"", "", "Home screen capture", "Public icon(12)",
                                                              "Public Wallpaper(4)", "Public Stamp(3)"}));
    EXPECT_EQ(page->user_table()->numberOfSections(), 6);
    EXPECT_EQ(page->user_table()->numberOfRowsInSection(1), 2);
    // The page keeps three icon ids although the icon total is 12, and three stamp ids.
    EXPECT_EQ(page->ListOfIconIDs()->size(), 3u);
    EXPECT_EQ(page->ListOfStampIDs()->size(), 3u);
    EXPECT_EQ(page->user()->gender_id(), 2);
    EXPECT_EQ(page->user()->homepage_url(), "https://haru.tavelin.test/");
    EXPECT_TRUE(page->activityView()->isHidden());

    auto top = cell<UserPageTopCell>(*page, 0);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->follow_button()->isEnabled());
    EXPECT_FALSE(top->follow_button()->isSelected());
    auto captures = cell<HomeImageCell>(*page, 2);
    ASSERT_TRUE(captures);
    // The captures' counts are 5, 6 and 7, and only the first is liked by demo.
    EXPECT_EQ(counts(*captures), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_TRUE(captures->good_heart_buttons()[0]->isSelected());
    EXPECT_FALSE(captures->good_heart_buttons()[1]->isSelected());
    ASSERT_TRUE(reportButton(*page));
    EXPECT_EQ(reportButton(*page)->title(), "Report");
    EXPECT_TRUE(reportButton(*page)->isEnabled());
}

// The table sizes the 40-point header; the title bar in it stays 30 high.
TEST_F(UserPageTop, EachTitleBarFillsTheUpperThirtyPointsOfItsHeader) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    for (const char* title : {"Public icon(12)", "Public Wallpaper(4)", "Public Stamp(3)"}) {
        SCOPED_TRACE(title);
        auto label = kit::driver::findView<kit::Label>(kit::driver::byText(title));
        // Scrolls down in 120-point steps, at most eight, until the title's label is found.
        for (int step = 0; !label && step < 8; ++step) {
            ASSERT_TRUE(kit::driver::scroll(120));
            label = kit::driver::findView<kit::Label>(kit::driver::byText(title));
        }
        ASSERT_TRUE(label);
        auto bar = std::dynamic_pointer_cast<kit::ImageView>(label->superview());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->image()->name(), "mypage_section_bar.png");
        // The bar is 320 x 30 at the top of the header, which the table makes 40 high.
        EXPECT_EQ(bar->frame(), kit::Rect(0, 0, 320, 30));
        ASSERT_TRUE(bar->superview());
        EXPECT_EQ(bar->superview()->frame().height(), 40);
    }
}

TEST_F(UserPageTop, AUserWithoutCapturesShowsPlaceholdersAndNoMarks) {
    logIn(kDemo);
    auto page = open(kBarePageUserID);
    auto captures = cell<HomeImageCell>(*page, 2);
    ASSERT_TRUE(captures);
    // iku has no captures, so every count is "0" and no slot or heart can be tapped.
    EXPECT_EQ(counts(*captures), (std::vector<std::string>{"0", "0", "0"}));
    for (int slot = 0; slot < HomeImageCell::kSlots; ++slot) {
        EXPECT_FALSE(captures->good_heart_buttons()[slot]->isEnabled());
        EXPECT_FALSE(captures->home_images()[slot]->isEnabled());
    }
    auto top = cell<UserPageTopCell>(*page, 0);
    EXPECT_TRUE(top->gender_image()->isHidden());
    EXPECT_TRUE(top->country_image()->isHidden());
    EXPECT_EQ(page->table_items()[3], "Public icon(0)");
    // Both rows of section 1 are 0 high without an introduction or a web address.
    EXPECT_EQ(page->user_table()->rectForRowAtIndexPath({1, 0}).height(), 0);
    EXPECT_EQ(page->user_table()->rectForRowAtIndexPath({1, 1}).height(), 0);
}

TEST_F(UserPageTop, WithoutAValidLoginFollowAndReportAreDisabledAndTheRestShows) {
    auto page = open(kPageUserID);
    // Without logIn the page is not logged in: follow and Report are disabled, but the rest still
    // shows.
    EXPECT_FALSE(page->isLogin());
    EXPECT_FALSE(cell<UserPageTopCell>(*page, 0)->follow_button()->isEnabled());
    ASSERT_TRUE(reportButton(*page));
    EXPECT_FALSE(reportButton(*page)->isEnabled());
    EXPECT_EQ(page->table_items()[3], "Public icon(12)");
    EXPECT_EQ(counts(*cell<HomeImageCell>(*page, 2)), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(UserPageTop, AFailedLoadOpensThePanelAndReloadAsksForTheSameUser) {
    logIn(kDemo);
    launch({"FirstUserPageRead"});
    serviceReachable(false);
    auto page = open(kPageUserID);
    // A failed load leaves no Report item and one row in section 1.
    EXPECT_FALSE(reportButton(*page));
    EXPECT_EQ(page->user_table()->numberOfRowsInSection(1), 1);
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());
    serviceReachable(true);
    // Reload asks for the same user; only this load is recorded, and the page fills with its two
    // rows.
    ASSERT_TRUE(tapAndSettle(panel->reloadButton()));
    const auto loads = sent(kPageLoad);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["target_user_id"].stringValue(), std::to_string(kPageUserID));
    EXPECT_EQ(page->title(), "haru");
    EXPECT_EQ(page->user_table()->numberOfRowsInSection(1), 2);
}

TEST_F(UserPageTop, ThePanelOfAFailedLoadGoesWithThePageAndTheLoadIsAskedAgainOnReturn) {
    logIn(kDemo);
    launch({"FirstUserPageRead"});
    serviceReachable(false);
    auto page = open(kPageUserID);
    ASSERT_TRUE(kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag)));
    serviceReachable(true);
    // Covering the page with another screen takes the panel away.
    navigation()->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    EXPECT_FALSE(kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag)));
    navigation()->popViewController(false);
    settle();
    // On return the page asks again, and that load is the only recorded one because the first
    // failed.
    EXPECT_EQ(sent(kPageLoad).size(), 1u);
    EXPECT_EQ(page->title(), "haru");
}

TEST_F(UserPageTop, OnlyTheLatestLoadFillsThePage) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    // Two more loads are asked before any answer is read; the icon lists still hold three entries,
    // as one answer gives.
    page->getDataToServer();
    page->getDataToServer();
    settle();
    EXPECT_EQ(page->ListOfIcons()->size(), 3u);
    EXPECT_EQ(page->ListOfIconIDs()->size(), 3u);
}

TEST_F(UserPageTop, FollowDisablesTheButtonAtOnceAndTheReloadShowsTheNewState) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    auto button = cell<UserPageTopCell>(*page, 0)->follow_button();
    ASSERT_EQ(kit::driver::tap(Element(button)).error, "");
    // The button is disabled right at the tap, before any answer.
    EXPECT_FALSE(button->isEnabled());
    settle();
    ASSERT_EQ(sent("FollowConnectionDidReceivesData").size(), 1u);
    // A successful follow reloads the page, so two loads are recorded.
    EXPECT_EQ(sent(kPageLoad).size(), 2u);
    // The cell is read again after the reload.
    auto top = cell<UserPageTopCell>(*page, 0);
    EXPECT_TRUE(top->follow_button()->isSelected());
    EXPECT_EQ(top->follow_state_label()->text(), "Following");
    EXPECT_TRUE(top->follow_button()->isEnabled());

    // The second tap unfollows, naming haru as the target.
    ASSERT_TRUE(tapAndSettle(top->follow_button()));
    const auto unfollows = sent("UnFollowConnectionDidReceivesData");
    ASSERT_EQ(unfollows.size(), 1u);
    EXPECT_EQ(unfollows[0]["target_user_id"].stringValue(), std::to_string(kPageUserID));
    EXPECT_EQ(cell<UserPageTopCell>(*page, 0)->follow_state_label()->text(), "Follow");
}

TEST_F(UserPageTop, HeartsFlipAtOnceAndEachLikeIsSentAndCounted) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    auto captures = cell<HomeImageCell>(*page, 2);
    const auto hearts = captures->good_heart_buttons();
    // Both hearts are tapped before any answer: heart 1 was not liked and heart 0 was.
    ASSERT_EQ(kit::driver::tap(Element(hearts[1])).error, "");
    ASSERT_EQ(kit::driver::tap(Element(hearts[0])).error, "");
    EXPECT_TRUE(hearts[1]->isSelected());
    EXPECT_FALSE(hearts[0]->isSelected());
    settle();
    ASSERT_EQ(sent("DoGoodHomeImageDidReceivesData").size(), 1u);
    ASSERT_EQ(sent("NotDoGoodHomeImageDidReceivesData").size(), 1u);
    // The like names the capture by the heart's tag, which holds its id.
    EXPECT_EQ(sent("DoGoodHomeImageDidReceivesData")[0]["target_homeimage_id"].stringValue(),
              std::to_string(hearts[1]->tag()));
    captures = cell<HomeImageCell>(*page, 2);
    // Counts 5, 6, 7 become 4, 7, 7, because the first capture was unliked and the second liked.
    EXPECT_EQ(counts(*captures), (std::vector<std::string>{"4", "7", "7"}));
    EXPECT_FALSE(captures->good_heart_buttons()[0]->isSelected());
    EXPECT_TRUE(captures->good_heart_buttons()[1]->isSelected());
}

// An unreadable like reply that comes while another screen covers the page shows no panel over
// that screen, whose Reload would ask for the page from there; the page shows it when it is back.
TEST_F(UserPageTop, ALikeFailureToldWhileAwayShowsItsPanelOnTheReturn) {
    // The like's reply is held for 3 seconds and then replaced by an unreadable body.
    holdBack("/homeimage/good", 3, [](kit::Data) { return kit::dataFromString("<html>"); });
    logIn(kDemo);
    auto page = open(kPageUserID);
    ASSERT_EQ(kit::driver::tap(Element(cell<HomeImageCell>(*page, 2)->good_heart_buttons()[1])).error, "");
    auto help = SettingDetailViewController::create();
    navigation()->pushViewController(help, false);
    settle();
    // The reply arrives while the settings screen is in front, and no panel shows there.
    ASSERT_TRUE(kit::driver::wait(4));  // the like's reply comes
    EXPECT_FALSE(errorPanel());
    const std::size_t loads = sent(kPageLoad).size();
    navigation()->popViewController(false);
    settle();
    ASSERT_TRUE(errorPanel());
    // Reload on the returned page asks for the page once more, with the page in front.
    ASSERT_TRUE(kit::driver::tap(kit::driver::byText("Reload")));
    settle();
    EXPECT_EQ(sent(kPageLoad).size(), loads + 1);  // asked for by the page in front
    EXPECT_EQ(front(), page);
}

TEST_F(UserPageTop, ARefusedLikeShowsErrorAndPutsTheHeartBack) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    auto heart = cell<HomeImageCell>(*page, 2)->good_heart_buttons()[2];
    // Deleting the third capture and its likes makes the service refuse the like.
    store->execute("DELETE FROM home_image_likes WHERE home_image_id = ?", {heart->tag()});
    store->execute("DELETE FROM home_images WHERE id = ?", {heart->tag()});
    ASSERT_TRUE(tapAndSettle(heart));
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "This capture does not exist.");
    // The heart goes back to unselected, and the page is not reloaded.
    EXPECT_FALSE(cell<HomeImageCell>(*page, 2)->good_heart_buttons()[2]->isSelected());
    EXPECT_EQ(sent(kPageLoad).size(), 1u);
}

TEST_F(UserPageTop, TheWebAddressOpensOnlyAfterYesAndOnlyForTheWeb) {
    logIn(kDemo);
    // Only an https address opens, and only after Yes; a custom scheme or tel: is not opened even
    // after Yes.
    const struct {
        const char* url;
        const char* button;
        bool opens;
    } cases[] = {{"https://haru.tavelin.test/", "Yes", true},
                 {"https://haru.tavelin.test/", "No", false},
                 {"tavelin://top/user_detail?id=1", "Yes", false},
                 {"tel:0123", "Yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.button);
        // Each case stores its address and opens a new page, which is popped at the end.
        store->execute("UPDATE profiles SET url = ? WHERE user_id = ?", {c.url, kPageUserID});
        auto page = open(kPageUserID);
        const auto before = kit::Application::shared().openedURLs().size();
        ASSERT_TRUE(tapAndSettle(cell<ProfileURLCell>(*page, 1, 1)->url_button()));
        // The confirmation appears for every address, web or not.
        EXPECT_EQ(alertMessage(), "Safari will start up.");
        ASSERT_TRUE(kit::driver::pressAlertButton(c.button));
        settle();
        const auto& opened = kit::Application::shared().openedURLs();
        EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0));
        if (c.opens) EXPECT_EQ(opened.back(), c.url);
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(UserPageTop, TheRowsOpenTheirScreensWithTheirSetters) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    auto top = cell<UserPageTopCell>(*page, 0);
    // Pops back to the page itself so the next row is tapped there.
    auto back = [&] {
        navigation()->popToViewController(page, false);
        settle();
    };
    ASSERT_TRUE(tapAndSettle(top->follower_list_button()));
    auto followers = frontAs<IconLikeListViewController>();
    ASSERT_TRUE(followers);
    // The follower list gets type "follower" and haru's id.
    EXPECT_EQ(followers->type(), "follower");
    EXPECT_EQ(followers->ID(), kPageUserID);
    back();
    ASSERT_TRUE(tapAndSettle(top->like_list_button()));
    auto likes = frontAs<LikesListViewController>();
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->keyword(), std::to_string(kPageUserID));
    // The like list is searched by haru's id as good_user_id.
    EXPECT_EQ(likes->keyword_type(), "good_user_id");
    EXPECT_EQ(likes->UserId(), kPageUserID);
    back();

    auto icons = cell<MypageIconListCell>(*page, 3);
    ASSERT_TRUE(tapAndSettle(icons->icon_buttons()[1]));
    auto detail = frontAs<AboutIconVIewController>();
    ASSERT_TRUE(detail);
    // The second icon opens its detail at index 1, with the matching id from ListOfIconIDs.
    EXPECT_EQ(detail->arrayIndex(), 1);
    EXPECT_EQ(detail->iconID(), (*page->ListOfIconIDs())[1].intValue());
    back();
    ASSERT_TRUE(tapAndSettle(icons->more_button()));
    auto more = frontAs<UserPageContentsListViewController>();
    ASSERT_TRUE(more);
    // The icons' more button opens the posted list for kind 0 and haru.
    EXPECT_EQ(more->contents_check(), 0);
    EXPECT_EQ(more->user_id(), kPageUserID);
    back();

    ASSERT_TRUE(tapAndSettle(cell<HomeImageCell>(*page, 2)->home_images()[2]));
    // The third capture opens its viewer inside a navigation controller presented full screen and
    // covering vertically, with the capture's image address and a height of 480.
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->modalPresentationStyle(), kit::ModalPresentationStyle::FullScreen);
    EXPECT_EQ(presented->modalTransitionStyle(), kit::ModalTransitionStyle::CoverVertical);
    auto viewer = std::dynamic_pointer_cast<HomeImageViewController>(presented->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->imageURL(), (*page->user()->homeImages())[2]["image"].stringValue());
    EXPECT_EQ(viewer->imageHeight(), 480);
}

TEST_F(UserPageTop, APullClosesAfterTwoSecondsAndLoadsAgain) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    ASSERT_TRUE(kit::driver::pullToRefresh());
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Reloading stays on through 1.9 seconds and ends by 2.1, with a second load sent.
    EXPECT_TRUE(page->profileReloading());
    kit::driver::wait(1.9);
    EXPECT_TRUE(page->profileReloading());
    kit::driver::wait(0.2);
    EXPECT_FALSE(page->profileReloading());
    EXPECT_EQ(sent(kPageLoad).size(), 2u);
}

TEST_F(UserPageTop, TheGuideShowsUntilClosedWhileLoggedIn) {
    logIn(kDemo);
    auto page = open(kPageUserID, false);
    // Without FirstUserPageRead the guide covers the page while logged in.
    ASSERT_FALSE(page->navigationView()->isHidden());
    auto close = kit::driver::find(kit::driver::byText("Close"));
    ASSERT_TRUE(kit::driver::tap(close));
    EXPECT_TRUE(page->navigationView()->isHidden());
    // Close hides the guide and stores FirstUserPageRead, so the next page opened shows none.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstUserPageRead"));
    auto second = UserPageTopViewController::create();
    second->setUserID(kBarePageUserID);
    show(second);
    EXPECT_TRUE(second->navigationView()->isHidden());
}

TEST_F(UserPageTop, InJapanTheAdPagesLoadAndTheirLinksGoOnlyToTheWeb) {
    // With the locale country "JP" the page shows web ads and no banner.
    kit::Device::current().localeCountry = "JP";
    logIn(kDemo);
    auto page = open(kPageUserID);
    const std::string base = AppSettings::shared().adWebBaseURL() + "/ad/";
    // Header and footer ads load mypage.html and mypage_footer.html under the ad base with a
    // 10-second timeout, and the footer ad is the table's footer.
    EXPECT_EQ(page->AdWebView()->request().url.absoluteString(), base + "mypage.html");
    EXPECT_EQ(page->AdWebView()->request().timeoutInterval, 10);
    EXPECT_EQ(page->footerAdWebView()->request().url.absoluteString(), base + "mypage_footer.html");
    EXPECT_EQ(page->user_table()->tableFooterView(), page->footerAdWebView());
    EXPECT_FALSE(page->adMobBanner());
    EXPECT_TRUE(page->headerAdIndicator()->isAnimating());
    // Finishing the header load hides only its own indicator; the footer's indicator stays until
    // its page loads.
    page->AdWebView()->finishLoad();
    EXPECT_TRUE(page->headerAdIndicator()->isHidden());
    EXPECT_FALSE(page->footerAdIndicator()->isHidden());

    const auto before = kit::Application::shared().browserURLs().size();
    // Both clicks answer false; only one of the two addresses is on the web, and the browser list
    // grows by one.
    EXPECT_FALSE(page->footerAdWebView()->clickLink(*kit::URL::parse("https://ads.tavelin.test/x")));
    EXPECT_FALSE(page->AdWebView()->clickLink(*kit::URL::parse("tavelin://top/user_detail?id=1")));
    settle();
    EXPECT_EQ(kit::Application::shared().browserURLs().size(), before + 1);
}

TEST_F(UserPageTop, ElsewhereTheCaptureRowShowsTheBannerAndThereIsNoFooter) {
    // Without "JP" the banner sits in the capture row's ad view, with no footer and no ad web
    // view.
    logIn(kDemo);
    auto page = open(kPageUserID);
    ASSERT_TRUE(page->adMobBanner());
    EXPECT_EQ(page->adMobBanner()->superview(), page->cellAdView());
    EXPECT_FALSE(page->user_table()->tableFooterView());
    EXPECT_FALSE(page->AdWebView());
}

// Blocking and reporting.

TEST_F(UserPageTop, TheBlockConfirmationAsksTheWayTheShownStateSays) {
    logIn(kDemo);
    // Three users: haru, not blocked, is asked to block; chika, already blocked, is asked to
    // unblock; on demo's own page the service refuses, with its text in a "Connection failed."
    // alert.
    const struct {
        int user;
        const char* title;
        const char* message;
        const char* sentUnder;
        const char* doneTitle;
        const char* done;
        bool blockedAfter;
    } cases[] = {
        {kPageUserID, "Confirmation", "Will you block this user?", "UserBlockDidReceivesData", "Confirmation",
         "This user was blocked by you.", true},
        {kChika, "You have already blocked this user.", "Will you unlock the blocking?", "UserUnBlockDidReceivesData",
         "Confirmation", "Transaction has completed.", false},
        // The service refuses: its text in the connection alert, the page as it was.
        {kDemo, "Confirmation", "Will you block this user?", "UserBlockDidReceivesData", "Connection failed.",
         "You cannot block yourself.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        auto page = open(c.user);
        const auto loads = sent(kPageLoad).size();
        page->showActionSheet();
        ASSERT_TRUE(kit::driver::pressAlertButton("Block this user."));
        EXPECT_EQ(alertTitle(), c.title);
        EXPECT_EQ(alertMessage(), c.message);
        ASSERT_TRUE(kit::driver::pressAlertButton("Yes"));
        settle();
        ASSERT_FALSE(sent(c.sentUnder).empty());
        EXPECT_EQ(sent(c.sentUnder).back()["target_user_id"].stringValue(), std::to_string(c.user));
        EXPECT_EQ(alertTitle(), c.doneTitle);
        EXPECT_EQ(alertMessage(), c.done);
        dismissAlerts();
        // Only a completed block or unblock reloads the page.
        EXPECT_EQ(sent(kPageLoad).size(), loads + (std::string(c.doneTitle) == "Confirmation" ? 1 : 0));
        EXPECT_EQ(page->user()->is_block() == 1, c.blockedAfter);
        // The mark shows exactly when the page holds the user as blocked.
        EXPECT_EQ(cell<UserPageTopCell>(*page, 0)->block_image()->isHidden(), !c.blockedAfter);
        navigation()->popViewController(false);
        settle();
    }
}

TEST_F(UserPageTop, NoAndTheSheetsCancelDoNothing) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    page->showActionSheet();
    // Cancel closes the sheet with no alert.
    ASSERT_TRUE(kit::driver::pressAlertButton("Cancel"));
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    page->showActionSheet();
    ASSERT_TRUE(kit::driver::pressAlertButton("Block this user."));
    // No sends no block and leaves no dimming view.
    ASSERT_TRUE(kit::driver::pressAlertButton("No"));
    settle();
    EXPECT_TRUE(sent("UserBlockDidReceivesData").empty());
    EXPECT_FALSE(page->view()->viewWithTag(ReportFlow::kDimTag));
}

TEST_F(UserPageTop, AReasonIsAskedOnlyAfterTheRulesAndAnEmptyOneSendsNothing) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    page->showActionSheet();
    ASSERT_TRUE(kit::driver::pressAlertButton("Report this user."));
    auto dim = page->view()->viewWithTag(ReportFlow::kDimTag);
    ASSERT_TRUE(dim);
    // Reporting first dims the page at alpha 0.6 and shows the 320 x 367 rules, with no alert yet.
    EXPECT_DOUBLE_EQ(dim->alpha(), 0.6);
    auto rules = page->view()->viewWithTag(ReportFlow::kRulesTag);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->frame().width(), 320);
    EXPECT_EQ(rules->frame().height(), 367);
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    agreeToRules(*page);
    // Agreeing removes the rules and the dim and asks for a reason with an empty field.
    EXPECT_FALSE(page->view()->viewWithTag(ReportFlow::kRulesTag));
    EXPECT_FALSE(page->view()->viewWithTag(ReportFlow::kDimTag));
    EXPECT_EQ(alertTitle(), "The reason why you report");
    EXPECT_EQ(page->reportTextField()->text(), "");
    // Sending an empty reason closes the prompt with no request and no stored report.
    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    settle();
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    EXPECT_TRUE(sent("DoReportDidReceivesData").empty());
    EXPECT_EQ(reports(kPageUserID), 0);
}

TEST_F(UserPageTop, ASentReasonEmptiesTheFieldAFailedOneIsSentAgainByReload) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    // Opens the reason prompt directly, without the rules.
    page->showWithTitle("The reason why you report", "");
    ASSERT_TRUE(kit::driver::type(Element(page->reportTextField()), "Spam captures"));
    serviceReachable(false);
    ASSERT_TRUE(kit::driver::pressAlertButton("Send"));
    settle();
    // The failed send stays marked as the report and keeps its text, so Reload can send it again.
    EXPECT_EQ(page->nowSendAPI(), UserPageScreen::Request::Report);
    EXPECT_EQ(page->reportTextField()->text(), "Spam captures");
    auto panel = kit::driver::findView<AttentionView>(kit::driver::byTag(kErrorPanelTag));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHidden());

    serviceReachable(true);
    // Reload sends the report once with the kept text; success empties the field and stores one
    // report, without reloading the page.
    ASSERT_TRUE(tapAndSettle(panel->reloadButton()));
    const auto sentReports = sent("DoReportDidReceivesData");
    ASSERT_EQ(sentReports.size(), 1u);
    EXPECT_EQ(sentReports[0]["comment"].stringValue(), "Spam captures");
    EXPECT_EQ(alertMessage(), "Transaction has completed.");
    EXPECT_EQ(page->reportTextField()->text(), "");
    EXPECT_EQ(reports(kPageUserID), 1);
    EXPECT_EQ(sent(kPageLoad).size(), 1u);
}

TEST_F(UserPageTop, TheHelpEntryOpensHelpPageEight) {
    logIn(kDemo);
    auto page = open(kPageUserID);
    page->showActionSheet();
    // The sheet's help entry opens help page 8 with the bottom bar hidden.
    ASSERT_TRUE(kit::driver::pressAlertButton("What is 'Report Function'"));
    settle();
    auto help = frontAs<SettingDetailViewController>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->pageID(), 8);
    EXPECT_TRUE(help->hidesBottomBarWhenPushed());
}

}  // namespace
