/*
 * Tests how the home screen's page reply drives the session. A fresh reply's `token_status` sets
 * login, `close_mode` sets the help button, and `new_app_version` sets an update alert, while the
 * news badge follows the `/news/count` reply. A page served from the cache changes none of these.
 * State passes between steps through user defaults, and the tests preset or read keys such as
 * "Login_Status", "FirstTopRead" and "isShowUpdateAlert". The update-alert cases run as a
 * parameterized suite named after their versions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

#include "HomeScreenFixture.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Scrolling.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/Toolbar.h"

namespace hometest {
namespace {

namespace driver = kit::driver;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Sets a key at the top level of the reply, beside "result".
kit::Dict iconsReplyWith(const char* key, kit::Value value) {
    kit::Dict reply = iconsReply();
    reply.set(key, std::move(value));
    return reply;
}

// Unlike `iconsReplyWith`, this sets the offered version inside "result", on a copy of that
// dictionary that then replaces it.
kit::Dict iconsReplyOffering(const char* version) {
    kit::Dict reply = iconsReply();
    kit::Dict result = *reply["result"].asDict();
    result.set("new_app_version", version);
    reply.set("result", result);
    return reply;
}

// The news badge is the fourth tab item's badge. `at(3)` throws if the tab bar has fewer than four
// items.
std::optional<std::string> newsBadge(AppDelegate& app) { return app.tabBarController()->tabBar()->items().at(3)->badgeValue(); }

using HomeScreenSession = HomeScreenTest;

// Token status 1 in a fresh reply logs in, hides the login toolbar and asks once for the badge
// count. Even a pull answered from the cache asks for the badge again while logged in, and a count
// of 0 removes the badge.
TEST_F(HomeScreenSession, AFreshReplyWithTokenStatus1LogsInAndAsksForTheNewsBadge) {
    answer("/top/contents", iconsReplyWith("token_status", 1));
    answer("/news/count", newsReply(12));
    launch();
    EXPECT_TRUE(defaults().boolForKey("Login_Status"));
    EXPECT_TRUE(home()->isLogin());
    EXPECT_TRUE(app->loginToolbar()->isHidden());
    EXPECT_EQ(requestsTo("/news/count"), 1);
    EXPECT_EQ(newsBadge(*app), "12");

    answer("/news/count", newsReply(0));
    ASSERT_TRUE(driver::pullToRefresh());  // from the cache; the badge is asked again while logged in
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 1);
    EXPECT_EQ(requestsTo("/news/count"), 2);
    EXPECT_EQ(newsBadge(*app), std::nullopt);
}

// The count is read exactly: below 1 there is no badge, and a count that is no integer leaves the
// badge as it was.
TEST_F(HomeScreenSession, TheNewsBadgeShowsOnlyAWholeCountOfOneOrMore) {
    answer("/top/contents", iconsReplyWith("token_status", 1));
    answer("/news/count", newsReply(5));
    launch();
    ASSERT_EQ(newsBadge(*app), "5");
    // The cases run in order, and each starts from the badge the previous one left. Every case
    // before -1 keeps the launch badge "5". Then -1 clears it, 7 shows "7", the smallest `long
    // long` clears it, the string "9" shows "9", and 0 clears it again.
    const struct {
        kit::Value count;
        std::optional<std::string> badge;
    } cases[] = {
        {"12abc", "5"}, {1.5, "5"}, {kit::json::parse("[1e400]")[0], "5"}, {kit::Value(), "5"},
        {-1, std::nullopt}, {7, "7"}, {kit::Value(std::numeric_limits<long long>::min()), std::nullopt},
        {"9", "9"}, {0, std::nullopt},
    };
    for (const auto& c : cases) {
        // The count's string form names the case in a failure message.
        SCOPED_TRACE(c.count.stringValue());
        kit::Dict reply = newsReply(0);
        // The result is replaced with a dictionary holding only the count under test.
        reply.set("result", kit::Dict{{"count", c.count}});
        answer("/news/count", reply);
        ASSERT_TRUE(driver::pullToRefresh());
        ASSERT_TRUE(driver::runUntilIdle());
        EXPECT_EQ(newsBadge(*app), c.badge);
    }
}

// With "Login_Status" preset true, a fresh reply without token status 1 logs out, shows the login
// toolbar and never asks for the badge.
TEST_F(HomeScreenSession, AnyOtherTokenStatusLogsOutWithoutAskingTheBadge) {
    defaults().setBool(true, "Login_Status");
    launch();
    EXPECT_FALSE(defaults().boolForKey("Login_Status"));
    EXPECT_FALSE(home()->isLogin());
    EXPECT_FALSE(app->loginToolbar()->isHidden());
    EXPECT_EQ(requestsTo("/news/count"), 0);
}

// Close mode 1 hides the help button. A pull within the cache time changes neither the preset
// login flag nor the button. A fresh reply 121 seconds later, without close mode or token status
// 1, shows the button and logs out.
TEST_F(HomeScreenSession, ACachedPageChangesNeitherLoginNorHelpButton) {
    answer("/top/contents", iconsReplyWith("close_mode", 1));
    launch();
    EXPECT_TRUE(home()->helpButton()->isHidden());
    defaults().setBool(true, "Login_Status");
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_TRUE(defaults().boolForKey("Login_Status"));
    EXPECT_TRUE(home()->helpButton()->isHidden());

    answer("/top/contents", iconsReply());
    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_FALSE(home()->helpButton()->isHidden());
    EXPECT_FALSE(defaults().boolForKey("Login_Status"));
}

// The versions are numbers, not dotted versions: 1.10 is 1.1.
struct VersionCase {
    const char* installed;
    const char* offered;
    bool alert;
};

class HomeScreenUpdateAlert : public HomeScreenTest, public testing::WithParamInterface<VersionCase> {};

// Exactly one alert shows when the offered version is greater, and none otherwise.
// "isShowUpdateAlert" is expected false after an alert and true without one. Answering "Yes" opens
// exactly the one URL compared.
TEST_P(HomeScreenUpdateAlert, ComparesTheVersionsAsNumbers) {
    const VersionCase& c = GetParam();
    kit::Bundle::main().setInfoValue("CFBundleVersion", c.installed);
    answer("/top/contents", iconsReplyOffering(c.offered));
    launch();
    const auto alerts = kit::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
    EXPECT_EQ(defaults().boolForKey("isShowUpdateAlert"), !c.alert);
    if (!c.alert) return;
    EXPECT_EQ(alerts[0]->title(), "A new version is now available.");
    ASSERT_TRUE(driver::pressAlertButton("Yes"));
    ASSERT_EQ(kit::Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(kit::Application::shared().openedURLs()[0], "https://itunes.apple.com/app/id612837450");
}

// gtest finds this function by argument lookup, so failure messages print a case as its two quoted
// versions rather than as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << "installed \"" << c.installed << "\", offered \"" << c.offered << '"';
}

// "Installed1_9Offered1_10": a failure names its case.
std::string versionCaseName(const testing::TestParamInfo<VersionCase>& info) {
    // Dots become underscores and an empty version becomes "Nothing", so each name uses only
    // identifier characters. For example "2.0" with "" gives "Installed2_0OfferedNothing".
    auto part = [](std::string text) {
        std::replace(text.begin(), text.end(), '.', '_');
        return text.empty() ? std::string("Nothing") : text;
    };
    return "Installed" + part(info.param.installed) + "Offered" + part(info.param.offered);
}

// Read as numbers, 1.10 is 1.1, which is below 1.9, so no alert shows. 1.3 above 1.2 alerts. An
// equal version does not alert, and neither does an empty offered version.
INSTANTIATE_TEST_SUITE_P(Versions, HomeScreenUpdateAlert,
                         testing::Values(VersionCase{"1.9", "1.10", false}, VersionCase{"1.2", "1.3", true},
                                         VersionCase{"1.3", "1.3", false}, VersionCase{"2.0", "", false}),
                         versionCaseName);

// The hint shows only on a logged-in launch. Close is tested with the table scrolled to 300, and
// it hides the hint, stores "FirstTopRead" and scrolls the table back to the top. Later launches
// then keep the hint hidden.
TEST_F(HomeScreenSession, TheFirstVisitHintShowsWhileLoggedInUntilItIsClosed) {
    launch();  // logged out: no hint
    EXPECT_TRUE(home()->navigationView()->isHidden());

    defaults().setBool(true, "Login_Status");
    answer("/top/contents", iconsReplyWith("token_status", 1));
    launch();
    EXPECT_FALSE(home()->navigationView()->isHidden());
    home()->topTableView()->setContentOffset({0, 300});
    ASSERT_TRUE(driver::tap(driver::byText("Close")));
    ASSERT_TRUE(driver::wait(1));
    EXPECT_TRUE(home()->navigationView()->isHidden());
    EXPECT_TRUE(defaults().boolForKey("FirstTopRead"));
    EXPECT_EQ(home()->topTableView()->contentOffset(), (kit::Point{0, 0}));

    launch();  // read: never again
    EXPECT_TRUE(home()->navigationView()->isHidden());
}

// "Later" opens nothing. A fresh reply 121 seconds later still offers 1.3, yet no alert shows
// again within the same launch.
TEST_F(HomeScreenSession, TheUpdateAlertShowsOncePerLaunch) {
    kit::Bundle::main().setInfoValue("CFBundleVersion", "1.2");
    answer("/top/contents", iconsReplyOffering("1.3"));
    launch();
    ASSERT_EQ(kit::AlertView::shownAlerts().size(), 1u);
    ASSERT_TRUE(driver::pressAlertButton("Later"));
    EXPECT_TRUE(kit::Application::shared().openedURLs().empty());

    driver::wait(121);
    ASSERT_TRUE(driver::pullToRefresh());
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(requestsTo("/top/contents"), 2);
    EXPECT_TRUE(kit::AlertView::shownAlerts().empty());
}

}  // namespace
}  // namespace hometest
