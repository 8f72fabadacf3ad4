/*
 * Tests what the home pages' special banners and the promoted-app row open. The banner fixture
 * answers each page's contents request with a list of banner links. tapBanner then opens a page,
 * scrolls its banner row so the chosen slot is visible, taps it and reports either the screen in
 * front or the newest address given to the browser. The promoted-app fixtures tap the app button,
 * answer the confirmation alert and set what the ad list look-up returns. The tests then check the
 * single address opened, or that the failure is shown and nothing opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "LinkScreenDescription.h"
#include "core/UVConnection.h"
#include "core/ui/CPI_IconButton.h"
#include "driver/Find.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "home/BannerButton.h"
#include "home/TopInformationAndSpecialBannersCell.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ScrollView.h"
#include "AdcropsEntry.h"
#include "services/AdcropsListController.h"
#include "services/ServiceLog.h"
#include "support/GuidesRead.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace hometest {
namespace {

namespace driver = kit::driver;


// The position of each link in these lists is the slot index the table cases tap.
const std::vector<std::string> kIconBanners = {
    "tavelin://a/icon_detail?id=101",  "tavelin://a/icon_detail?id=0", "tavelin://a/icon_detail",
    "tavelin://a/appli_list",          "tavelin://a/appli_list?id=5",   "tavelin://a/st_category?id=7",
    "tavelin://a/user_detail?id=42",   "tavelin://a/tag?id=5",          "https://web.example/campaign.html",
    "ftp://web.example/file",
};
const std::vector<std::string> kWallpaperBanners = {
    "tavelin://a/wp_detail?id=8", "tavelin://a/wp_category?id=4", "tavelin://a/wp_color?id=2",
    "tavelin://a/wp_tag?id=6",    "http://web.example/wp",          "not a link",
    "https://",                   "HTTPS://web.example/banner.jpg",
};
const std::vector<std::string> kStampBanners = {
    "tavelin://a/st_detail?id=9", "tavelin://a/st_category?id=7", "tavelin://a/st_color?id=1",
    "tavelin://a/st_tag?id=3",    "tavelin://a/user_detail?id=43",  "tavelin://a/icon_detail?id=5",
};

// The reply is copied and its result's "special" array is replaced with one banner per address, in
// order. Each banner uses the same id, position and empty image, so only the link tells them
// apart.
kit::Dict withBanners(const kit::Dict& reply, const std::vector<std::string>& urls) {
    kit::Array banners;
    for (const std::string& url : urls) banners.push_back(kit::Dict{{"id", 1}, {"position", 1}, {"image", ""}, {"url", url}});
    kit::Dict result = *reply["result"].asDict();
    result.set("special", std::move(banners));
    kit::Dict out = reply;
    out.set("result", std::move(result));
    return out;
}

class SpecialBanners : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Marking the guides read stops a guide screen from covering the banners.
        support::markGuidesRead();  // the banners, not the Top guide a login brings
        answer("/top/contents", withBanners(iconsReply(), kIconBanners));
        answer("/wp_top/contents", withBanners(pageReply("wps"), kWallpaperBanners));
        answer("/st_top/contents", withBanners(pageReply("sts"), kStampBanners));
        // The user pages a banner opens load their user.
        answer("/user/detail",
               kit::Dict{{"status", 1}, {"token_status", 1}, {"result", kit::Dict{{"name", "Banner user"}}}});
    }

    // Shows the page, taps its banner `index` and tells what is in front afterwards.
    std::string tapBanner(const char* page, int index) {
        auto navigation = home()->navigationController();
        // Each tap starts from the home screen, so a screen pushed by the previous case does not
        // affect this one.
        navigation->popToRootViewController(false);
        EXPECT_TRUE(driver::tap(driver::byText(page)));
        EXPECT_TRUE(driver::runUntilIdle());
        // On the Icons page the banner row is the second row; on the other pages it is the first.
        const int row = std::string(page) == "Icons" ? 1 : 0;
        auto cell = std::dynamic_pointer_cast<TopInformationAndSpecialBannersCell>(
            home()->topTableView()->cellForRowAtIndexPath({0, row}));
        if (!cell) return "no banner row";
        // The offset is 130 * index - 100, clamped at 0. For example, slot 8 gives 940 and slot 0
        // gives 0.
        cell->scrollView()->setContentOffset({std::max(0.0, 130.0 * index - 100), 0}, false);  // slot in view
        // The count is taken before the tap so that only an address opened by this tap is
        // reported.
        const std::size_t opened = kit::Application::shared().openedURLs().size();
        EXPECT_TRUE(driver::tap(cell->slot(static_cast<std::size_t>(index))->bannerButton()));
        EXPECT_TRUE(driver::wait(1));
        auto front = navigation->topViewController();
        // A pushed screen takes priority; otherwise the result is the last newly opened address,
        // or "none".
        if (front != home()) return describeLinkScreen(front);
        const auto& urls = kit::Application::shared().openedURLs();
        return urls.size() > opened ? "browser " + urls.back() : "none";
    }
};

TEST_F(SpecialBanners, EachPageFollowsItsOwnCommandsAndOpensWebPagesWhereTheCampaignPageWould) {
    launch();
    // Logging in as user 42 makes the link to user 42 open your own page, while the link to user
    // 43 opens another user's page.
    UVConnection::instance().updateToken("token", 42);
    struct Case {
        const char* page;
        int index;
        const char* opens;
    } const cases[] = {
        {"Icons", 0, "icon 101 single"},
        {"Icons", 1, "none"},  // id 0
        {"Icons", 2, "none"},  // no id
        {"Icons", 4, "none"},  // appli_list with an id
        {"Icons", 5, "none"},  // a stamps command
        {"Icons", 6, "own page"},
        {"Icons", 7, "icon list tag_id 5 tag"},
        {"Icons", 8, "campaign https://web.example/campaign.html #8"},
        {"Icons", 9, "none"},  // another scheme
        {"Wallpapers", 0, "wp 8 single"},
        {"Wallpapers", 1, "wp category 0/4 wp_category_id"},
        {"Wallpapers", 2, "wp category 2/2 color_id"},
        {"Wallpapers", 3, "wp list tag_id 6 tag"},
        {"Wallpapers", 4, "browser http://web.example/wp"},  // no campaign page left behind
        {"Wallpapers", 5, "none"},  // not a URL
        {"Wallpapers", 6, "none"},  // no host
        {"Wallpapers", 7, "browser HTTPS://web.example/banner.jpg"},
        {"Stamps", 0, "st 9 single"},
        {"Stamps", 1, "st category 0/7 st_category_id"},
        {"Stamps", 2, "st category 2/1 color_id"},
        {"Stamps", 3, "st list tag_id 3 tag"},
        {"Stamps", 4, "user 43"},
        {"Stamps", 5, "none"},  // an icons command
    };
    // The trace labels any failure with its page and slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.index));
        EXPECT_EQ(tapBanner(c.page, c.index), c.opens);
    }
}

TEST_F(SpecialBanners, TheAppListLinkOpensTheListOfTheFirstPreferredLanguage) {
    launch();
    // Only the first preferred language decides which app list opens.
    kit::Device::current().preferredLanguages = {"ja", "en"};
    EXPECT_EQ(tapBanner("Icons", 3), "apps ja");
    kit::Device::current().preferredLanguages = {"en", "ja"};
    EXPECT_EQ(tapBanner("Icons", 3), "apps");
}

TEST_F(SpecialBanners, ATapIsCountedWithTheBannersIndex) {
    launch();
    kit::ServiceLog::reset();
    tapBanner("Wallpapers", 1);
    tapBanner("Stamps", 2);
    tapBanner("Icons", 0);
    std::vector<std::string> events;
    // Only events that carry a banner index are kept, in the order the taps happened.
    for (const auto& call : kit::ServiceLog::calls("Analytics"))
        if (call.action == "tagEvent" && call.attributes.contains("SpecialBannerID"))
            events.push_back(call.name + " " + call.attributes["SpecialBannerID"].stringValue());
    EXPECT_EQ(events, (std::vector<std::string>{"壁紙_特集枠_TOP 1", "スタンプ_特集枠_TOP 2", "特集枠_TOP 0"}));
}

// The promoted-apps row: confirmation, then the adcrops look-up decides the address opened.
class PromotedAppDownload : public HomeScreenTest {
protected:
    void tapPromotedAppAndConfirm(const char* answer) {
        // Each tap must raise exactly one confirmation alert before anything opens.
        ASSERT_TRUE(driver::tap(driver::byClass("CPI_IconButton")));
        const auto alerts = kit::AlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "Move to AppStore");
        EXPECT_EQ(alerts[0]->message(), "Is it ok?");
        ASSERT_TRUE(driver::pressAlertButton(answer));
        ASSERT_TRUE(driver::runUntilIdle());
    }
    const std::vector<std::string>& opened() const { return kit::Application::shared().openedURLs(); }
};

TEST_F(PromotedAppDownload, TheListsLinkOpensWithTheUserAndTheEncodedCampaignWhileLoggedIn) {
    kit::Dict reply = iconsReply();
    reply.set("token_status", 1);
    kit::Dict result = *reply["result"].asDict();
    kit::Dict app = *result["cpi"][0].asDict();
    // The campaign id includes a space and an ampersand so that its encoding can be checked.
    app.set("asp_campaign_id", "c 1&x");
    result.set("cpi", kit::Array{app});
    reply.set("result", result);
    answer("/top/contents", reply);
    launch();
    UVConnection::instance().updateToken("token", 42);
    // Of the two listed entries, only the one with id "555" is expected to be used.
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        listed("111", "https://track.example/a?x=1"),
        listed("555", "https://track.example/b?x=2"),
    });
    tapPromotedAppAndConfirm("Yes");
    ASSERT_FALSE(opened().empty());
    // The user id from the token is added as suid, and the campaign as sad with the space encoded
    // as %20 and the ampersand as %26.
    EXPECT_EQ(opened().back(), "https://track.example/b?x=2&suid=42&sad=c%201%26x");
}

TEST_F(PromotedAppDownload, LoggedOutTheLinkOpensAloneAndAnAppNotListedOpensItsStoreAddress) {
    launch();
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        listed("555", "https://track.example/b?x=2")});
    tapPromotedAppAndConfirm("Yes");
    ASSERT_FALSE(opened().empty());
    // Without a login, the listed link opens with no parameters added.
    EXPECT_EQ(opened().back(), "https://track.example/b?x=2");

    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        listed("777", "https://track.example/c")});
    tapPromotedAppAndConfirm("Yes");
    // When the app is not in the list, the app's own address from the reply opens instead.
    EXPECT_EQ(opened().back(), "https://apps.example/app");
}

TEST_F(PromotedAppDownload, NoOpensNothingAndAFailedListShowsTheFailureOnly) {
    launch();
    const std::size_t before = opened().size();
    tapPromotedAppAndConfirm("No");
    // Answering "No" means no look-up is made at all.
    EXPECT_TRUE(kit::ServiceLog::calls("adcrops").empty());

    kit::AdcropsListController::setAnswer(kit::Error{"net", -1, "The network is down."});
    tapPromotedAppAndConfirm("Yes");
    const auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Connection failed.");
    EXPECT_EQ(alerts[0]->message(), "The network is down.");
    // A failed look-up shows a single alert with the error text and opens no address.
    EXPECT_EQ(opened().size(), before);
}

// Whatever address a reply or the ad network gives a promoted app, only a store address opens.
struct StoreLinkCase {
    const char* name;
    const char* clickURL;  // the app's own address in "/top/contents"
    const char* listed;    // the ad network's link for it, or none
    const char* expected;  // what opens, or nothing
};

class PromotedAppStoreLink : public PromotedAppDownload, public testing::WithParamInterface<StoreLinkCase> {};

TEST_P(PromotedAppStoreLink, OpensOnlyAStoreAddress) {
    const StoreLinkCase& c = GetParam();
    // The other app's scheme is made available here, so a rejection of it depends on the link rule
    // rather than on the scheme being unavailable.
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    kit::Dict reply = iconsReply();
    kit::Dict result = *reply["result"].asDict();
    kit::Dict app = *result["cpi"][0].asDict();
    app.set("click_url", c.clickURL);
    result.set("cpi", kit::Array{app});
    reply.set("result", result);
    answer("/top/contents", reply);
    launch();
    std::vector<kit::AdcropsEntry> entries;
    if (c.listed) entries.push_back(listed("555", c.listed));
    kit::AdcropsListController::setAnswer(entries);
    tapPromotedAppAndConfirm("Yes");
    // A null expected value means that nothing at all may be opened, not even a fallback.
    EXPECT_EQ(opened(), c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
}

// HTTPS and the store scheme are accepted in any letter case. Plain HTTP and other schemes are
// rejected, including a listed link whose app address was HTTPS. Each case name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PromotedAppStoreLink,
    testing::Values(StoreLinkCase{"AnotherAppsScheme", "puzzlegarden://steal?x=1", nullptr, nullptr},
                    StoreLinkCase{"PlainHttp", "http://apps.example/app", nullptr, nullptr},
                    StoreLinkCase{"HttpsInCapitals", "HTTPS://apps.example/app", nullptr, "HTTPS://apps.example/app"},
                    StoreLinkCase{"TheStoresScheme", "Itms-Apps://itunes.example/id555", nullptr,
                                  "Itms-Apps://itunes.example/id555"},
                    StoreLinkCase{"AListedLinkOfAnotherScheme", "https://apps.example/app", "puzzlegarden://steal",
                                  nullptr}),
    [](const testing::TestParamInfo<StoreLinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hometest
