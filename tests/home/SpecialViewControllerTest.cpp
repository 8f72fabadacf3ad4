/*
 * Tests the campaign web page screen. Each test launches the app, pushes a SpecialViewController
 * holding an address onto the home screen's navigation stack, then drives its web view by
 * finishing loads or clicking links. It then checks what the application handed to the system,
 * which screen came to the front, and whether the busy and activity views show. The CampaignPage
 * fixture bundles these steps: open pushes the page, click reports a link's outcome and returns to
 * the page, and download answers the confirmation that app_dl links raise before their ad-list
 * look-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "LinkScreenDescription.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "home/SpecialViewController.h"
#include "AdcropsEntry.h"
#include "services/AdcropsListController.h"
#include "services/ServiceLog.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/URLCache.h"

namespace hometest {
namespace {

namespace driver = kit::driver;


// An https address on the service's own host. App links are followed only on pages from this host,
// as the test with another site's page shows.
const char* const kServicePage = "https://www.tavelin.app/special/1.html";

// Parses text into a kit::URL. Text that does not parse records a test failure and yields an empty
// URL, so the caller can still run to its end.
kit::URL url(const std::string& text) {
    auto parsed = kit::URL::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(kit::URL{});
}

// Fixture for the page tests. The application's opened-address list and the shown alerts are read
// back through kit::Application and kit::AlertView.
class CampaignPage : public HomeScreenTest {
protected:
    // Launches the application and opens the campaign page of `address` from the home screen.
    std::shared_ptr<SpecialViewController> open(const std::string& address) {
        launch();
        auto page = SpecialViewController::create();
        page->setUrl(address);
        page->setPageID(3);
        home()->navigationController()->pushViewController(page, false);
        // Running until idle lets the first load request go out before the caller inspects the web
        // view.
        EXPECT_TRUE(driver::runUntilIdle());
        return page;
    }

    // Clicks `link` in the page; whether it loaded, and what is in front afterwards.
    std::string click(const std::shared_ptr<SpecialViewController>& page, const std::string& link) {
        // clickLink returns true only when the web view goes on to load the link; false means the
        // page took the link itself or refused it.
        const bool loaded = page->webView()->clickLink(url(link));
        // One second gives any pushed screen or opened address time to appear.
        EXPECT_TRUE(driver::wait(1));
        auto front = page->navigationController()->topViewController();
        // "none" means the page is still on top; otherwise describeLinkScreen names the pushed
        // screen, for example "icon 5 single".
        const std::string shown = front == page ? "none" : describeLinkScreen(front);
        // Popping back to the page makes each clicked link start from the same screen.
        if (front != page) page->navigationController()->popToViewController(page, false);
        // An https link of the service gives "loaded, none": it loads in place and pushes nothing.
        return (loaded ? "loaded, " : "") + shown;
    }

    // Every address the application handed to the system, in the order it was opened.
    std::vector<std::string> opened() const { return kit::Application::shared().openedURLs(); }

    // Taps an "app_dl" link and answers the confirmation.
    void download(const std::shared_ptr<SpecialViewController>& page, const std::string& link, const char* answer) {
        // An app_dl link never loads. It raises exactly one alert with this title and message.
        EXPECT_FALSE(page->webView()->clickLink(url(link)));
        const auto alerts = kit::AlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "Move to AppStore");
        EXPECT_EQ(alerts[0]->message(), "Is it ok?");
        // `answer` is the title of the button to press, "Yes" or "No".
        ASSERT_TRUE(driver::pressAlertButton(answer));
        // Lets the ad-list look-up and anything it opens finish before the caller checks.
        EXPECT_TRUE(driver::runUntilIdle());
    }
};

// The first request skips the local cache and times out after 30 s. While it runs, only the
// activity view shows and the busy view stays hidden; finishLoad hides both. No download details
// are held yet.
TEST_F(CampaignPage, LoadsItsAddressIgnoringTheCacheAndHidesTheBusyViewsWhenLoaded) {
    auto page = open(kServicePage);
    EXPECT_EQ(page->title(), "Special page");
    EXPECT_FALSE(app->mainView());
    const kit::URLRequest& request = page->webView()->request();
    EXPECT_EQ(request.url.absoluteString(), kServicePage);
    EXPECT_EQ(request.cachePolicy, kit::CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(request.timeoutInterval, 30);
    EXPECT_TRUE(page->busyView()->isHidden());
    EXPECT_FALSE(page->activityView()->isHidden());
    EXPECT_TRUE(page->adcrops_dic().empty());

    page->webView()->finishLoad();
    EXPECT_TRUE(page->busyView()->isHidden());
    EXPECT_TRUE(page->activityView()->isHidden());
}

// removeAllCachedResponsesCount counts calls, so the difference shows that pushing the page clears
// the shared cache exactly once. It also shows that the request is issued without running the
// loop.
TEST_F(CampaignPage, TheFirstLoadEmptiesTheSharedCacheFirst) {
    launch();
    auto& cache = kit::URLCache::sharedURLCache();
    const int before = cache.removeAllCachedResponsesCount();
    auto page = SpecialViewController::create();
    page->setUrl(kServicePage);
    home()->navigationController()->pushViewController(page, false);
    EXPECT_EQ(cache.removeAllCachedResponsesCount() - before, 1);
    EXPECT_EQ(page->webView()->request().url.absoluteString(), kServicePage);
}

// The page fills the window from the navigation bar's bottom edge to no lower than 568. The web
// view and busy view cover exactly that area, and the activity view and the busy view's spinner
// sit at its centre.
TEST_F(CampaignPage, ThePageAndItsBusyViewsFitTheAreaUnderTheNavigationBar) {
    auto page = open(kServicePage);
    const kit::Rect area = page->view()->convertRectToWindow(page->view()->bounds());
    const auto bar = page->navigationController()->navigationBar();
    EXPECT_FALSE(page->navigationController()->isNavigationBarHidden());
    EXPECT_EQ(area.y(), bar->convertRectToWindow(bar->bounds()).maxY());
    EXPECT_LE(area.maxY(), 568);
    EXPECT_EQ(page->webView()->convertRectToWindow(page->webView()->bounds()), area);
    EXPECT_EQ(page->busyView()->convertRectToWindow(page->busyView()->bounds()), area);
    const kit::Rect busy = page->activityView()->convertRectToWindow(page->activityView()->bounds());
    EXPECT_EQ(busy.midX(), area.midX());
    EXPECT_EQ(busy.midY(), area.midY());
    const auto spinner = page->busyView()->indicator();
    const kit::Rect spinning = spinner->convertRectToWindow(spinner->bounds());
    EXPECT_EQ(spinning.midY(), area.midY());
}

// A plain http address is opened by the system; the web view gets an empty request.
TEST_F(CampaignPage, AnHttpAddressGoesToTheBrowserInsteadOfLoading) {
    auto page = open("http://www.tavelin.app/special/1.html");
    EXPECT_EQ(opened(), std::vector<std::string>{"http://www.tavelin.app/special/1.html"});
    EXPECT_TRUE(page->webView()->request().url.isEmpty());
}

// Whatever way the first load ends, no indicator is left showing and the web view is not loading.
TEST_F(CampaignPage, NoBusyIndicatorOutlivesTheFirstLoad) {
    const struct {
        const char* address;
        double silence;  // seconds the page's host stays silent
    } cases[] = {
        {"http://www.tavelin.app/special/1.html", 0},  // to the browser
        {"https://www.tavelin.app/special/banner.png", 0},  // to the system
        {"javascript:alert(1)", 0},                         // refused
        {"tavelin://a/icon_detail?id=3", 0},                // refused: no page of the service yet
        {"not a link", 0},                                  // never starts
        {kServicePage, 31},                                 // fails when its time is up
    };
    // One launch serves every case; each case pops back to the root screen when done.
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto page = SpecialViewController::create();
        page->setUrl(c.address);
        home()->navigationController()->pushViewController(page, false);
        ASSERT_TRUE(driver::runUntilIdle());
        // Only the silent host keeps the activity view up. Waiting 31 s passes the 30 s timeout
        // set on the request, so the load fails.
        if (c.silence > 0) {
            EXPECT_FALSE(page->activityView()->isHidden());
            EXPECT_TRUE(driver::wait(c.silence));
        }
        EXPECT_FALSE(page->webView()->isLoading());
        EXPECT_TRUE(page->activityView()->isHidden());
        EXPECT_TRUE(page->busyView()->isHidden());
        home()->navigationController()->popToRootViewController(false);
    }
}

// The scheme is compared in any case, so an upper-case HTTPS address loads in the web view and is
// not opened by the system.
TEST_F(CampaignPage, AnHttpsAddressInCapitalsLoadsInPlace) {
    auto page = open("HTTPS://www.tavelin.app/special/1.html");
    EXPECT_FALSE(page->webView()->request().url.isEmpty());
    EXPECT_TRUE(opened().empty());
}

// The custom scheme is made installed so that it is refused on its merits, and a token for user 42
// lets user_detail be checked with the user's own id. App links push screens without loading, id 0
// and unknown paths push nothing, service pages load in place, pictures and http addresses go to
// the system, and other schemes are dropped.
TEST_F(CampaignPage, LinksOfTheServicesPageOpenTheirScreensWithoutLoading) {
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    UVConnection::instance().updateToken("token", 42);
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    struct Case {
        const char* link;
        const char* result;
    } const cases[] = {
        {"tavelin://a/icon_detail?id=5", "icon 5 single"},
        {"Tavelin://a/icon_detail?id=8", "icon 8 single"},  // schemes compare in any case
        {"tavelin://a/wp_detail?id=6", "wp 6 single"},
        {"tavelin://a/st_detail?id=7", "st 7 single"},
        {"tavelin://a/user_detail?id=42", "user 42"},  // the other-user page even for the own id
        {"tavelin://a/category?id=4", "icon category 0/4 category_id"},
        {"tavelin://a/color?id=3", "icon category 2/3 color_id"},
        {"tavelin://a/tag?id=5", "icon list tag_id 5 -"},
        {"tavelin://a/icon_detail?id=0", "none"},
        {"tavelin://a/wp_category?id=4", "none"},
        {"tavelin://a/appli_list", "none"},
        {"https://www.tavelin.app/special/2.html", "loaded, none"},
        {"HTTPS://www.tavelin.app/special/3.html", "loaded, none"},
        {"https://cdn.example/banner.png", "none"},
        {"https://cdn.example/photo.jpg", "none"},
        {"https://cdn.example/BANNER.PNG", "none"},  // picture endings compare in any case
        {"https://cdn.example/Photo.Jpg", "none"},
        {"http://www.example/page.html", "none"},
        {"HTTP://www.example/other.html", "none"},
        {"puzzlegarden://steal?x=1", "none"},
        {"mailto:a@example.com", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(click(page, c.link), c.result);
        // Going back after a loaded case returns the web view to the service page before the next
        // link.
        if (std::string_view(c.result).starts_with("loaded")) page->webView()->goBack();
    }
    // Exactly the four picture addresses and two http addresses were opened, in click order and
    // with their case kept.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://cdn.example/banner.png", "https://cdn.example/photo.jpg",
                                                  "https://cdn.example/BANNER.PNG", "https://cdn.example/Photo.Jpg",
                                                  "http://www.example/page.html", "HTTP://www.example/other.html"}));
}

// On another host's page, app links open no screen and app_dl raises no confirmation.
TEST_F(CampaignPage, LinksOfAnotherSitesPageAreRefusedAndNotFollowed) {
    auto page = open("https://elsewhere.example/campaign.html");
    page->webView()->finishLoad();
    EXPECT_EQ(click(page, "tavelin://a/icon_detail?id=5"), "none");
    EXPECT_FALSE(page->webView()->clickLink(url("tavelin://a/app_dl?id=1&store_id=555")));
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
}

// Logged in as user 42, with the ad list holding store id 555. After "Yes", the tracked link gets
// suid=42 and sad set to the link's campaign_id, c1. The percent-encoded store_url is kept decoded
// in adcrops_dic, and the busy view is hidden again.
TEST_F(CampaignPage, ADownloadOpensTheTrackedLinkWhileLoggedIn) {
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    UVConnection::instance().updateToken("token", 42);
    kit::UserDefaults::standard().setBool(true, "Login_Status");
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        listed("555", "https://track.example/b?x=2")});
    download(page, "tavelin://a/app_dl?id=1&store_id=555&campaign_id=c1&store_url=https%3A%2F%2Fstore.example%2Fa",
             "Yes");
    // The store_url parameter is stored decoded: %3A%2F%2F becomes "://".
    EXPECT_EQ(page->adcrops_dic()["store_url"].stringValue(), "https://store.example/a");
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "https://track.example/b?x=2&suid=42&sad=c1");
    EXPECT_TRUE(page->busyView()->isHidden());
}

// Store id 555 is not answered as listed here, so the link's own store_url decides. It opens only
// when its decoded scheme is https or itms-apps in any case; http, javascript and the installed
// custom scheme open nothing.
TEST_F(CampaignPage, AnUnlistedAppOpensTheLinksStoreAddressOnlyWhenItIsTheStores) {
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    struct Case {
        const char* storeURL;
        bool opens;
    } const cases[] = {
        {"https%3A%2F%2Fstore.example%2Fa", true},
        {"HTTPS%3A%2F%2Fstore.example%2Fa", true},
        {"itms-apps%3A%2F%2Fitunes.example%2Fapp%2Fid555", true},
        {"ITMS-APPS%3A%2F%2Fitunes.example%2Fapp%2Fid555", true},
        {"http%3A%2F%2Fstore.example%2Fa", false},
        {"javascript%3Aalert(1)", false},
        {"puzzlegarden%3A%2F%2Fsteal%3Fx%3D1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeURL);
        // Counting from the size before each case measures only that case's opening.
        const std::size_t before = opened().size();
        download(page, std::string("tavelin://a/app_dl?id=1&store_id=555&store_url=") + c.storeURL, "Yes");
        EXPECT_EQ(opened().size(), before + (c.opens ? 1 : 0));
    }
}

// A listed link to an installed custom scheme is not opened, and the link's https store_url is not
// opened in its place.
TEST_F(CampaignPage, AListedLinkOpensOnlyWhenItIsAStoreAddress) {
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{listed("555", "puzzlegarden://steal?x=1")});
    download(page, "tavelin://a/app_dl?id=1&store_id=555&store_url=https%3A%2F%2Fstore.example%2Fa", "Yes");
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(page->busyView()->isHidden());
}

// "No" makes no ad-list look-up and leaves the busy view hidden. A link without store_id still
// asks. After "Yes", the busy view shows until about two seconds later, when a "Connection
// failed." alert with an empty message replaces it, still without any look-up.
TEST_F(CampaignPage, NoStoreIdFailsAfterTwoSecondsAndNoAsksNothing) {
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    download(page, "tavelin://a/app_dl?id=1&store_id=555", "No");
    EXPECT_TRUE(kit::ServiceLog::calls("adcrops").empty());
    EXPECT_TRUE(page->busyView()->isHidden());

    download(page, "tavelin://a/app_dl?id=1", "Yes");
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    EXPECT_FALSE(page->busyView()->isHidden());
    EXPECT_TRUE(driver::wait(2.5));
    const auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Connection failed.");
    EXPECT_EQ(alerts[0]->message(), "");
    EXPECT_TRUE(page->busyView()->isHidden());
    EXPECT_TRUE(kit::ServiceLog::calls("adcrops").empty());
}

// The page is popped and released after "Yes" but before the look-up's answer runs. The weak
// pointer expiring shows that nothing else keeps the page alive, and nothing is opened for it.
TEST_F(CampaignPage, APageThatWentAwayDuringTheLookUpHearsNothing) {
    auto page = open(kServicePage);
    page->webView()->finishLoad();
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        listed("555", "https://track.example/b")});
    EXPECT_FALSE(page->webView()->clickLink(url("tavelin://a/app_dl?id=1&store_id=555")));
    ASSERT_TRUE(driver::pressAlertButton("Yes"));
    home()->navigationController()->popToRootViewController(false);
    const std::weak_ptr<SpecialViewController> gone = page;
    page.reset();
    EXPECT_TRUE(driver::runUntilIdle());
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(opened().empty());
}

}  // namespace
}  // namespace hometest
