/*
 * Tests the home screen's loading of its pages against a loopback service that the fixture drives.
 * `launch()`, `answer()` and `answerRaw()` set up the replies, and `requestsTo()` counts the
 * requests each path receives. The tests cover the 120-second reply cache, the error panel and its
 * reload button, refused replies, and pages without promoted apps or network. They also cover a
 * reply that lands while the screen is covered. Time moves only through `driver::wait`, so every
 * cache age below is exact test time rather than wall-clock time.
 */
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/ui/ActivityView.h"
#include "core/ui/AttentionView.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace hometest {
namespace {

namespace driver = kit::driver;

// Looks only at the window's direct subviews and returns the first one tagged `kErrorPanelTag`.
// The result is null when no view has that tag, and also when the tagged view is not an
// `AttentionView`. The tests use its truthiness to mean "the panel shows".
std::shared_ptr<AttentionView> errorPanel(AppDelegate& app) {
    for (const auto& view : app.window()->subviews())
        if (view->tag() == kErrorPanelTag) return std::dynamic_pointer_cast<AttentionView>(view);
    return nullptr;
}

// Whether one of the screen's busy overlays shows.
bool busyOverlayShown(FirstViewController& screen) {
    // Only direct subviews of the screen's view are checked. A hidden overlay counts as not shown,
    // and so does one faded to alpha 0, so an overlay that fades out counts as gone once its fade
    // ends.
    for (const auto& view : screen.view()->subviews())
        if (dynamic_cast<const ActivityView*>(view.get()) && !view->isHidden() && view->alpha() > 0) return true;
    return false;
}

using HomeScreenLoading = HomeScreenTest;

// A first launch sends exactly one page request, asking for 10 contents. It shows the icon page
// with the loading cover hidden, and leaves a reply in the cache that still counts as fresh within
// 120 seconds.
TEST_F(HomeScreenLoading, FirstLaunchLoadsTheIconsPageFromTheServiceAndCachesIt) {
    launch();
    ASSERT_EQ(requestsTo("/top/contents"), 1);
    const auto wire = wireRequests("/top/contents");
    ASSERT_EQ(wire.size(), 1u);
    // The limit is compared as the string the request carried, not as a number.
    EXPECT_EQ(wire.front().params["contents_limit"].stringValue(), "10");

    auto screen = home();
    EXPECT_TRUE(screen->isDataset(FirstViewController::kIconPage));
    EXPECT_TRUE(screen->loadingCover()->isHidden());
    EXPECT_TRUE(ReplyCache::freshReply(cacheName("/top/contents"), 120).has_value());
    EXPECT_TRUE(driver::find(driver::byText("New Icons")));
    EXPECT_EQ(screen->topTableView()->numberOfRowsInSection(0), 8);  // seven fixed rows and one attention menu
    EXPECT_EQ(screen->topTableView()->numberOfRowsInSection(1), 4);
}

// Timeline: launch at t=0 caches icons. At t=60 the Wallpapers page is fetched, and switching back
// to Icons (60 s old) hits the cache. At t=121 Wallpapers is 61 s old and comes from the cache,
// while Icons is 121 s old, past the 120-second limit, so it is requested a second time.
TEST_F(HomeScreenLoading, PagesAreAnsweredFromTheCacheFor120Seconds) {
    launch();
    driver::wait(60);
    ASSERT_TRUE(driver::tap(driver::byText("Wallpapers")));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/wp_top/contents"), 1);
    EXPECT_TRUE(home()->isDataset(FirstViewController::kWallpaperPage));
    ASSERT_TRUE(driver::tap(driver::byText("Icons")));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 1);  // 60 s old: from the cache

    driver::wait(61);
    ASSERT_TRUE(driver::tap(driver::byText("Wallpapers")));  // 61 s old
    ASSERT_TRUE(driver::tap(driver::byText("Icons")));       // 121 s old
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/wp_top/contents"), 1);
    EXPECT_EQ(requestsTo("/top/contents"), 2);
}

// Tapping the button of the page already shown leaves the request count at the single launch
// request.
TEST_F(HomeScreenLoading, PressingTheCurrentPageButtonLoadsNothing) {
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Icons")));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 1);
}

// A pull within 120 seconds is answered from the cache. After 121 seconds the pull reaches the
// service.
TEST_F(HomeScreenLoading, PullToRefreshGoesThroughTheCache) {
    launch();
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 1);

    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 2);
    // One more second lets the refresh control close. The table's top inset then returns to 0, so
    // the table is not left pushed down.
    driver::wait(1);
    EXPECT_EQ(home()->topTableView()->contentInset().top, 0);
}

// The reply `<html>busy</html>` is not JSON, so the icon page is never set and the panel appears.
// Once a valid reply is served, the panel's reload button sends the request again, sets the page
// and removes the panel.
TEST_F(HomeScreenLoading, AnUnreadableReplyShowsThePanelWhoseReloadSendsTheRequestAgain) {
    answerRaw("/top/contents", "<html>busy</html>");
    launch();
    driver::wait(1);
    auto panel = errorPanel(*app);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(home()->isDataset(FirstViewController::kIconPage));

    answer("/top/contents", iconsReply());
    ASSERT_TRUE(driver::tap(panel->reloadButton()));
    ASSERT_TRUE(driver::runUntilIdle());
    driver::wait(1);
    EXPECT_EQ(requestsTo("/top/contents"), 2);
    EXPECT_TRUE(home()->isDataset(FirstViewController::kIconPage));
    EXPECT_FALSE(errorPanel(*app));
}

// Here the reply stays unreadable. The reload's second request fails the same way, and the panel
// comes back fully opaque with the failure title.
TEST_F(HomeScreenLoading, AFailureAfterReloadShowsThePanelAgain) {
    answerRaw("/top/contents", "<html>busy</html>");
    launch();
    driver::wait(1);
    ASSERT_TRUE(errorPanel(*app));

    ASSERT_TRUE(driver::tap(errorPanel(*app)->reloadButton()));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 2);
    driver::wait(1);
    auto panel = errorPanel(*app);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);
    EXPECT_EQ(panel->titleLabel()->text(), "Communication failed.");
}

// The failing request targets the Stamps page, not the launch page. Reload after the failure must
// therefore retry the page that failed: it is `/st_top/contents` that reaches two requests.
TEST_F(HomeScreenLoading, AFailedConnectionShowsThePanelAndReloadRetriesTheCurrentPage) {
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Stamps")));
    ASSERT_TRUE(driver::runUntilIdle());
    // The base address is saved so that it can be restored before the reload. Port 1 on loopback
    // makes the connection itself fail.
    const std::string base = AppSettings::shared().apiBaseURL();
    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    // The wait of 121 seconds moves past the cache, so the pull really tries the network.
    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::waitUntil([&] { return errorPanel(*app) != nullptr; }, 10));
    driver::wait(1);
    EXPECT_TRUE(home()->isDataset(FirstViewController::kStampPage));  // a failure leaves the page as it was

    AppSettings::shared().set("api_base_url", base);
    ASSERT_TRUE(driver::tap(errorPanel(*app)->reloadButton()));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/st_top/contents"), 2);
}

// A reply with status 2 is refused. Its message array is joined with a line break for the panel's
// detail, so `["Try","later"]` becomes "Try\nlater". The stamp page is not set and nothing is
// cached for it.
TEST_F(HomeScreenLoading, ARefusedReplyShowsTheServicesMessageAndEmptiesThePage) {
    kit::Dict refused = pageReply("sts");
    refused.set("status", 2);
    refused.set("message", kit::Array{"Try", "later"});
    answer("/st_top/contents", refused);
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Stamps")));
    ASSERT_TRUE(driver::runUntilIdle());
    driver::wait(1);
    auto panel = errorPanel(*app);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detailLabel()->text(), "Try\nlater");
    EXPECT_FALSE(home()->isDataset(FirstViewController::kStampPage));
    EXPECT_FALSE(ReplyCache::freshReply(cacheName("/st_top/contents"), 120).has_value());
}

// An empty `cpi` array removes the promoted-app row, so section 0 has 7 rows instead of 8. Index 4
// becomes the users row (182 high) and index 5 the home captures (171 high). A later fresh reply
// that does carry apps still leaves 7 rows.
TEST_F(HomeScreenLoading, WithoutPromotedAppsTheRowStaysAwayAndTheRowsBelowMoveUp) {
    kit::Dict reply = iconsReply();
    kit::Dict result = *reply["result"].asDict();
    result.set("cpi", kit::Array{});
    reply.set("result", result);
    answer("/top/contents", reply);
    launch();
    auto table = home()->topTableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), 182);  // the users row
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}).height(), 171);  // the home captures

    answer("/top/contents", iconsReply());
    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
}

// Target ids that are null, "0", "abc" or -3, and an entry with no `target_id` at all, each count
// as having no record id. Together they yield no promoted-app row, just as an empty list does.
TEST_F(HomeScreenLoading, PromotedAppsWithoutARecordIdMakeNoRow) {
    kit::Dict reply = iconsReply();
    kit::Dict result = *reply["result"].asDict();
    kit::Array apps;
    for (const kit::Value& id : {kit::Value(), kit::Value("0"), kit::Value("abc"), kit::Value(-3)})
        apps.push_back(kit::Dict{{"target_id", id}, {"image", ""}, {"target_name", "App"}});
    apps.push_back(kit::Dict{{"image", ""}, {"target_name", "No id"}});
    result.set("cpi", std::move(apps));
    reply.set("result", result);
    answer("/top/contents", reply);
    launch();
    auto table = home()->topTableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), 182);  // the users row where the apps were
}

// While unreachable, launch sends nothing, shows the not-connected view and builds the 7 rows
// without the app row. Reload then only raises one alert. Once the status reports WWAN, the same
// Reload button hides the view and sends the first request.
TEST_F(HomeScreenLoading, WithoutNetworkNothingIsAskedUntilReloadFindsIt) {
    kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable);
    launch();
    EXPECT_EQ(requestsTo("/top/contents"), 0);
    EXPECT_FALSE(home()->notConnectView()->isHidden());
    EXPECT_EQ(home()->topTableView()->numberOfRowsInSection(0), 7);

    ASSERT_TRUE(driver::tap(driver::byText("Reload")));
    EXPECT_EQ(kit::AlertView::shownAlerts().size(), 1u);
    ASSERT_TRUE(driver::pressAlertButton("OK"));

    kit::Reachability::shared().setStatus(kit::NetworkStatus::ReachableViaWWAN);
    ASSERT_TRUE(driver::tap(driver::byText("Reload")));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_TRUE(home()->notConnectView()->isHidden());
    EXPECT_EQ(requestsTo("/top/contents"), 1);
}

// The stamps reply is delayed 0.3 seconds, and another controller is pushed right after the tap,
// so the reply arrives while home is covered. Popping back must send a second request, show the
// stamp page and leave no busy overlay visible.
TEST_F(HomeScreenLoading, APageWhoseAnswerCameWhileTheScreenWasAwayIsAskedAgainOnItsReturn) {
    launch();
    driver::wait(1);  // the first page's overlay has gone
    const std::string stamps = kit::json::write(pageReply("sts"));
    // The reply body is serialized once and captured by value, so every request to this path gets
    // the same stamp page after the delay.
    server.on("POST", "/st_top/contents", [stamps](const loopback::RecordedRequest&) {
        return loopback::Reply{.body = stamps, .delaySeconds = 0.3};
    });
    ASSERT_TRUE(driver::tap(driver::byText("Stamps")));
    auto navigation = home()->navigationController();
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    ASSERT_TRUE(driver::runUntilIdle());
    ASSERT_EQ(requestsTo("/st_top/contents"), 1);

    navigation->popViewController(false);
    ASSERT_TRUE(driver::runUntilIdle());
    driver::wait(1);
    EXPECT_EQ(requestsTo("/st_top/contents"), 2);
    EXPECT_TRUE(home()->isDataset(FirstViewController::kStampPage));
    EXPECT_FALSE(busyOverlayShown(*home()));
}

}  // namespace
}  // namespace hometest
