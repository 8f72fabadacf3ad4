/*
 * Tests LinkIconUserAppViewController, the screen listing installed apps a shortcut can target. On
 * a first visit it downloads the app list from /apply/search, keeps each app's first installed,
 * non-skipped scheme, and stores both the list and the found apps through FoundAppsCache; later
 * visits show the stored apps. push() leaves the loading state visible, open() runs it to idle,
 * and found() and stored() render the screen's and the cache's apps as "id scheme:" text. Tests
 * also cover how rows load as the end scrolls into view and rescans on a worker. They further
 * cover cancel and failure, the first-tap guide and the banner, and they check the cache reader
 * and the scheme skip rule directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConfirmationGuard.h"
#include "HomeScreenFixture.h"
#include "core/UVAppli.h"
#include "core/UVUtility.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/IconButton.h"
#include "core/ui/IconListButtonView.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "shortcut/FoundAppsCache.h"
#include "support/RowIds.h"
#include "shortcut/InstalledAppScan.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "shortcut/LinkIconBannerCell.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/LinkIconUserAppViewController.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressView.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/TableView.h"

namespace shortcuttest {
namespace {

namespace driver = kit::driver;
using UserApps = LinkIconUserAppViewController;

// One app of a fake reply: its id is used as store id and in its name and image, and its schemes
// are listed in order.
struct ListedApp {
    int id;
    std::vector<std::string> schemes;
};

// Builds a reply of the shape the service sends; each scheme goes under the key "sheme" and the id
// is sent as text.
kit::Dict searchReply(const std::vector<ListedApp>& apps) {
    kit::Array lists;
    for (const ListedApp& app : apps) {
        kit::Array schemes;
        for (const std::string& scheme : app.schemes) schemes.push_back(kit::Dict{{"sheme", scheme}});
        lists.push_back(kit::Dict{{"store_id", std::to_string(app.id)}, {"name", "App " + std::to_string(app.id)},
                                  {"image", "http://127.0.0.1:1/" + std::to_string(app.id) + ".png"},
                                  {"schemes", std::move(schemes)}});
    }
    // Status fields set to fixed values around result.lists, so only the list differs between
    // tests.
    return kit::Dict{{"status", 1}, {"message", kit::Array{}}, {"token_status", 0}, {"mainte", 0},
                     {"result", kit::Dict{{"lists", std::move(lists)}}}};
}

// Apps first.. each opening its own scheme "app<id>".
std::vector<ListedApp> numbered(int first, int n) {
    // numbered(1, 3) gives apps 1, 2 and 3 with schemes app1, app2 and app3.
    std::vector<ListedApp> apps;
    for (int id = first; id < first + n; ++id) apps.push_back({id, {"app" + std::to_string(id)}});
    return apps;
}

std::vector<std::string> schemesOf(const std::vector<ListedApp>& apps) {
    std::vector<std::string> schemes;
    // Takes each app's first scheme, so every numbered app can be marked installed.
    for (const ListedApp& app : apps) schemes.push_back(app.schemes.front());
    return schemes;
}

class InstalledAppList : public hometest::HomeScreenTest {
protected:
    // Does not run the loop, so a test can inspect the loading state or cancel before the download
    // ends.
    std::shared_ptr<UserApps> push() {
        if (!app) launch();
        auto screen = UserApps::create();
        home()->navigationController()->pushViewController(screen, false);
        return screen;
    }
    std::shared_ptr<UserApps> open() {
        auto screen = push();
        EXPECT_TRUE(driver::runUntilIdle());
        return screen;
    }
    static std::vector<std::string> found(const UserApps& screen) {
        std::vector<std::string> out;
        // A missing scheme prints as empty; found schemes carry the colon the screen appends, e.g.
        // "1 puzzle:".
        for (const auto& app : screen.ListOfAllUserApps())
            out.push_back(std::to_string(app->appli_id()) + " " + app->urlscheme().value_or(""));
        return out;
    }
    static std::vector<std::string> stored() {
        std::vector<std::string> out;
        // Parses the stored dictionary with the screen's own reader; nothing stored reads as an
        // empty dictionary and so no apps.
        for (const auto& app : FoundAppsCache::appsFromDictionary(FoundAppsCache::load().value_or(kit::Dict())))
            out.push_back(std::to_string(app->appli_id()) + " " + app->urlscheme().value_or(""));
        return out;
    }
    static int rows(UserApps& screen) { return screen.icon_table()->numberOfRowsInSection(0); }
    // The first tab's state shows whether the tabs were locked during loading.
    bool tabsEnabled() const { return app->tabBarController()->tabBar()->items().front()->isEnabled(); }
    // Taps a button of the screen's panels by its title.
    static void press(const char* title) {
        ASSERT_TRUE(driver::tap(driver::byText(title)));
        ASSERT_TRUE(driver::runUntilIdle());
    }
    // The bar button opens a panel of choices, which press then picks by title.
    static void update(UserApps& screen, const char* choice) {
        ASSERT_TRUE(driver::tap(driver::Element(screen.bar_btn_())));
        press(choice);
    }
};

TEST_F(InstalledAppList, TheFirstVisitDownloadsScansAndStoresLaterVisitsShowTheStoredApps) {
    answer("/apply/search", searchReply({{1, {"mailto", "puzzle"}},  // a skipped scheme, then an installed one
                                         {2, {"Tel"}},               // not skipped: asked, and tel opens
                                         {3, {"http", "https", "tel", "http://x", "FTP", "feed"}},
                                         {4, {}},
                                         {5, {"memo", "memo2"}},
                                         {6, {"nothere"}}}));
    kit::Application::shared().setInstalledSchemes({"puzzle", "memo", "memo2"});
    auto screen = push();
    // During the download, the progress panel shows and both the tabs and the bar button are
    // locked.
    EXPECT_FALSE(screen->Progress_View_()->isHidden());
    EXPECT_EQ(screen->load_label_()->text(), "Reading application now.");
    EXPECT_FALSE(tabsEnabled());
    EXPECT_FALSE(screen->bar_btn_()->isEnabled());
    ASSERT_TRUE(driver::runUntilIdle());

    // App 1 skips mailto and keeps puzzle, and app 2 keeps Tel. App 3 has only skipped schemes, 4
    // has none and 6 is not installed. App 5 keeps memo, its first installed scheme, and memo2 is
    // never listed; the order follows the reply.
    const std::vector<std::string> expected = {"1 puzzle:", "2 Tel:", "5 memo:"};
    EXPECT_EQ(found(*screen), expected);
    EXPECT_EQ(stored(), expected);
    // The cache keeps the ids as text in found order.
    EXPECT_EQ((*FoundAppsCache::load())["id"], (kit::Array{"1", "2", "5"}));
    EXPECT_TRUE(FoundAppsCache::hasDate());
    EXPECT_TRUE(FoundAppsCache::loadList());
    // The list cache's update date is kept under its name followed by "?LastUpDate".
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey(FoundAppsCache::listCacheName() + "?LastUpDate").asDate());
    EXPECT_TRUE(screen->Progress_View_()->isHidden());
    EXPECT_TRUE(tabsEnabled());
    EXPECT_TRUE(screen->bar_btn_()->isEnabled());
    EXPECT_EQ(requestsTo("/apply/search"), 1);

    // With nothing installed any more, the second visit still shows the stored apps and asks the
    // server nothing.
    kit::Application::shared().setInstalledSchemes({});
    auto again = open();
    EXPECT_EQ(found(*again), expected);
    EXPECT_EQ(requestsTo("/apply/search"), 1);
}

TEST_F(InstalledAppList, OnlyAppsWithAStoreIdAreFoundOncePerId) {
    // Only the two rowids ids are expected back, each once.
    answerRaw("/apply/search", R"({"status":1,"result":{"lists":)" +
                                   rowids::entries("store_id", R"("schemes":[{"sheme":"puzzle"}])") + "}}");
    kit::Application::shared().setInstalledSchemes({"puzzle"});
    auto screen = open();
    const std::vector<std::string> expected = {std::to_string(rowids::kFirstId) + " puzzle:",
                                               std::to_string(rowids::kSecondId) + " puzzle:"};
    EXPECT_EQ(found(*screen), expected);
    EXPECT_EQ(stored(), expected);
}

// The counts imply four apps to a grid row. With 13 apps, 12 show at first in three rows, plus the
// banner and a load-more row, giving 5. After more loads, the 13 apps fill four rows and the
// load-more row goes, still giving 5. 8 apps give banner plus two rows, and 0 give banner plus the
// empty row.
TEST_F(InstalledAppList, ShowsTwelveAppsUnderTheBannerAndTheRestAsTheEndComesIntoView) {
    const struct {
        int apps;
        int rows;          // banner, grid rows, load-more or empty row
        int rowsAfterMore;
    } cases[] = {{13, 5, 5}, {8, 3, 3}, {0, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apps);
        // Each case starts with an empty stored found list and no found date, so it downloads
        // afresh.
        FoundAppsCache::store(foundAppsDictionary({}));
        kit::UserDefaults::standard().removeObjectForKey(FoundAppsCache::foundCacheName());
        answer("/apply/search", searchReply(numbered(1, c.apps)));
        kit::Application::shared().setInstalledSchemes(schemesOf(numbered(1, c.apps)));
        auto screen = open();
        ASSERT_EQ(rows(*screen), c.rows);
        EXPECT_EQ(screen->icon_table()->rectForRowAtIndexPath({0, 0}).height(), 78);
        EXPECT_EQ(screen->icon_table()->rectForRowAtIndexPath({0, 1}).height(), 98);
        EXPECT_TRUE(std::dynamic_pointer_cast<LinkIconBannerCell>(screen->icon_table()->cellForRowAtIndexPath({0, 0})));
        if (c.apps == 0) {
            auto empty = std::dynamic_pointer_cast<NoDataCell>(screen->icon_table()->cellForRowAtIndexPath({0, 1}));
            ASSERT_TRUE(empty);
            EXPECT_EQ(empty->textLabel()->text(), "No applicatin is installed which you can create shortcut.");
        }
        // Scrolling the last row into view and waiting lets the load-more row bring in the rest.
        screen->icon_table()->scrollToRowAtIndexPath({0, rows(*screen) - 1}, kit::TableViewScrollPosition::Bottom, false);
        driver::wait(1.5);
        ASSERT_TRUE(driver::runUntilIdle());
        EXPECT_EQ(rows(*screen), c.rowsAfterMore);
        EXPECT_EQ(static_cast<int>(screen->ListOfUserApps().size()), c.apps);
    }
}

TEST_F(InstalledAppList, AStoredDateWithoutItsFileShowsNothingUntilUpdate) {
    // A found date with no stored found file: nothing is downloaded, only the banner and empty row
    // show, and update stays available.
    kit::UserDefaults::standard().setObject(kit::Date::now(), FoundAppsCache::foundCacheName());
    auto screen = open();
    EXPECT_EQ(requestsTo("/apply/search"), 0);
    EXPECT_EQ(rows(*screen), 2);
    EXPECT_TRUE(screen->bar_btn_()->isEnabled());
}

TEST_F(InstalledAppList, ScanAgainRunsOnAWorkerAndACancelledScanChangesNothing) {
    answer("/apply/search", searchReply(numbered(1, 6)));
    kit::Application::shared().setInstalledSchemes({"app1", "app2"});
    auto screen = open();
    const std::vector<std::string> first = {"1 app1:", "2 app2:"};
    ASSERT_EQ(found(*screen), first);

    // Cancelled at once (before the loop turns, so before the worker's end can arrive), then shown
    // afresh from the store: the worker's end, awaited by the next run until idle, is dropped.
    kit::Application::shared().setInstalledSchemes({"app3", "app4", "app5"});
    ASSERT_TRUE(driver::tap(driver::Element(screen->bar_btn_())));
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_TRUE(driver::tap(driver::byText("Search installed applications again")));
    // The scan begins on the tap itself and locks the tabs until it ends.
    EXPECT_TRUE(screen->isScanning());
    EXPECT_FALSE(tabsEnabled());
    press("Cancel");
    EXPECT_EQ(found(*screen), first);
    EXPECT_EQ(stored(), first);
    EXPECT_TRUE(tabsEnabled());
    EXPECT_TRUE(screen->Progress_View_()->isHidden());

    update(*screen, "Search installed applications again");
    // Polls the main loop in real time until the worker's scan ends.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return !screen->isScanning(); }));  // real time: a worker
    const std::vector<std::string> second = {"3 app3:", "4 app4:", "5 app5:"};
    EXPECT_EQ(found(*screen), second);
    EXPECT_EQ(stored(), second);
    EXPECT_EQ(requestsTo("/apply/search"), 1);  // the kept list was scanned
}

TEST_F(InstalledAppList, ScanAgainWithoutAKeptListDownloadsItInstead) {
    answer("/apply/search", searchReply(numbered(1, 3)));
    kit::Application::shared().setInstalledSchemes({"app1"});
    auto screen = open();
    // Only the kept list file is removed; the found apps stay.
    std::filesystem::remove(UVUtility::getCacheFileFullPath(FoundAppsCache::listCacheName()));
    kit::Application::shared().setInstalledSchemes({"app2"});
    update(*screen, "Search installed applications again");
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return !screen->isScanning() && screen->Progress_View_()->isHidden(); }));
    // The rescan has no list to scan, so it downloads again, giving a second request, and finds
    // only app2.
    EXPECT_EQ(requestsTo("/apply/search"), 2);
    EXPECT_EQ(found(*screen), std::vector<std::string>{"2 app2:"});
    EXPECT_EQ(stored(), std::vector<std::string>{"2 app2:"});
}

TEST_F(InstalledAppList, CancelStopsTheDownload) {
    server.on("POST", "/apply/search", [](const loopback::RecordedRequest&) {
        loopback::Reply reply{200, kit::json::write(searchReply(numbered(1, 3)))};
        // Cancel is pressed before the loop runs at all, so the reply is still pending.
        reply.delaySeconds = 2;  // still under way at the cancel
        return reply;
    });
    auto screen = push();
    press("Cancel");
    EXPECT_TRUE(screen->Progress_View_()->isHidden());
    EXPECT_TRUE(screen->bar_btn_()->isEnabled());
    EXPECT_TRUE(tabsEnabled());
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
    // A cancelled first download keeps no list and shows no apps and no alert.
    EXPECT_FALSE(FoundAppsCache::loadList());
    EXPECT_TRUE(screen->ListOfAllUserApps().empty());
}

TEST_F(InstalledAppList, AFailedDownloadSaysSoAndOffersUpdate) {
    // A body that is not JSON counts as a failed download.
    answerRaw("/apply/search", "<html>");
    auto screen = open();
    auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Connection failed.");
    EXPECT_TRUE(screen->Progress_View_()->isHidden());
    EXPECT_TRUE(screen->bar_btn_()->isEnabled());
    EXPECT_TRUE(tabsEnabled());
    // No found date is kept after the failure.
    EXPECT_FALSE(FoundAppsCache::hasDate());
}

TEST_F(InstalledAppList, ATapShowsTheGuideOnceAndEndsAtTheConfirmationPagesReselectAlert) {
    answer("/apply/search", searchReply(numbered(1, 2)));
    kit::Application::shared().setInstalledSchemes({"app1", "app2"});
    auto screen = open();
    auto tapApp = [&](int index) {
        auto cell = screen->icon_table()->cellForRowAtIndexPath({0, 1});
        // In the first grid row, the item view tagged 4096 plus the index holds a button tagged
        // with the index itself.
        auto item = std::dynamic_pointer_cast<IconListButtonView>(cell->viewWithTag(4096 + index));
        ASSERT_TRUE(item);
        const auto& button = item->iconButton();
        ASSERT_EQ(button->tag(), index);
        ASSERT_TRUE(driver::tap(driver::Element(button)));
        ASSERT_TRUE(driver::runUntilIdle());
    };
    tapApp(1);
    EXPECT_FALSE(screen->Navigation_View_()->isHidden());
    press("OK");
    // Acknowledging the guide stores the flag and then pushes the confirmation page.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstUserIconCheckRead"));
    auto confirmation =
        std::dynamic_pointer_cast<LinkIconSetPageViewController>(home()->navigationController()->topViewController());
    ASSERT_TRUE(confirmation);
    expectReselectAlert(*confirmation);
    // The reselect alert ended the flow before any icon was sent.
    EXPECT_EQ(requestsTo("/icon/download"), 0);

    home()->navigationController()->popViewController(false);
    ASSERT_TRUE(driver::runUntilIdle());
    // The second tap skips the guide and pushes the confirmation page directly.
    tapApp(0);  // the guide has been read: straight on
    EXPECT_TRUE(std::dynamic_pointer_cast<LinkIconSetPageViewController>(home()->navigationController()->topViewController()));
}

TEST_F(InstalledAppList, TheBannerLeadsToTheRecommendedApps) {
    // Even an empty list shows the banner in row 0.
    answer("/apply/search", searchReply({}));
    auto screen = open();
    auto banner = std::dynamic_pointer_cast<LinkIconBannerCell>(screen->icon_table()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(banner);
    ASSERT_TRUE(driver::tap(driver::Element(banner->banner_button())));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_TRUE(std::dynamic_pointer_cast<LinkIconADtop_NonJapanViewController>(
        home()->navigationController()->topViewController()));
}

TEST(FoundAppsCacheRead, KeepsOnlyWholeEntriesWithTextIds) {
    // Parallel arrays: index i is an app only when name, scheme, image and a text id all exist at
    // i. A is kept, B's id is a number and C has none.
    const kit::Dict found{{"name", kit::Array{"A", "B", "C"}},
                          {"scheme", kit::Array{"a:", "b:", "c:"}},
                          {"image", kit::Array{"ia", "ib", "ic"}},
                          {"id", kit::Array{"1", 2}}};  // C has no id, B's is no text
    const auto apps = FoundAppsCache::appsFromDictionary(found);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->name(), "A");
    EXPECT_EQ(apps[0]->urlscheme(), "a:");
    EXPECT_EQ(apps[0]->appli_id(), 1);
    // A dictionary without the arrays yields no apps.
    EXPECT_TRUE(FoundAppsCache::appsFromDictionary(kit::Dict{{"name", "A"}}).empty());
}

// A stored app id is kept whole past 32 bits; one that is no id reads as a missing one.
TEST(FoundAppsCacheRead, KeepsSixtyFourBitIdsWholeAndRefusesOthers) {
    const kit::Dict found{{"name", kit::Array{"A", "B", "C"}},
                          {"scheme", kit::Array{"a:", "b:", "c:"}},
                          {"image", kit::Array{"ia", "ib", "ic"}},
                          {"id", kit::Array{"9223372036854775807", "4294967297", "18446744073709551617"}}};
    // The first id is the largest int64 and the second is 2^32 + 1. The third, 2^64 + 1, does not
    // fit, yet its entry is kept with id 0.
    const auto apps = FoundAppsCache::appsFromDictionary(found);
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0]->appli_id(), 9223372036854775807);
    EXPECT_EQ(apps[1]->appli_id(), 4294967297);
    EXPECT_EQ(apps[2]->appli_id(), 0);
}

TEST(InstalledAppScanRule, SkipsOnlyTheListedAddressesExactly) {
    const struct {
        const char* address;
        bool skipped;
    } cases[] = {{"http:", true},  {"https:", true},    {"mailto:", true}, {"FTP:", true},    {"feed:", true},
                 {"tel:", true},   {"http://x:", true}, {"Tel:", false},   {"ftp:", false},   {"HTTP:", false},
                 {"httpx:", false}, {"memo:", false}};
    for (const auto& c : cases) EXPECT_EQ(isSkippedScheme(c.address), c.skipped) << c.address;
}

}  // namespace
}  // namespace shortcuttest
