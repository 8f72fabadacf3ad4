/*
 * Drives the recommended-apps list through the home-screen fixture. Each test scripts "/ad/search"
 * replies with adReply, opens the list on the home navigation stack, then checks the request
 * parameters the list sent (through asked()) against the rows, entries, buttons and alerts it
 * shows. The scripted reply has to be in place before the action that sends the request, because
 * the list asks when it opens, when it scrolls, when a tab changes and when it comes back into
 * view. SetUp clears the ad-network answer and the language. TearDown removes any URL interceptor
 * so that one test's delayed replies cannot reach the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "core/UVAppli.h"
#include "core/ui/NoDataCell.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"
#include "services/AdcropsListController.h"
#include "shortcut/FoundAppsCache.h"
#include "shortcut/InstalledAppScan.h"
#include "shortcut/LinkIconADtopViewController.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "shortcut/RecommendedAppsList.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

namespace shortcuttest {
namespace {

namespace driver = kit::driver;
using Lists = RecommendedAppsViewController;

// Per-entry overrides for adReply. With the defaults an entry is free, priced in JPY and linked to
// its store page.
struct Entry {
    std::string price = "0";
    std::string currency = "JPY";
    std::string link;  // "" for the app's store page
};

// An "/ad/search" reply of `n` entries with store ids first.., of `count` in all, as page `page`.
kit::Dict adReply(int first, int n, int count, int page, const std::vector<Entry>& prices = {}) {
    kit::Array lists;
    for (int i = 0; i < n; ++i) {
        // Entries beyond the end of `prices` take the defaults, so `prices` may be shorter than
        // `n` or empty.
        const Entry entry = i < static_cast<int>(prices.size()) ? prices[i] : Entry{};
        const std::string id = std::to_string(first + i);
        // With first = 21 and i = 0 the id is "21" and the default link ends in "/id21".
        const std::string link = entry.link.empty() ? "https://itunes.apple.com/app/id" + id : entry.link;
        lists.push_back(kit::Dict{{"store_id", id}, {"name", "App " + id}, {"image", "http://127.0.0.1:1/" + id + ".png"},
                                  {"link", link}, {"description", "About " + id},
                                  {"currency", entry.currency}, {"price", entry.price}});
    }
    // `count` is the total across all pages, and the list compares it with what it holds to decide
    // whether a load-more row is needed. adReply(1, 20, 45, 0) gives 20 of 45 on page 0.
    return kit::Dict{{"status", 1}, {"message", kit::Array{}}, {"token_status", 0}, {"mainte", 0},
                     {"result", kit::Dict{{"lists", std::move(lists)}, {"count", count}, {"page", page}}}};
}

class RecommendedApps : public hometest::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Clears any ad-network list set by an earlier test, so that only the Japanese tests that
        // call setAnswer see entries in front.
        kit::AdcropsListController::resetAnswer();
        kit::Device::current().preferredLanguages = {"en"};
    }
    void TearDown() override {
        // Removes the delay interceptor, which would otherwise hold back the next test's requests.
        kit::URLConnection::setInterceptor(nullptr);
        HomeScreenTest::TearDown();
    }

    // Launches the app only on the first call, so a test can open several lists in turn.
    std::shared_ptr<Lists> open(bool japanese = false, bool fromWebView = false) {
        if (!app) launch();
        // The language is set before the list is made because the tests rely on it: under "ja" the
        // ad-network entries come first and the first page asks for 10 entries.
        kit::Device::current().preferredLanguages = {japanese ? "ja" : "en"};
        auto screen = std::dynamic_pointer_cast<Lists>(makeRecommendedAppsList(fromWebView));
        home()->navigationController()->pushViewController(screen, false);
        EXPECT_TRUE(driver::runUntilIdle());
        return screen;
    }
    // Gives the parameters of every request to "/ad/search" made so far in this test, including
    // the ones whose answers were later dropped.
    std::vector<kit::Dict> asked() const {
        std::vector<kit::Dict> params;
        for (const auto& request : wireRequests("/ad/search")) params.push_back(request.params);
        return params;
    }
    // Counts section 0, including the load-more row or the no-data row when the list shows one.
    static int rows(Lists& screen) { return screen.ad_appli_table_()->numberOfRowsInSection(0); }
    static void scrollToEnd(Lists& screen) {
        // Scrolling the last row into view is what makes the list ask for its next page. The 1.5 s
        // wait lets the scroll and its timed work finish before the run loop is drained.
        screen.ad_appli_table_()->scrollToRowAtIndexPath(kit::IndexPath::forRow(rows(screen) - 1, 0),
                                                         kit::TableViewScrollPosition::Bottom, false);
        driver::wait(1.5);
        ASSERT_TRUE(driver::runUntilIdle());
    }
    static std::string alertTitle() {
        auto alerts = kit::AlertView::shownAlerts();
        // Gives the title of the most recent alert, or an empty string when no alert is showing.
        return alerts.empty() ? "" : alerts.back()->title();
    }
    static void dismissAlerts() {
        while (!kit::AlertView::shownAlerts().empty()) driver::pressAlertButton(0);
    }
};

// The cache holds id 11 twice, yet the denied ids list it once, as "11", "12". The first page
// gives 20 of 45, so there are 21 rows. The second page adds 20 more for 41, and pages() then
// reports index 1.
TEST_F(RecommendedApps, AsksForPagesLeavingOutTheFoundAppsAndGrowsAsTheEndComesIntoView) {
    FoundAppsCache::store(foundAppsDictionary({{11, "A", "", "a:"}, {12, "B", "", "b:"}, {11, "A again", "", "c:"}}));
    answer("/ad/search", adReply(1, 20, 45, 0));
    auto screen = open();
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], (kit::Dict{{"ad_type", "recommend"}, {"page", "0"}, {"limit", "20"},
                                     {"deny_store_ids", kit::Array{"11", "12"}}}));
    EXPECT_EQ(rows(*screen), 21);  // and the load-more row

    answer("/ad/search", adReply(21, 20, 45, 1));
    scrollToEnd(*screen);
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[1]["page"], kit::Value("1"));
    EXPECT_EQ(rows(*screen), 41);
    EXPECT_EQ(screen->pages(Lists::kFavorite), 1);

    // A row opens its address; the load-more row opens nothing.
    driver::selectRow(driver::Element(screen->ad_appli_table_()), {0, 2});
    // Row 2 is id 3 because ids start at 1. Row 40 is the load-more row after 40 entries.
    driver::selectRow(driver::Element(screen->ad_appli_table_()), {0, 40});
    EXPECT_EQ(kit::Application::shared().openedURLs(), std::vector<std::string>{"https://itunes.apple.com/app/id3"});
}

// Seven currencies on one page. A price of "0" shows "Free" even in USD. JPY and KRW put the sign
// after the number, while USD and TWD put it before. EUR and an empty currency give no price at
// all. Because 7 of 7 arrived, no load-more row is added.
TEST_F(RecommendedApps, ShowsThePriceInTheEntrysCurrency) {
    const std::vector<Entry> prices = {{"0", "USD", ""},   {"120", "JPY", ""}, {"120", "USD", ""}, {"120", "TWD", ""},
                                       {"120", "KRW", ""}, {"120", "EUR", ""}, {"120", "", ""}};
    answer("/ad/search", adReply(1, 7, 7, 0, prices));
    auto screen = open();
    const std::vector<UVText> shown = {"Free", "120円", "$120", "NT$120", "120₩", std::nullopt, std::nullopt};
    ASSERT_EQ(screen->entries(Lists::kFavorite).size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(screen->entries(Lists::kFavorite)[i]->price(), shown[i]);
    EXPECT_EQ(rows(*screen), 7);  // all there: no load-more row
}

TEST_F(RecommendedApps, AnEmptyTabSaysSoAndAShortFirstPageLoadsNoMore) {
    // A count of 0 gives one no-data row in place of entries.
    answer("/ad/search", adReply(1, 0, 0, 0));
    auto screen = open();
    ASSERT_EQ(rows(*screen), 1);
    auto empty = std::dynamic_pointer_cast<NoDataCell>(screen->ad_appli_table_()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->textLabel()->text(), "Not data");

    // This page holds 1 entry against a count of 5. The list still adds a load-more row, but a
    // first page shorter than the limit ends the list, so scrolling to that row asks for nothing.
    answer("/ad/search", adReply(1, 1, 5, 0));
    auto other = open();
    EXPECT_EQ(rows(*other), 2);
    scrollToEnd(*other);
    EXPECT_EQ(asked().size(), 2u);  // the load-more row at index 1 starts nothing
}

// A list's busy cover lies over the tabs while its first page loads. The Japanese list asks for
// further pages without it, so there a finger can change the tab while a page is on its way.
TEST_F(RecommendedApps, TabsRestartFromTheirFirstPageAndDropTheAnswersTheyOutdate) {
    // The Japanese list, with 20 of 30 on its first page.
    answer("/ad/search", adReply(101, 20, 30, 0));
    auto screen = open(true);
    ASSERT_TRUE(driver::wait(1));  // the busy cover fades out
    ASSERT_EQ(screen->entries(Lists::kFavorite).size(), 20u);
    // From here on every "/ad/search" reply is held for 5 s, so the favourite tab's page-1 request
    // is still pending when the tab changes.
    kit::URLConnection::setInterceptor([](const kit::URLRequest& request) {
        kit::URLConnection::Interception plan;
        if (request.url.path().ends_with("/ad/search")) plan.delay = 5;
        return plan;
    });
    scrollToEnd(*screen);  // asks for the next page
    ASSERT_TRUE(driver::runUntilIdle());
    // The tab changes before that page's answer has come in.
    ASSERT_TRUE(driver::tap(driver::Element(screen->seg_buttons_()[Lists::kCharged])));
    // The loading picture shows while the charged tab's first page is on its way.
    EXPECT_FALSE(screen->load_image_()->isHidden());
    // Ten seconds covers both held replies, which were sent about the same time.
    ASSERT_TRUE(driver::wait(10));
    ASSERT_EQ(asked().size(), 3u);  // the two held ones went out, in either order
    EXPECT_EQ(asked()[0]["page"], kit::Value("0"));
    // Picks whichever of the two later requests was for the charged tab.
    const kit::Dict charged = asked()[1]["ad_type"] == kit::Value("charge") ? asked()[1] : asked()[2];
    EXPECT_EQ(charged["ad_type"], kit::Value("charge"));
    EXPECT_EQ(charged["page"], kit::Value("0"));
    EXPECT_TRUE(screen->entries(Lists::kFavorite).empty());  // its late answer was dropped
    // Both held requests get the same scripted 20-entry reply, but only the charged tab, which is
    // current, keeps it.
    EXPECT_EQ(screen->entries(Lists::kCharged).size(), 20u);
    EXPECT_TRUE(screen->load_image_()->isHidden());
    EXPECT_TRUE(screen->seg_buttons_()[Lists::kCharged]->isSelected());
    EXPECT_FALSE(screen->seg_buttons_()[Lists::kFavorite]->isSelected());

    // The current tab's button asks nothing and shows the loading picture until the next reply.
    ASSERT_TRUE(driver::tap(driver::Element(screen->seg_buttons_()[Lists::kCharged])));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_FALSE(screen->load_image_()->isHidden());
}

// A page that fails leaves pages() at 0 and the rows at 21. The next scroll asks for page 1 again,
// and after two failures the third try succeeds and the list grows to 41 rows.
TEST_F(RecommendedApps, AFailedPageIsAskedAgainAtTheNextScroll) {
    answer("/ad/search", adReply(1, 20, 45, 0));
    auto screen = open();
    const struct {
        const char* what;
        std::string body;
        const char* alert;
    } failures[] = {
        {"refused", kit::json::write(kit::Dict{{"status", 0}, {"message", kit::Array{"Busy."}}, {"mainte", 0}}), "Error"},
        {"unreadable", "<html>", "Connection failed."},
    };
    // Starts at 1 for the first page, which was asked for when the list opened.
    std::size_t sent = 1;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        answerRaw("/ad/search", f.body);
        scrollToEnd(*screen);
        ASSERT_EQ(asked().size(), ++sent);
        EXPECT_EQ(alertTitle(), f.alert);
        dismissAlerts();
        EXPECT_EQ(asked().back()["page"], kit::Value("1"));
        EXPECT_EQ(screen->pages(Lists::kFavorite), 0);
        EXPECT_EQ(rows(*screen), 21);
        // Scrolls back to the top, so the next scrollToEnd brings the end into view again and
        // starts a new request.
        screen->ad_appli_table_()->scrollToRowAtIndexPath({0, 0}, kit::TableViewScrollPosition::Top, false);
    }
    answer("/ad/search", adReply(21, 20, 45, 1));
    scrollToEnd(*screen);
    EXPECT_EQ(asked().back()["page"], kit::Value("1"));
    EXPECT_EQ(rows(*screen), 41);
}

// The total of 65 allows pages 0 to 2, which gives rows of 21, 41 and 61 with a load-more row
// after each.
TEST_F(RecommendedApps, APageLostWhileAwayIsAskedAgainOnReturn) {
    answer("/ad/search", adReply(1, 20, 65, 0));
    auto screen = open();
    answer("/ad/search", adReply(21, 20, 65, 1));
    // Asks for page 1 directly and shows the activity view straight away.
    screen->loadmore();
    EXPECT_FALSE(screen->ActivityView_()->isHidden());
    auto nav = screen->navigationController();
    nav->pushViewController(std::make_shared<kit::ViewController>(), false);  // before the answer
    ASSERT_TRUE(driver::runUntilIdle());
    // The request went out while the list was hidden, but its entries were not added.
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(rows(*screen), 21);
    driver::wait(1);
    EXPECT_TRUE(screen->ActivityView_()->isHidden());

    // Coming back into view asks for the lost page 1 again, as the third request.
    nav->popViewController(false);
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(asked().size(), 3u);
    EXPECT_EQ(asked()[2]["page"], kit::Value("1"));
    EXPECT_EQ(rows(*screen), 41);
    driver::wait(1);
    EXPECT_TRUE(screen->ActivityView_()->isHidden());

    answer("/ad/search", adReply(41, 20, 65, 2));
    scrollToEnd(*screen);
    ASSERT_EQ(asked().size(), 4u);
    EXPECT_EQ(asked()[3]["page"], kit::Value("2"));
    EXPECT_EQ(rows(*screen), 61);
}

// The ad network gives two entries, ids 901 and 902, and the found-apps cache gives 11. All three
// are denied to the service, in the order cache then ad network. The first Japanese favourite page
// asks for 10 entries, so the tab holds 2 + 10 = 12 entries and 13 rows.
TEST_F(RecommendedApps, TheJapaneseListPutsTheAdcropsAppsInFront) {
    FoundAppsCache::store(foundAppsDictionary({{11, "A", "", "a:"}}));
    kit::AdcropsListController::setAnswer(std::vector<kit::AdcropsEntry>{
        {"1", "901", "Free one", "", "https://ad.example/901", 0, "free"},
        {"2", "902", "Paid one", "", "https://ad.example/902", 240, "paid"},
    });
    answer("/ad/search", adReply(1, 10, 45, 0));
    auto screen = open(true);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0], (kit::Dict{{"ad_type", "recommend"}, {"page", "0"}, {"limit", "10"},
                                     {"deny_store_ids", kit::Array{"11", "901", "902"}}}));
    const auto& favourites = screen->entries(Lists::kFavorite);
    ASSERT_EQ(favourites.size(), 12u);
    // A price of 0 shows "無料" in Japanese, and 240 shows "240円". The second entry's link is the ad
    // network's link.
    EXPECT_EQ(favourites[0]->price(), "無料");
    EXPECT_EQ(favourites[1]->price(), "240円");
    EXPECT_EQ(favourites[1]->urlscheme(), "https://ad.example/902");
    EXPECT_EQ(rows(*screen), 13);  // 45 + 2 in all

    // A tab change asks the network again and puts its apps in front of that tab's page; the ids
    // are denied once.
    answer("/ad/search", adReply(101, 20, 30, 0));
    ASSERT_TRUE(driver::tap(driver::Element(screen->seg_buttons_()[Lists::kFree])));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(asked().back(), (kit::Dict{{"ad_type", "free"}, {"page", "0"}, {"limit", "20"},
                                         {"deny_store_ids", kit::Array{"11", "901", "902"}}}));
    ASSERT_EQ(screen->entries(Lists::kFree).size(), 21u);
    EXPECT_EQ(screen->entries(Lists::kFree)[0]->name(), "Free one");
    EXPECT_EQ(screen->entries(Lists::kCharged).size(), 1u);
}

// When the ad-network list fails, the error's message appears under a "Connection failed." title,
// the service is never asked, and the table shows a single row.
TEST_F(RecommendedApps, AFailedAdcropsListSaysSoAndAsksTheServiceNothing) {
    kit::AdcropsListController::setAnswer(kit::Error{"adcrops", 1, "The list could not be loaded."});
    auto screen = open(true);
    EXPECT_EQ(alertTitle(), "Connection failed.");
    EXPECT_EQ(kit::AlertView::shownAlerts().back()->message(), "The list could not be loaded.");
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(rows(*screen), 1);
}

// A control whose tag names a tab asks for that tab's next page, with the large spinner turning on
// the control until the answer; a tag that names no tab asks nothing.
TEST_F(RecommendedApps, AMoreControlAsksForItsTabsNextPageAndSpinsUntilTheAnswer) {
    answer("/ad/search", adReply(1, 20, 45, 0));
    auto screen = open();
    // The button's frame is 100 by 40, so the spinner's expected centre (50, 20) is the middle of
    // the button's own bounds.
    auto more = kit::Button::create(kit::ButtonType::Custom, kit::Rect(10, 60, 100, 40));
    more->addTarget(screen, &Lists::ClickCellButton_More, kit::ControlEventTouchUpInside);
    screen->view()->addSubview(more);
    // Tag -1 and kTabCount both lie outside the tabs, so neither tap sends a request or adds a
    // spinner.
    for (int tag : {-1, Lists::kTabCount}) {
        more->setTag(tag);
        ASSERT_TRUE(driver::tap(driver::Element(more)));
    }
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_TRUE(more->subviews().empty());

    answer("/ad/search", adReply(21, 20, 45, 1));
    more->setTag(Lists::kFavorite);
    ASSERT_TRUE(driver::tap(driver::Element(more)));
    ASSERT_EQ(more->subviews().size(), 1u);
    auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicatorView>(more->subviews()[0]);
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->center(), (kit::Point{50, 20}));
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[1]["ad_type"], kit::Value("recommend"));
    EXPECT_EQ(asked()[1]["page"], kit::Value("1"));
    // Page 1 adds 20 to the first 20. The spinner stops and is removed from the button once the
    // answer is in.
    EXPECT_EQ(screen->entries(Lists::kFavorite).size(), 40u);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(spinner->superview());
}

// A row's link came in a reply (or from the ad network): it opens only as a store address, in either
// list. Another application's link, a call or the application's own link opens nothing.
TEST_F(RecommendedApps, ARowOpensItsLinkOnlyAsAStoreAddress) {
    // "puzzlegarden" counts as installed. Only the HTTPS link (its scheme in capitals) and the
    // itms-apps link open, and no tap pushes a screen.
    kit::Application::shared().setInstalledSchemes({"puzzlegarden"});
    const std::vector<std::pair<std::string, bool>> served{
        {"puzzlegarden://steal?x=1", false}, {"tel:+15551234", false}, {"tavelin://x/icon_detail?id=3", false},
        {"HTTPS://itunes.apple.com/app/id4", true}, {"itms-apps://itunes.apple.com/app/id5", true}};
    std::vector<Entry> entries;
    // Only the link is set, so every entry keeps the default free JPY price.
    for (const auto& link : served) entries.push_back({.link = link.first});
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "ja" : "en");
        auto rows = served;
        if (japanese) {  // the ad network's entry stands first
            kit::AdcropsListController::setAnswer(
                std::vector<kit::AdcropsEntry>{{"1", "901", "Taker", "", "puzzlegarden://steal?x=2", 0, "free"}});
            // In Japanese the ad network's entry comes first, as row 0, and its installed-scheme
            // link opens nothing either.
            rows.insert(rows.begin(), {"puzzlegarden://steal?x=2", false});
        }
        // The count equals the number of entries, so there is no load-more row, and row indices
        // match `rows`.
        answer("/ad/search", adReply(1, static_cast<int>(served.size()), static_cast<int>(served.size()), 0, entries));
        auto screen = open(japanese);
        ASSERT_EQ(screen->entries(Lists::kFavorite).size(), rows.size());
        const auto screens = home()->navigationController()->viewControllers().size();
        const auto& opened = kit::Application::shared().openedURLs();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto& [link, opens] = rows[row];
            SCOPED_TRACE(link);
            const auto before = opened.size();
            ASSERT_TRUE(driver::selectRow(driver::Element(screen->ad_appli_table_()), {0, static_cast<int>(row)}));
            ASSERT_TRUE(driver::runUntilIdle());
            ASSERT_EQ(opened.size(), before + (opens ? 1 : 0));
            if (opens) EXPECT_EQ(opened.back(), link);
            EXPECT_EQ(home()->navigationController()->viewControllers().size(), screens);
        }
    }
}

TEST_F(RecommendedApps, OnlyTheAppSearchPagesListHasABackButton) {
    for (bool fromWebView : {false, true}) {
        SCOPED_TRACE(fromWebView);
        auto screen = open(false, fromWebView);
        // Only a list made with fromWebView set has a left bar button.
        EXPECT_EQ(static_cast<bool>(screen->navigationItem().leftBarButtonItem()), fromWebView);
    }
}

}  // namespace
}  // namespace shortcuttest
