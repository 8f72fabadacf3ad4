/*
 * Tests how the shell registers the device token and routes push notifications and opened links to
 * tabs and screens. The Routing fixture answers the device registration route, and its helpers
 * read each tab's navigation controller, return the tabs to their roots with Feed selected, and
 * collect the registrations that were sent. ScreenCheck functions assert the kind and id of the
 * screen at the front of the Top tab. Tests drive the app through the driver by backgrounding it,
 * delivering pushes and opening URLs, and they run the loop until idle before checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "account/SettingDetailViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "driver/SystemEvents.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "home/SpecialViewController.h"
#include "ui/Animation.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace coretest {
namespace {

namespace driver = kit::driver;
using kit::Dict;
using kit::Value;

// Tab indices used by these tests; index 2 is not used here.
constexpr int kTop = 0, kFeed = 1, kNews = 3, kMypage = 4;

class Routing : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A status of 1 lets each launch's registration succeed.
        server.on("POST", "/device/apns", [](const loopback::RecordedRequest&) {
            return loopback::Reply{200, R"({"status":1,"token_status":0})"};
        });
    }

    std::shared_ptr<kit::NavigationController> tab(int index) const {
        // The cast is null for a tab whose controller is not a navigation controller.
        return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[index]);
    }
    std::shared_ptr<kit::ViewController> topOf(int index) const { return tab(index)->topViewController(); }
    int selectedTab() const { return app->tabBarController()->selectedIndex(); }
    // Every tab back at its root, with the Feed tab selected so a routing's tab choice shows.
    void resetTabs() {
        // Feed is not popped. Selecting it means a routing that picks no tab leaves index 1
        // selected.
        for (int i : {kTop, kNews, kMypage}) tab(i)->popToRootViewController(false);
        app->tabBarController()->setSelectedIndex(1);
        ASSERT_TRUE(driver::runUntilIdle());
    }

    // The parameters of every device registration sent, in order.
    std::vector<Dict> registrations() const {
        std::vector<Dict> found;
        for (const auto& request : wireRequests("/device/apns")) found.push_back(request.params);
        return found;
    }
    // Launches and waits for the launch's registration.
    std::optional<Dict> launchAndRegister() {
        // Counting before launch keeps a registration from an earlier launch in the same test from
        // being taken for this one.
        const std::size_t before = registrations().size();
        app = launch();
        EXPECT_TRUE(driver::waitUntil([&] { return registrations().size() > before; }, 5));
        const auto sent = registrations();
        // On a timeout the EXPECT above has already recorded the failure, and the caller gets
        // nullopt.
        if (sent.size() <= before) return std::nullopt;
        return sent.back();
    }

    std::shared_ptr<AppDelegate> app;
};

Dict push(const std::string& key, Value argument = Value()) {
    // The push's loc-key names the kind and the second loc-arg carries the id; the first loc-arg
    // is a name that routing does not read.
    return Dict{{"aps", Dict{{"alert", Dict{{"loc-key", key}, {"loc-args", kit::Array{"someone", argument}}}}}}};
}

// Checks what the front of the Top tab is.
using ScreenCheck = std::function<void(const std::shared_ptr<kit::ViewController>&)>;

ScreenCheck iconDetail(int id) {
    return [id](const std::shared_ptr<kit::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<AboutIconVIewController>(screen);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->iconID(), id);
        // Detail screens opened by routing show no paging buttons.
        EXPECT_FALSE(detail->isShowPagingButton());
    };
}
ScreenCheck wallpaperDetail(int id) {
    return [id](const std::shared_ptr<kit::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<AboutWallPaperViewController>(screen);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->wallpaperID(), id);
        EXPECT_FALSE(detail->isShowPagingButton());
    };
}
ScreenCheck stampDetail(int id) {
    return [id](const std::shared_ptr<kit::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<AboutStampViewController>(screen);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->stampID(), id);
        EXPECT_FALSE(detail->isShowPagingButton());
    };
}
ScreenCheck userPage(int id) {
    return [id](const std::shared_ptr<kit::ViewController>& screen) {
        auto page = std::dynamic_pointer_cast<UserPageTopViewController>(screen);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->userID(), id);
    };
}
ScreenCheck helpPage(int page, int index) {
    return [page, index](const std::shared_ptr<kit::ViewController>& screen) {
        auto help = std::dynamic_pointer_cast<SettingDetailViewController>(screen);
        ASSERT_TRUE(help);
        EXPECT_EQ(help->pageID(), page);
        EXPECT_EQ(help->manualIndex(), index);
        // The help screen hides the tab bar when pushed.
        EXPECT_TRUE(help->hidesBottomBarWhenPushed());
    };
}

TEST_F(Routing, TheDeviceTokenIsStoredAndRegisteredAsOneRunOfHexDigits) {
    kit::Data token;
    // 32 bytes counting a0 to af twice, which the app must write as 64 lowercase hex digits with
    // no spaces.
    for (int i = 0; i < 32; ++i) token.push_back(static_cast<std::uint8_t>(0xa0 + i % 16));
    kit::Application::shared().setDeviceToken(token);
    const auto params = launchAndRegister();
    const std::string hex = "a0a1a2a3a4a5a6a7a8a9aaabacadaeafa0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, (Dict{{"apns_token", hex}, {"apns_allow", "6"}}));  // alerts and sounds
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("TV_DEFAULTS_PUSH_TOKEN"), hex);
    EXPECT_EQ(defaults.stringForKey("push_setting"), "6");
    // Along with the token, the launch stores the push setting and seeds PushNortificationSetting.
    EXPECT_EQ(defaults.stringForKey("PushNortificationSetting"), "31");
}

TEST_F(Routing, ThePushSwitchesAreSeededOnlyWhileNothingIsStored) {
    const struct {
        const char* stored;  // nullptr: nothing stored
        std::uint32_t permitted;
        const char* expected;
    } cases[] = {
        {nullptr, kit::RemoteNotificationTypeSound, "0"},  // alerts off at the first token
        {nullptr, kit::RemoteNotificationTypeAlert, "31"},
        {"0", kit::RemoteNotificationTypeAlert | kit::RemoteNotificationTypeSound, "0"},  // all switched off
        {"5", kit::RemoteNotificationTypeSound, "5"},  // a later launch leaves the choice alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto& defaults = kit::UserDefaults::standard();
        defaults.removeObjectForKey("PushNortificationSetting");
        // Each case starts from the stored value it names, or from none.
        if (c.stored) defaults.setString(c.stored, "PushNortificationSetting");
        // Resetting the application lets this case's permitted types take effect at the next
        // launch.
        kit::Application::shared().reset();
        kit::Application::shared().setPermittedRemoteNotificationTypes(c.permitted);
        const auto params = launchAndRegister();
        ASSERT_TRUE(params);
        // apns_allow is always the permitted types masked with 6, whatever is stored.
        EXPECT_EQ((*params)["apns_allow"].stringValue(), std::to_string(c.permitted & 6));
        EXPECT_EQ(kit::UserDefaults::standard().stringForKey("PushNortificationSetting"), c.expected);
    }
}

TEST_F(Routing, APushThatLaunchesTheApplicationOpensOneUserPage) {
    // The push arrives in the launch options, so the user page opens as the app starts.
    app = launch(Dict{{kit::kLaunchOptionsRemoteNotificationKey, push("DO_FOLLOW_FORMAT", "42")}});
    ASSERT_EQ(tab(kTop)->viewControllers().size(), 2u);
    userPage(42)(topOf(kTop));
    EXPECT_EQ(selectedTab(), kTop);
    // Opening from a push also cancels local notifications at least once.
    EXPECT_GE(kit::Application::shared().localNotificationCancellations(), 1);
}

TEST_F(Routing, APushOutsideTheApplicationOpensTheScreenItsKeyNames) {
    // Checks that a tab still shows the screen the test pushed on it.
    const auto pushKept = [](const std::shared_ptr<kit::ViewController>& screen) {
        EXPECT_EQ(screen->title(), "kept");
    };
    // Checks that the selected tab is back at a root and shows no user page.
    const auto root = [](const std::shared_ptr<kit::ViewController>& screen) {
        EXPECT_FALSE(std::dynamic_pointer_cast<UserPageTopViewController>(screen));
        EXPECT_NE(screen->title(), "kept");
    };
    const struct {
        std::string key;
        Value argument;
        int tab;
        ScreenCheck front;   // of the selected tab
        std::size_t depth;  // of the selected tab, which had one screen over its root
    } cases[] = {
        {"DO_FOLLOW_FORMAT", "42", kTop, userPage(42), 3},
        {"DO_LIKE_FORMAT", 12, kTop, iconDetail(12), 3},
        {"DO_COMMENT_FORMAT", "13", kTop, iconDetail(13), 3},
        {"DO_REPLY_FORMAT", "14", kTop, iconDetail(14), 3},
        {"WP_DO_LIKE_FORMAT", "21", kTop, wallpaperDetail(21), 3},
        {"WP_DO_COMMENT_FORMAT", "22", kTop, wallpaperDetail(22), 3},
        {"WP_DO_REPLY_FORMAT", "23", kTop, wallpaperDetail(23), 3},
        {"ST_DO_LIKE_FORMAT", "31", kTop, stampDetail(31), 3},
        {"ST_DO_COMMENT_FORMAT", "32", kTop, stampDetail(32), 3},
        {"ST_DO_REPLY_FORMAT", "33", kTop, stampDetail(33), 3},
        // An id a link would refuse opens nothing, and nothing is asked for it.
        {"DO_LIKE_FORMAT", "abc", kFeed, root, 1},
        {"DO_LIKE_FORMAT", "9223372036854775808", kFeed, root, 1},
        {"DO_LIKE_FORMAT", kit::json::parse("[18446744073709551617]")[0], kFeed, root, 1},
        {"DO_LIKE_FORMAT", "18446744073709551617", kFeed, root, 1},
        {"WP_DO_LIKE_FORMAT", -8, kFeed, root, 1},
        {"ST_DO_LIKE_FORMAT", 8.5, kFeed, root, 1},
        {"DO_COMMENT_FORMAT", "8 ", kFeed, root, 1},
        {"DO_FOLLOW_FORMAT", "0", kFeed, root, 1},
        {"DO_LIKE_FORMAT", "12abc", kFeed, root, 1},
        {"DO_LIKE_FORMAT", Value(), kFeed, root, 1},
        {"EXAMINATION_RESULT_FORMAT", "1", kNews, root, 1},
        {"TAVELIN_NEWS_FORMAT", "1", kNews, root, 1},
        {"WP_EXAMINATION_RESULT_FORMAT", "1", kNews, root, 1},
        {"ST_EXAMINATION_RESULT_FORMAT", "1", kNews, root, 1},
        {"SOMETHING_NEW_FORMAT", "1", kTop, root, 1},
        {"TAVELIN_SPECIAL_FORMAT", "https://www.tavelin.app/sp/9",
         kTop, [](const std::shared_ptr<kit::ViewController>& screen) {
             auto special = std::dynamic_pointer_cast<SpecialViewController>(screen);
             ASSERT_TRUE(special);
             EXPECT_EQ(special->url(), "https://www.tavelin.app/sp/9");
         },
         3},
    };
    app = launch();
    // A backgrounded app treats each push as opened from outside.
    ASSERT_TRUE(driver::enterBackground());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        resetTabs();
        for (int i : {kTop, kNews}) {
            // A kept screen on Top and News makes a depth of 3 mean root, kept screen and new
            // screen, so routing pushes on top of what was there.
            auto kept = std::make_shared<kit::ViewController>();
            kept->setTitle("kept");
            tab(i)->pushViewController(kept, false);
        }
        ASSERT_TRUE(driver::deliverPush(push(c.key, c.argument)));
        ASSERT_TRUE(driver::runUntilIdle());
        EXPECT_EQ(selectedTab(), c.tab);
        c.front(topOf(c.tab));
        EXPECT_EQ(tab(c.tab)->viewControllers().size(), c.depth);
        // The tab that was not chosen keeps its kept screen.
        pushKept(topOf(c.tab == kTop ? kNews : kTop));  // the other tab is left alone
    }
    for (const auto& request : wireRequests())
        for (const auto& [key, value] : request.params)
            if (key.ends_with("_id")) EXPECT_NE(value, Value("0")) << key;
}

TEST_F(Routing, APushWhileInUseOrWithoutAKeyChangesNothingOnScreen) {
    app = launch();
    auto& application = kit::Application::shared();
    const int cancelled = application.localNotificationCancellations();
    ASSERT_TRUE(driver::deliverPush(push("DO_LIKE_FORMAT", "12")));  // active
    ASSERT_TRUE(driver::runUntilIdle());
    // A push while the app is active cancels local notifications once and opens no screen.
    EXPECT_EQ(application.localNotificationCancellations(), cancelled + 1);
    EXPECT_EQ(tab(kTop)->viewControllers().size(), 1u);

    ASSERT_TRUE(driver::enterBackground());
    // Pushes with no loc-key (empty, a plain alert string, a badge only) open nothing.
    for (const Dict& payload : {Dict{}, Dict{{"aps", Dict{{"alert", "Hello"}}}}, Dict{{"aps", Dict{{"badge", 1}}}}}) {
        ASSERT_TRUE(driver::deliverPush(payload));
        ASSERT_TRUE(driver::runUntilIdle());
        EXPECT_EQ(tab(kTop)->viewControllers().size(), 1u);
    }
}

TEST_F(Routing, ALinkRunsItsCommandForAUsableIdAndIsAnsweredNo) {
    const struct {
        const char* link;
        ScreenCheck front;  // nullptr: nothing opens
    } cases[] = {
        {"tavelin://app/icon_detail?id=12", iconDetail(12)},
        {"tavelin://app/wp_detail?id=7", wallpaperDetail(7)},
        {"tavelin:///st_detail?id=9", stampDetail(9)},
        {"tavelin://app/st_detail?id=9&key=20240101120000", stampDetail(9)},  // the id wins
        {"tavelin://app/user_detail?id=55", userPage(55)},
        {"tavelin://app/to_guide?id=3", helpPage(11, 3)},
        {"tavelin://app/to_faq?id=4", helpPage(12, 4)},
        {"tavelin://app/icon_detail?id=0", nullptr},
        {"tavelin://app/icon_detail?id=abc", nullptr},
        {"tavelin://app/icon_detail?id=9223372036854775808", nullptr},  // ids past 64 bits are refused
        {"tavelin://app/icon_detail?id=18446744073709551617", nullptr},
        {"tavelin://app/user_detail?id=-1", nullptr},
        {"tavelin://app/icon_detail?id=1.5", nullptr},
        {"tavelin://app/icon_detail?id=12abc", nullptr},
        {"tavelin://app/icon_detail", nullptr},
        {"tavelin://icon_detail?id=12", nullptr},  // the host is not the command
        {"tavelin://app/unknown?id=3", nullptr},
        {"tavelin://app/tavelin_entry?key=abc", nullptr},
        {"tavelin://app/?key=abc", nullptr},
    };
    app = launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        resetTabs();
        // Every link is answered no, whether or not it ran a command.
        EXPECT_FALSE(driver::openURL(c.link));
        ASSERT_TRUE(driver::runUntilIdle());
        // A refused link leaves Feed selected and the Top tab at its root.
        if (!c.front) {
            EXPECT_EQ(selectedTab(), 1);
            EXPECT_EQ(tab(kTop)->viewControllers().size(), 1u);
            continue;
        }
        EXPECT_EQ(selectedTab(), kTop);
        // A usable link selects Top and pushes exactly one screen over its root.
        ASSERT_EQ(tab(kTop)->viewControllers().size(), 2u);
        c.front(topOf(kTop));
    }
}

// Links and pushes pile screens on the Top tab, and a person goes back through only so many: a
// long run of them keeps the root and the newest screens, each pushed as one, and lets the oldest go.
TEST_F(Routing, ALongRunOfLinksKeepsTheRootAndTheNewestScreensOfTheTopTab) {
    constexpr int kLinks = 60;
    app = launch();
    resetTabs();
    const auto root = topOf(kTop);
    const std::size_t screensBefore = kit::ViewController::liveCount();
    for (int id = 1; id <= kLinks; ++id) {
        EXPECT_FALSE(driver::openURL("tavelin://app/icon_detail?id=" + std::to_string(id)));
        ASSERT_TRUE(driver::runUntilIdle());
        // Finishing the animations makes each push complete before the next link, so no two pushes
        // overlap.
        kit::finishAnimations();
        iconDetail(id)(topOf(kTop));
    }
    const auto kept = tab(kTop)->viewControllers();
    // Fewer than 30 screens remain out of the 60 pushed, so the oldest have been dropped.
    EXPECT_LT(kept.size(), static_cast<std::size_t>(kLinks / 2)) << "the oldest screens are let go";
    ASSERT_GE(kept.size(), 8u) << "as many as a person goes back through";
    EXPECT_EQ(kept.front(), root);
    // Counting from the end, kept[n-1] must be id 60, kept[n-2] id 59, and so on down to the
    // screen just above the root.
    for (std::size_t back = 0; back + 1 < kept.size(); ++back)
        iconDetail(kLinks - static_cast<int>(back))(kept[kept.size() - 1 - back]);
    // Fewer than 30 more controllers are alive than before the run, so the dropped screens were
    // released and not only removed from the stack.
    EXPECT_LT(kit::ViewController::liveCount(), screensBefore + kLinks / 2) << "the screens let go are gone";
}

TEST_F(Routing, AUserLinkWithTheUsersOwnIdShowsMypageAtItsRoot) {
    ASSERT_TRUE(launchAndRegister());  // its replies log a guest out; log in after them
    // With User_ID set to 55, the link below names the user's own page.
    kit::UserDefaults::standard().setString("55", "User_ID");
    tab(kMypage)->pushViewController(std::make_shared<kit::ViewController>(), false);
    EXPECT_FALSE(driver::openURL("tavelin://app/user_detail?id=55"));
    ASSERT_TRUE(driver::runUntilIdle());
    EXPECT_EQ(selectedTab(), kMypage);
    // Mypage is selected and popped to its root, and nothing is pushed on Top.
    EXPECT_EQ(tab(kMypage)->viewControllers().size(), 1u);
    EXPECT_EQ(tab(kTop)->viewControllers().size(), 1u);
}

TEST_F(Routing, AStartingLinkOpensOnlyAStoredShortcutTarget) {
    const struct {
        const char* key;
        Value stored;
        const char* version;
        bool opens;
        bool exits;
    } cases[] = {
        {"20240101120000", "tel:0312345678", "6.1.4", true, true},
        {"20240101120000", "tel:0312345678", "6.0", true, true},
        {"20240101120000", "tel:0312345678", "5.1.1", true, false},
        {"20240101120001", "https://example.com/?q=tel:1", "6.1.4", true, false},
        {"20240101120002", "http://example.com/", "7.0", true, false},
        {"20240101120003", "mailto:a@example.com", "6.1.4", true, false},
        {"20240101120004", "sms:0312345678", "6.1.4", true, false},
        {"20240101120005", Value(), "6.1.4", false, false},  // nothing stored
        {"20240101120006", "ftp://example.com/", "6.1.4", false, false},
        {"20240101120007", "tavelin://app/icon_detail?id=1", "6.1.4", false, false},
        {"20240101120008", 5, "6.1.4", false, false},
        {"20240101120009", "not a url", "6.1.4", false, false},
        {"Login_Status", "tel:0312345678", "6.1.4", false, false},  // not a shortcut key
        {"2024010112000", "tel:0312345678", "6.1.4", false, false},
        {"2024010112000x", "tel:0312345678", "6.1.4", false, false},
    };
    app = launch();
    auto& application = kit::Application::shared();
    std::vector<int> exits;
    // Exits are recorded instead of ending the process.
    application.onExit = [&exits](int status) { exits.push_back(status); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.stringValue() + " " + c.version);
        kit::Device::current().systemVersion = c.version;
        // Stores this case's target under its key, replacing any earlier one.
        kit::UserDefaults::standard().setObject(c.stored, c.key);
        exits.clear();
        const std::size_t opened = application.openedURLs().size();
        // The key must be 14 digits naming a stored string; the 13-digit key, the key with a
        // letter and Login_Status open nothing.
        EXPECT_FALSE(driver::openURL(std::string("tavelin://app/starting?key=") + c.key));
        ASSERT_TRUE(driver::runUntilIdle());
        // Only tel, http, https, mailto and sms targets are opened; ftp, app-scheme, number and
        // non-URL values are not.
        ASSERT_EQ(application.openedURLs().size(), opened + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(application.openedURLs().back(), c.stored.stringValue());
        }
        // Across these cases, exit status 0 follows only a tel target with system version 6.0 or
        // 6.1.4.
        EXPECT_EQ(exits, c.exits ? std::vector<int>{0} : std::vector<int>{});
        // A starting link never pushes a screen on Top.
        EXPECT_EQ(tab(kTop)->viewControllers().size(), 1u);
    }
}

TEST_F(Routing, WebLinksAreAcceptedAndOtherSchemesRefused) {
    AppSettings::shared().set("facebook_app_id", "123456");
    app = launch();
    EXPECT_TRUE(driver::openURL("https://www.tavelin.app/page"));
    EXPECT_TRUE(driver::openURL("http://www.tavelin.app/page"));
    EXPECT_FALSE(driver::openURL("mailto:a@example.com"));
    // Without a handler set, a Facebook return link with the app's id is refused.
    EXPECT_FALSE(driver::openURL("fb123456://authorize#access_token=x"));  // no sign-in handler yet

    std::vector<std::string> handed;
    app->onFacebookReturnLink = [&handed](const kit::URL& url) {
        handed.push_back(url.absoluteString());
        return true;
    };
    EXPECT_TRUE(driver::openURL("fb123456://authorize#access_token=x"));
    // A return link for another app id is refused and never reaches the handler.
    EXPECT_FALSE(driver::openURL("fb654321://authorize"));
    EXPECT_EQ(handed, std::vector<std::string>{"fb123456://authorize#access_token=x"});
}

}  // namespace
}  // namespace coretest
