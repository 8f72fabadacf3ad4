/*
 * Drives the app-search page, a web view controller pushed on the home screen's navigation stack,
 * through the scripted driver. The fixture's open() sets the web base address, launches the app if
 * needed, sets one preferred language, dismisses leftover alerts, pops to root and pushes a fresh
 * page for icon 5; front() reports whatever controller is then on top. Tests check the request the
 * page posts and its first state, the busy overlay after a failed load, and the help button. They
 * also check how links followed inside a loaded page are handled: which ones load in the web view,
 * which push the confirmation page or the app list, and that app links are only honoured while the
 * page shows the service's own https pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HomeScreenFixture.h"
#include "account/SettingDetailViewController.h"
#include "core/AppSettings.h"
#include "core/ui/ActivityView.h"
#include "driver/Touch.h"
#include "driver/WebPages.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "shortcut/LinkIconAppSearchViewController.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/URLCache.h"

namespace shortcuttest {
namespace {

namespace driver = kit::driver;

// The exact address the page must post to: the web base address set in open() followed by
// /apply/search.
constexpr const char* kPage = "https://www.tavelin.app/apply/search";

class AppSearchPage : public hometest::HomeScreenTest {
protected:
    // The base address is set before the page is created because the page's request is built from
    // it; each call starts a new page, so a loop of cases never reuses the previous one.
    std::shared_ptr<LinkIconAppSearchViewController> open(const std::string& language = "en") {
        AppSettings::shared().set("web_base_url", "https://www.tavelin.app");
        if (!app) launch();
        kit::Device::current().preferredLanguages = {language};
        while (!kit::AlertView::shownAlerts().empty()) driver::pressAlertButton(0);
        // Popping to root after the alerts are gone leaves the pushed page as the only one above
        // home, so comparing front() with it tells whether a link pushed anything.
        home()->navigationController()->popToRootViewController(false);
        auto page = LinkIconAppSearchViewController::create();
        // Icon 5 is what the posted body carries as icon_id and what app links in these tests are
        // matched against.
        page->setIconID(5);
        home()->navigationController()->pushViewController(page, false);
        // Only the push and the start of the load are run here; the load stays open until a test
        // ends it with finishLoad or failLoad.
        EXPECT_TRUE(driver::runUntilIdle());
        return page;
    }
    // A raw pointer, compared with page.get() to detect a newly pushed controller.
    kit::ViewController* front() const { return home()->navigationController()->topViewController().get(); }
    // Follows a link in the page (whose load has ended) and tells whether the web view let it load.
    static bool follow(LinkIconAppSearchViewController& page, const std::string& link) {
        EXPECT_TRUE(driver::clickLink(link));
        // Read straight after the click, before the loop turns, so it shows whether the web view
        // started a navigation; a link the page intercepts never starts one.
        const bool loads = page.searchView()->isLoading();
        // Running until idle afterwards lets any push the link caused finish before the caller
        // inspects front().
        EXPECT_TRUE(driver::runUntilIdle());
        return loads;
    }
};

TEST_F(AppSearchPage, PostsTheIconAndLanguageToTheServicesPage) {
    // The count is taken before open(), so the later check proves that opening the page emptied
    // the shared cache exactly once.
    const int emptied = kit::URLCache::sharedURLCache().removeAllCachedResponsesCount();
    auto page = open("ja");
    const kit::URLRequest& request = page->searchView()->request();
    EXPECT_EQ(request.url.absoluteString(), kPage);
    EXPECT_EQ(request.method, "POST");
    // The body is form-encoded from the icon set in open() and the language passed to it, icon_id
    // first and locale second.
    EXPECT_EQ(std::string(request.body.begin(), request.body.end()), "icon_id=5&locale=ja");
    EXPECT_EQ(kit::URLCache::sharedURLCache().removeAllCachedResponsesCount(), emptied + 1);
    EXPECT_EQ(page->title(), "");
    EXPECT_FALSE(page->activityView()->isHidden());
    EXPECT_FALSE(page->goBackButton()->isEnabled());

    // Following an ordinary page of the same site loads normally and adds history, so back becomes
    // enabled while forward stays disabled.
    ASSERT_TRUE(driver::finishLoad());
    EXPECT_TRUE(follow(*page, "https://www.tavelin.app/apply/search?page=2"));
    ASSERT_TRUE(driver::finishLoad());
    EXPECT_TRUE(page->goBackButton()->isEnabled());
    EXPECT_FALSE(page->goForwardButton()->isEnabled());
}

TEST_F(AppSearchPage, AFailedLoadTakesTheBusyOverlayAway) {
    auto page = open();
    ASSERT_FALSE(page->activityView()->isHidden());
    ASSERT_TRUE(driver::failLoad());
    // The overlay is only checked after a 1.5-second wait following the failure; the network
    // activity indicator must be off by then too.
    ASSERT_TRUE(driver::wait(1.5));
    EXPECT_TRUE(page->activityView()->isHidden());
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(AppSearchPage, HelpShowsManualPageTenExceptInKorean) {
    // open() pops to root before pushing, so the Korean page is gone when the English one is
    // opened; only the latter gets a help button.
    EXPECT_FALSE(open("ko")->navigationItem().rightBarButtonItem());
    auto page = open("en");
    ASSERT_TRUE(page->navigationItem().rightBarButtonItem());
    ASSERT_TRUE(driver::tap(driver::Element(page->navigationItem().rightBarButtonItem())));
    ASSERT_TRUE(driver::runUntilIdle());
    // The help button presents a navigation controller modally, and its first controller is the
    // settings detail page loading manual page 10.
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(presented);
    auto help = std::dynamic_pointer_cast<SettingDetailViewController>(presented->viewControllers().front());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->webView()->request().url.absoluteString(), "https://www.tavelin.app/manual/page/10");
}

TEST_F(AppSearchPage, AnAppLinkOpensTheConfirmationPageWithItsLinkData) {
    auto page = open();
    ASSERT_TRUE(driver::finishLoad());
    // follow returns false because the page handles the app link itself instead of loading it; the
    // decoded schemes value is split at its comma into two entries.
    EXPECT_FALSE(follow(*page, "tavelin://tavelin/app?icon_id=5&schemes=night%3A%2F%2F%2Cradio&app_name=N%C3%A4me%FF"
                        "&app_img=https%3A%2F%2Fimg.example%2Fa.png&icon_img=https%3A%2F%2Fimg.example%2Fi.png"
                        "&itunes_link=https%3A%2F%2Fitunes.apple.com%2Fapp%2Fid7&store_id=7"));
    auto confirmation = dynamic_cast<LinkIconSetPageViewController*>(front());
    ASSERT_TRUE(confirmation);
    EXPECT_TRUE(confirmation->isFromWebView());
    EXPECT_FALSE(confirmation->hidesBottomBarWhenPushed());
    // Each query field lands under another key in the link data, e.g. app_img becomes
    // link_image_url and icon_id becomes the text "5"; app_name fills both icon_name and
    // icon_link.
    const kit::Dict& data = confirmation->link_icon_data().values;
    EXPECT_EQ(data, (kit::Dict{{"icon_name", "N%C3%A4me%FF"},  // not UTF-8: kept as written
                               {"icon_link", "N%C3%A4me%FF"},
                               {"url_schemes_array", kit::Array{"night://", "radio"}},
                               {"iconID", "5"},
                               {"link_image_url", "https://img.example/a.png"},
                               {"icon_image_url", "https://img.example/i.png"},
                               {"iTunes_link", "https://itunes.apple.com/app/id7"},
                               {"store_id", "7"}}));
}

// An app command opens the confirmation page only with a nonzero icon_id, and appli_list opens the
// list only without one. Other commands, other hosts and other schemes open nothing and never
// load; only the plain web link loads inside the page.
TEST_F(AppSearchPage, LinksOpenWhatTheirCommandAndIconIdAllow) {
    const struct {
        const char* link;
        bool loads;
        const char* opens;  // "page": nothing new in front
    } cases[] = {
        {"tavelin://tavelin/app?icon_id=1&schemes=a", false, "confirmation"},
        {"tavelin://tavelin/app?schemes=a", false, "page"},
        {"tavelin://tavelin/app?icon_id=0&schemes=a", false, "page"},
        {"tavelin://tavelin/appli_list", false, "list"},
        {"tavelin://tavelin/appli_list?icon_id=5", false, "page"},
        {"tavelin://tavelin/other?icon_id=5", false, "page"},
        {"tavelin://app", false, "page"},
        {"itms-apps://itunes.apple.com/app/id7", false, "page"},
        {"mailto:a@example.com", false, "page"},
        {"http://www.example.com/", true, "page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        auto page = open();
        ASSERT_TRUE(driver::finishLoad());
        EXPECT_EQ(follow(*page, c.link), c.loads);
        // The page itself is tested first, then the two controller types; "other" is expected by
        // no case, so it marks an unexpected push.
        const std::string opens = front() == page.get()                                         ? "page"
                                  : dynamic_cast<LinkIconSetPageViewController*>(front())       ? "confirmation"
                                  : dynamic_cast<LinkIconADtop_NonJapanViewController*>(front()) ? "list"
                                                                                                 : "other";
        EXPECT_EQ(opens, c.opens);
        // A list opened from a link is marked as opened from the web view.
        if (auto list = dynamic_cast<LinkIconADtop_NonJapanViewController*>(front())) {
            EXPECT_TRUE(list->isFromWebView());
        }
    }
}

// The three origins differ from the service's pages by host, by plain http on the same host, and
// by a host that merely begins with the service's host name.
TEST_F(AppSearchPage, OnlyTheServicesOwnPagesMayFollowAppLinks) {
    const char* others[] = {"https://elsewhere.example/apps", "http://www.tavelin.app/apply/search",
                            "https://www.tavelin.app.example/apply/search"};
    for (const char* other : others) {
        SCOPED_TRACE(other);
        auto page = open();
        ASSERT_TRUE(driver::finishLoad());
        // The foreign page loads normally; once it is shown, neither kind of app link may push
        // anything.
        EXPECT_TRUE(follow(*page, other));
        ASSERT_TRUE(driver::finishLoad());
        EXPECT_FALSE(follow(*page, "tavelin://tavelin/app?icon_id=5&schemes=a"));
        EXPECT_FALSE(follow(*page, "tavelin://tavelin/appli_list"));
        EXPECT_EQ(front(), page.get());
    }
}

}  // namespace
}  // namespace shortcuttest
