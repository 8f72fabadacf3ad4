// The announcement and message pages that the News tab opens, against the local service.
#include <gtest/gtest.h>

#include "FeedMainPageFixture.h"
#include "community/NewsDetailPageViewController.h"
#include "community/NewsMessagePageViewController.h"
#include "core/UVNews.h"
#include "core/ui/ActivityView.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "driver/WebPages.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/ScreenDrawing.h"
#include "ui/URLCache.h"
#include "ui/WebView.h"
#include "support/PixelRange.h"

namespace communitytest {
namespace {

// Fixture for the pages pushed from the News tab; open() runs `set` on the new page before pushing
// it, so the URL or message id is in place before the page loads.
class NewsPages : public CommunityTabTest {
protected:
    template <class Page>
    std::shared_ptr<Page> open(const std::function<void(Page&)>& set) {
        openTab(kNewsTab);
        auto page = Page::create();
        set(*page);
        tab(kNewsTab)->pushViewController(page, false);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only stand in functions
        // that return void.
        EXPECT_TRUE(kit::driver::runUntilIdle());
        return page;
    }
    // The demo user's first message, opened; its row of the service's data in `message`.
    std::shared_ptr<NewsMessagePageViewController> openFirstMessage(kit::Dict& message) {
        // Takes the first direct message for demo from the service's store; the out parameter lets
        // the tests compare the labels with that row.
        message = store->queryRow(
            "SELECT id, title, text FROM news WHERE user_id = ? AND type = 'direct_message' LIMIT 1", {kDemo});
        EXPECT_FALSE(message.empty());
        return open<NewsMessagePageViewController>(
            [&](NewsMessagePageViewController& p) { p.setMessage_id(message["id"].intValue()); });
    }
    std::shared_ptr<NewsDetailPageViewController> announcement(const std::string& url) {
        return open<NewsDetailPageViewController>([&](NewsDetailPageViewController& p) { p.setUrl(url); });
    }
    // The loading overlay counts as covering only while it is neither hidden nor fully
    // transparent, so fading it to alpha 0 is enough to uncover the page.
    static bool covered(const NewsDetailPageViewController& page) {
        return !page.LoadView()->isHidden() && page.LoadView()->alpha() > 0;
    }
};

TEST_F(NewsPages, AnAnnouncementLoadsItsPageAfreshAndItsLinksGoToTheBrowser) {
    const std::string url = "https://www.tavelin.app/info/1";
    // The cache is reset first, so a count of at least 1 afterwards shows that opening the page
    // itself cleared cached responses.
    kit::URLCache::sharedURLCache().reset();
    auto page = announcement(url);
    EXPECT_EQ(page->title(), "Announcements");
    const auto& request = page->Web_View()->request();
    EXPECT_EQ(request.url.absoluteString(), url);
    // Loaded afresh: the request ignores local cache data and times out after 30 seconds.
    EXPECT_EQ(request.cachePolicy, kit::CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(request.timeoutInterval, 30);
    EXPECT_GE(kit::URLCache::sharedURLCache().removeAllCachedResponsesCount(), 1);
    EXPECT_TRUE(covered(*page));
    // A link clicked while the page is still loading is not followed either.
    EXPECT_FALSE(kit::driver::clickLink(kit::driver::Element(page->Web_View()), "https://example.com/b"));
    ASSERT_TRUE(kit::driver::finishLoad(kit::driver::Element(page->Web_View())));
    // The overlay goes only after the load has finished and the 1.5 second wait has passed.
    ASSERT_TRUE(kit::driver::wait(1.5));
    EXPECT_FALSE(covered(*page));

    const auto& browser = kit::Application::shared().browserURLs();
    // None of the three is opened in the web view; only the https link reaches the browser list,
    // and the javascript and tel links go nowhere.
    for (const char* link : {"https://example.com/a", "javascript:alert(1)", "tel:0123"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(page->Web_View()->clickLink(*kit::URL::parse(link)));  // never followed in place
    }
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(browser, std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(page->Web_View()->request().url.absoluteString(), url);
}

TEST_F(NewsPages, AnAnnouncementLoadsOnlyAWebAddressAndAFailedLoadUncoversIt) {
    // A file address never starts a load: the request URL stays empty and no overlay remains after
    // the wait.
    auto other = announcement("file:///etc/passwd");
    ASSERT_TRUE(kit::driver::wait(1.5));
    EXPECT_FALSE(other->Web_View()->isLoading());
    EXPECT_EQ(other->Web_View()->request().url.absoluteString(), "");
    EXPECT_FALSE(covered(*other));

    // Popping to the root first pushes the failing page straight onto the News list.
    tab(kNewsTab)->popToRootViewController(false);
    auto failing = announcement("https://www.tavelin.app/info/2");
    // A failed load must lift the overlay just as a finished one does.
    ASSERT_TRUE(kit::driver::failLoad(kit::driver::Element(failing->Web_View())));
    ASSERT_TRUE(kit::driver::wait(1.5));
    EXPECT_FALSE(covered(*failing));
}

TEST_F(NewsPages, AMessageShowsItsTitleAndTextOrTheServicesRefusal) {
    kit::Dict message;
    auto page = openFirstMessage(message);
    EXPECT_EQ(page->title(), "Message");
    EXPECT_EQ(page->title_label()->text(), message["title"].stringValue());
    EXPECT_EQ(page->message_label()->text(), message["text"].stringValue());

    tab(kNewsTab)->popToRootViewController(false);
    // 99999 is taken as an id with no message: the service's refusal comes back as an "Error"
    // alert, and the title label stays empty.
    auto missing =
        open<NewsMessagePageViewController>([](NewsMessagePageViewController& p) { p.setMessage_id(99999); });
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "The message was not found.");
    EXPECT_EQ(missing->title_label()->text(), "");
}

// The title and the text read as dark lines on the light page, the text from the top of its area
// and within the page, above the tab bar.
TEST_F(NewsPages, AMessageReadsDarkOnThePageFromTheTopOfItsArea) {
    kit::Dict message;
    auto page = openFirstMessage(message);
    // The page's bounds in window coordinates, the limit that each label's bottom must stay
    // within.
    const kit::Rect pageArea = page->view()->convertRectToWindow(page->view()->bounds());
    // Drawn at scale 1, so label rectangles in window points can be used as pixel rectangles
    // without scaling.
    const auto screen = kit::drawScreen(1);
    for (const auto& label : {page->title_label(), page->message_label()}) {
        SCOPED_TRACE(label->text());
        ASSERT_FALSE(label->text().empty());
        const kit::Rect area = label->convertRectToWindow(label->bounds());
        EXPECT_LE(area.maxY(), pageArea.maxY());
        // Only the label's top 20 points are sampled: darkest under 100 and lightest over 200
        // there means glyphs dark on light begin at the top of the area.
        const auto [darkest, lightest] = support::greenRange(*screen, {area.x(), area.y(), area.width(), 20});
        EXPECT_LT(darkest, 100);
        EXPECT_GT(lightest, 200);
    }
}

TEST_F(NewsPages, AMessageThatComesAfterThePageHasGoneIsDropped) {
    openTab(kNewsTab);
    auto page = NewsMessagePageViewController::create();
    page->setMessage_id(99999);
    tab(kNewsTab)->pushViewController(page, false);
    // Popped before the answer arrives; once the run loop is idle no alert may appear for the page
    // that has gone.
    tab(kNewsTab)->popViewController(false);  // before the answer
    ASSERT_TRUE(kit::driver::runUntilIdle());
    EXPECT_EQ(alertTitle(), "");

    // With the service unreachable, the failure shows as a titled alert with an empty message.
    serviceReachable(false);
    auto offline = open<NewsMessagePageViewController>([](NewsMessagePageViewController& p) { p.setMessage_id(1); });
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(alertMessage(), "");
}

}  // namespace
}  // namespace communitytest
