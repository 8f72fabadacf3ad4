/*
 * Runs over the four ranking screens and checks their ad strip. In JP it loads the ranking ad page
 * into a 320 by 50 strip at the bottom, with the table ending at the strip's top. There, a tapped
 * web link is handed to the browser, other links go nowhere, and the page's own redirect loads
 * inside. In another country the strip is hidden, nothing is loaded and the table reaches the
 * bottom. Each parameter's open function calls back into the fixture, which serves the ranking
 * path, opens the screen and returns its view, table and ad web view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ListScreenFixture.h"
#include "core/AppSettings.h"
#include "driver/Element.h"
#include "driver/WebPages.h"
#include "foundation/Device.h"
#include "lists/DLRankingViewController.h"
#include "lists/StampDLRankingViewController.h"
#include "lists/UserRankingViewController.h"
#include "lists/WallpaperDLRankingViewController.h"
#include "ui/Application.h"
#include "ui/TableView.h"
#include "ui/WebView.h"

namespace liststest {
namespace {

namespace driver = kit::driver;

// What a ranking screen shows once open: its view, its table and its layout's ad web view.
struct OpenedRanking {
    std::shared_ptr<kit::View> view;
    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<kit::WebView> adWebView;
};

// Declared ahead so RankingScreen can take the fixture by reference before the class is defined.
class RankingAdWebView;

struct RankingScreen {
    const char* name;
    std::function<OpenedRanking(RankingAdWebView&)> open;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const RankingScreen& screen, std::ostream* os) { *os << screen.name; }

class RankingAdWebView : public ListScreenTest, public testing::WithParamInterface<RankingScreen> {
public:
    template <class Ranking>
    OpenedRanking openDownloadRanking(const char* path) {
        serveRanking(path);
        auto ranking = open<Ranking>();
        return {ranking->view(), ranking->Ranking_Table_View(), ranking->Ad_WebView()};
    }
    OpenedRanking openUserRanking() {
        serveRanking("/ranking/search");
        auto ranking = open<UserRankingViewController>();
        return {ranking->view(), ranking->user_table(), ranking->Ad_WebView()};
    }

protected:
    // Sets the country before the screen is opened, so the screen opens in that country. EXPECT
    // lets the case go on and report any missing part.
    OpenedRanking openHere(const char* country) {
        kit::Device::current().localeCountry = country;
        auto opened = GetParam().open(*this);
        EXPECT_TRUE(opened.view && opened.table && opened.adWebView);
        return opened;
    }
};

// Inside: the web view's request becomes the URL. InTheBrowser: the URL is added to the
// application's opened URLs. Refused: neither happens.
enum class AdLoadEnd { Inside, InTheBrowser, Refused };

// A navigation of the ad page: a tapped link unless `byThePage`, which the page makes itself.
struct AdNavigation {
    const char* what;
    const char* url;
    bool byThePage;
    AdLoadEnd ends;
};

// Scheme letter case does not matter, so an upper-case HTTPS link still goes to the browser.
// Phone, mail, the application's own scheme and a store scheme are all refused.
const AdNavigation kNavigations[] = {
    {"a page's own redirect", "https://ad.example/next.html", true, AdLoadEnd::Inside},
    {"a https link", "https://ads.example/offer", false, AdLoadEnd::InTheBrowser},
    {"a http link", "http://ads.example/offer?id=7", false, AdLoadEnd::InTheBrowser},
    {"a link of capital scheme", "HTTPS://ADS.EXAMPLE/OFFER", false, AdLoadEnd::InTheBrowser},
    {"a phone link", "tel:0312345678", false, AdLoadEnd::Refused},
    {"a mail link", "mailto:ads@example.com", false, AdLoadEnd::Refused},
    {"a link of the application's own", "tavelin://icon_detail?id=1", false, AdLoadEnd::Refused},
    {"a store link", "itms-apps://itunes.apple.com/app/id1", false, AdLoadEnd::Refused},
};

// In Japan the strip under the table shows the ranking ad page; a tapped link leaves it for the
// browser when it is a web address and goes nowhere otherwise, while the page's own loads go on.
TEST_P(RankingAdWebView, InJapanShowsTheAdPageUnderTheTableAndSendsOnlyWebLinksToTheBrowser) {
    const OpenedRanking opened = openHere("JP");
    const auto& web = *opened.adWebView;
    EXPECT_EQ(web.request().url.absoluteString(), AppSettings::shared().adWebBaseURL() + "/ad/ranking.html");
    const auto holder = web.superview();
    ASSERT_TRUE(holder && holder->superview() == opened.view);
    const kit::Rect strip = holder->frame();
    const kit::Rect table = opened.table->frame();
    // The strip is 320 by 50 points and sits on the bottom edge of the screen's view.
    EXPECT_EQ(strip, kit::Rect(0, opened.view->bounds().height() - 50, 320, 50));
    EXPECT_EQ(web.frame(), kit::Rect(0, 0, 320, 50));
    EXPECT_EQ(table.y() + table.height(), strip.y());

    for (const AdNavigation& navigation : kNavigations) {
        SCOPED_TRACE(navigation.what);
        const std::string before = web.request().url.absoluteString();
        // Recorded before each navigation so a case judges only its own effect.
        const std::size_t handedOut = kit::Application::shared().openedURLs().size();
        if (navigation.byThePage) {
            opened.adWebView->redirect(*kit::URL::parse(navigation.url));
        } else {
            ASSERT_EQ(driver::clickLink(driver::Element(opened.adWebView), navigation.url).error, "");
        }
        settle();
        const auto& handed = kit::Application::shared().openedURLs();
        // Only the page's own redirect changes the request; a tapped link leaves the previous page
        // in place.
        EXPECT_EQ(web.request().url.absoluteString(), navigation.ends == AdLoadEnd::Inside ? navigation.url : before);
        // The opened URLs pile up over the whole test, so only those added since this case began
        // are compared.
        const std::vector<std::string> toBrowser(handed.begin() + static_cast<std::ptrdiff_t>(handedOut), handed.end());
        EXPECT_EQ(toBrowser, navigation.ends == AdLoadEnd::InTheBrowser ? std::vector<std::string>{navigation.url}
                                                                        : std::vector<std::string>{});
    }
}

TEST_P(RankingAdWebView, ElsewhereIsHiddenAndLoadsNothingAndTheTableReachesTheBottom) {
    // Any country other than JP hides the strip; KR is used here.
    const OpenedRanking opened = openHere("KR");
    EXPECT_TRUE(opened.adWebView->superview()->isHidden());
    EXPECT_TRUE(opened.adWebView->request().url.absoluteString().empty());
    const kit::Rect table = opened.table->frame();
    EXPECT_EQ(table.y() + table.height(), opened.view->bounds().height());
}

// Each test is named after its screen through the name generator.
INSTANTIATE_TEST_SUITE_P(
    Lists, RankingAdWebView,
    testing::Values(
        RankingScreen{"IconDownloads",
               [](RankingAdWebView& t) { return t.openDownloadRanking<DLRankingViewController>("/ranking/search"); }},
        RankingScreen{"StampDownloads",
               [](RankingAdWebView& t) {
                   return t.openDownloadRanking<StampDLRankingViewController>("/st_ranking/search");
               }},
        RankingScreen{"WallpaperDownloads",
               [](RankingAdWebView& t) {
                   return t.openDownloadRanking<WallpaperDLRankingViewController>("/wp_ranking/search");
               }},
        RankingScreen{"Users", [](RankingAdWebView& t) { return t.openUserRanking(); }}),
    [](const testing::TestParamInfo<RankingScreen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace liststest
