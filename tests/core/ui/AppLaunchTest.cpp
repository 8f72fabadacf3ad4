/*
 * Drives the whole app through ShellTest's launch and relaunch and the driver's taps, waits and
 * background and foreground events. The tests check the five-tab layout inside the root
 * navigation, the defaults and services set up at launch, the first-launch guide, and the login
 * toolbar's response to the network. They also check how a return to the foreground treats the
 * front ad screen and the shortcut page. State lives in UserDefaults, AppSettings and ServiceLog,
 * so tests that launch more than once reset kit::Application between rounds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "account/LoginViewController.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "community/FeedMainPageViewController.h"
#include "community/MyPageTopViewController.h"
#include "community/NewsMainViewController.h"
#include "core/AppSettings.h"
#include "core/TVCache.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "driver/FrontScreen.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "home/FirstNavigationView.h"
#include "home/FirstViewController.h"
#include "posting/PostIconTopViewController.h"
#include "services/AdConversionTask.h"
#include "services/ReviewPrompt.h"
#include "services/ServiceLog.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace coretest {
namespace {

namespace driver = kit::driver;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// A tab's root is the first controller of its navigation. It is null when the tab holds no
// navigation, and at() throws for an index past the tabs.
std::shared_ptr<kit::ViewController> rootOfTab(AppDelegate& app, int index) {
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(
        app.tabBarController()->viewControllers().at(static_cast<std::size_t>(index)));
    return navigation ? navigation->viewControllers().front() : nullptr;
}

std::shared_ptr<kit::ViewController> frontController() { return driver::FrontScreen::current().controller(); }

using AppLaunch = ShellTest;

TEST_F(AppLaunch, SharedIsTheLaunchedDelegateAndNoneBefore) {
    EXPECT_EQ(AppDelegate::shared(), nullptr);
    auto app = launch();
    EXPECT_EQ(AppDelegate::shared(), app);
}

// The middle tab, index 2, has no title or image. The root navigation hides its bar and holds the
// tab controller first. The toolbar is a window subview laid exactly over the tab bar, with its
// bottom on the window's bottom. The debug view has a frame but no superview.
TEST_F(AppLaunch, FiveTabsLieInsideTheRootNavigationWithTheToolbarOverTheTabBar) {
    auto app = launch();
    auto tabs = app->tabBarController();
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    EXPECT_TRUE(std::dynamic_pointer_cast<FirstViewController>(rootOfTab(*app, 0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<FeedMainPageViewController>(rootOfTab(*app, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<PostIconTopViewController>(rootOfTab(*app, 2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<NewsMainViewController>(rootOfTab(*app, 3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<MyPageTopViewController>(rootOfTab(*app, 4)));

    const struct {
        const char* title;
        const char* image;
    } items[] = {{"Top", "n_tab_home.png"}, {"Feed", "n_tab_feed.png"}, {"", ""}, {"News", "n_tab_news.png"},
                 {"Mypage", "n_tab_mypage.png"}};
    const auto& barItems = tabs->tabBar()->items();
    ASSERT_EQ(barItems.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(barItems[i]->title(), items[i].title) << i;
        EXPECT_EQ(barItems[i]->image() ? barItems[i]->image()->name() : "", items[i].image) << i;
        EXPECT_EQ(barItems[i]->tag(), 0);
    }

    EXPECT_EQ(app->window()->rootViewController(), app->navigationController());
    EXPECT_TRUE(app->window()->isKeyWindow());
    EXPECT_EQ(app->navigationController()->viewControllers().front(), tabs);
    EXPECT_TRUE(app->navigationController()->isNavigationBarHidden());
    EXPECT_FALSE(tabs->hidesBottomBarWhenPushed());
    EXPECT_TRUE(std::dynamic_pointer_cast<FirstViewController>(frontController()));

    auto toolbar = app->loginToolbar();
    EXPECT_EQ(toolbar->superview(), app->window());
    EXPECT_EQ(toolbar->frame(), tabs->tabBar()->convertRectToWindow(tabs->tabBar()->bounds()));
    EXPECT_EQ(toolbar->frame().maxY(), app->window()->bounds().height());

    EXPECT_EQ(app->debugModeView()->frame(), kit::Rect(107, 0, 105, 44));
    EXPECT_EQ(app->debugModeView()->superview(), nullptr);
}

// The bundle's "2.3" is stored as a float widened to double, so the expected value is
// static_cast<double>(2.3f), not 2.3. The last ReviewPrompt call must carry canPrompt true, and
// the first Analytics call must be startSession.
TEST_F(AppLaunch, LaunchStoresItsValuesAndStartsTheServices) {
    kit::Device::current().machine = "iPhone4,1";
    kit::Bundle::main().setInfoValue("CFBundleVersion", "2.3");
    AppSettings::shared().set("review_store_id", "123456");
    auto app = launch();

    EXPECT_TRUE(defaults().boolForKey("isNeedMypageReload"));
    EXPECT_TRUE(defaults().boolForKey("isShowUpdateAlert"));
    EXPECT_EQ(defaults().stringForKey("plat_form"), "iPhone4,1");
    EXPECT_EQ(defaults().objectForKey("version"), kit::Value(static_cast<double>(2.3f)));
    EXPECT_TRUE(std::filesystem::is_directory(TVCache::filesFolder()));
    EXPECT_EQ(kit::Application::shared().enabledRemoteNotificationTypes(),
              kit::RemoteNotificationTypeAlert | kit::RemoteNotificationTypeSound);

    const auto prompt = kit::ReviewPrompt::settings();
    EXPECT_EQ(prompt.appId, "123456");
    EXPECT_EQ(prompt.daysUntilPrompt, -1);
    EXPECT_EQ(prompt.usesUntilPrompt, 10);
    EXPECT_EQ(prompt.timeBeforeReminding, 3);
    EXPECT_FALSE(prompt.debug);
    const auto launched = kit::ServiceLog::calls("ReviewPrompt");
    ASSERT_FALSE(launched.empty());
    EXPECT_EQ(launched.back().attributes["canPrompt"], kit::Value(true));
    ASSERT_FALSE(kit::ServiceLog::calls("Analytics").empty());
    EXPECT_EQ(kit::ServiceLog::calls("Analytics").front().action, "startSession");

    auto post = std::dynamic_pointer_cast<PostIconTopViewController>(rootOfTab(*app, 2));
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->cameraController());
}

// Dropping the test's own reference leaves the image alive, which shows the cache holds it. A
// memory warning then releases the last reference.
TEST_F(AppLaunch, AMemoryWarningLetsGoOfThePicturesTheDiskCacheHolds) {
    auto app = launch();
    auto picture = kit::Image::filled(4, 4, 0x336699FF);
    TVCache().TVcacheImageStore(picture, "http://h/img/held.png");
    const std::weak_ptr<const kit::Image> held = picture;
    picture.reset();
    EXPECT_FALSE(held.expired());
    kit::Application::shared().simulateMemoryWarning();
    EXPECT_TRUE(held.expired());
}

// The key must appear in no logged call name or attribute value, even after a tap on Login adds
// more calls.
TEST_F(AppLaunch, TheAnalyticsKeyReachesNoRecord) {
    const std::string key = "0123456789abcdef0123456-aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee";
    AppSettings::shared().set("analytics_key", key);
    launch();
    ASSERT_TRUE(driver::tap(driver::byText("Login")));
    for (const auto& call : kit::ServiceLog::calls()) {
        EXPECT_EQ(call.name.find(key), std::string::npos);
        for (const auto& [name, value] : call.attributes) EXPECT_EQ(value.stringValue().find(key), std::string::npos);
    }
}

// Values stored before launch survive it, and the other keys answer with their registered
// defaults. Because registration fails, the push token stays "NO".
TEST_F(AppLaunch, RegisteredDefaultsAnswerOnlyWhereNothingIsStored) {
    defaults().setBool(true, "FirstTopRead");
    defaults().setString("7", "get_comment");
    // No device token arrives, so the token keeps its registered value.
    kit::Application::shared().setRemoteNotificationRegistrationError(kit::Error{"push", 1, "not registered"});
    launch();
    EXPECT_TRUE(defaults().boolForKey("FirstTopRead"));
    EXPECT_EQ(defaults().stringForKey("get_comment"), "7");
    EXPECT_EQ(defaults().stringForKey("User_ID"), "0");
    EXPECT_FALSE(defaults().boolForKey("Login_Status"));
    EXPECT_TRUE(defaults().boolForKey("receive_mail"));
    EXPECT_EQ(defaults().stringForKey("TV_DEFAULTS_PUSH_TOKEN"), "NO");
    EXPECT_EQ(defaults().objectForKey("CategoryListLastUPDATE"), kit::Value(kit::Date(0)));
    EXPECT_EQ(defaults().dictionaryForKey("loadRepDic"), (kit::Dict{{"hit", "0"}, {"load", "0"}}));
}

// Each round clears the read flag and guideRead first so the guide shows again. It covers the
// whole window, so Login cannot be tapped through it. Five taps on the view tagged 2 reach the
// last page. After the button and a wait, the guide is gone and the flag is set, and only "Sign up
// now" puts the registration screen on top. A relaunch then shows no guide.
TEST_F(AppLaunch, TheGuideCoversTheFirstLaunchUntilItIsRead) {
    const struct {
        const char* button;
        bool signUpShown;
    } cases[] = {{"Sign up later", false}, {"Sign up now", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        defaults().removeObjectForKey("FirstNavigationRead");
        guideRead = false;
        auto app = launch();
        auto guide = driver::findView<FirstNavigationView>(driver::byClass("FirstNavigationView"));
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->frame(), app->window()->bounds());
        EXPECT_FALSE(driver::tap(driver::byText("Login")));  // the guide lies over everything

        for (int page = 0; page < 5; ++page) ASSERT_TRUE(driver::tap(driver::Element(guide->viewWithTag(2))));
        ASSERT_TRUE(driver::tap(driver::byText(c.button)));
        driver::wait(1);
        EXPECT_EQ(guide->superview(), nullptr);
        EXPECT_TRUE(defaults().boolForKey("FirstNavigationRead"));
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<MemberRegistrationFirstViewController>(
                      app->navigationController()->topViewController())),
                  c.signUpShown);

        relaunch();
        EXPECT_FALSE(driver::find(driver::byClass("FirstNavigationView")));
        kit::Application::shared().reset();
    }
}

// Without a network both toolbar items are disabled and taps fail. Showing the menu again with
// dispLoginMenu(true) re-enables them, even though the status is unchanged.
TEST_F(AppLaunch, WithoutNetworkTheToolbarButtonsAreDisabledUntilTheMenuIsShownAgain) {
    kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable);
    auto app = launch();
    const auto& items = app->loginToolbar()->items();
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(driver::tap(driver::byText("Login")));
    EXPECT_FALSE(app->isConnected());

    app->dispLoginMenu(false);
    EXPECT_TRUE(app->loginToolbar()->isHidden());
    app->dispLoginMenu(true);
    EXPECT_FALSE(app->loginToolbar()->isHidden());
    for (const auto& item : items) EXPECT_TRUE(item->isEnabled());
}

// Reachability through mobile data counts as connected, so both toolbar items start enabled.
TEST_F(AppLaunch, MobileDataCountsAsConnected) {
    kit::Reachability::shared().setStatus(kit::NetworkStatus::ReachableViaWWAN);
    auto app = launch();
    EXPECT_TRUE(app->isConnected());
    for (const auto& item : app->loginToolbar()->items()) EXPECT_TRUE(item->isEnabled());
}

// Each button logs a tagEvent under its own event name, pushes its screen onto the root navigation
// and hides the toolbar. The login screen is marked as opened from the top page.
TEST_F(AppLaunch, ToolbarButtonsTagTheirEventAndPushTheirScreenOnTheRootNavigation) {
    const struct {
        const char* button;
        const char* event;
        const char* screenTitle;
    } cases[] = {{"Login", "ログインボタン", "Login"}, {"Sign up", "新規登録ボタン", "Sign up (Free)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto app = launch();
        ASSERT_TRUE(driver::tap(driver::byText(c.button)));
        driver::wait(1);
        auto top = app->navigationController()->topViewController();
        EXPECT_EQ(top->title(), c.screenTitle);
        if (auto login = std::dynamic_pointer_cast<LoginViewController>(top)) {
            EXPECT_TRUE(login->isFromTOP());
        }
        const auto events = kit::ServiceLog::calls("Analytics");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().action, "tagEvent");
        EXPECT_EQ(events.back().name, c.event);
        EXPECT_TRUE(app->loginToolbar()->isHidden());  // the login and sign-up screens keep it away
        kit::Application::shared().reset();
    }
}

// GoToMypage(true, 2) selects tab 4 and puts a new MyPageTopViewController in front, not the tab's
// root, carrying 2 as postedContentsCheck. toFirstView selects tab 0 and likewise shows a new home
// screen rather than the root.
TEST_F(AppLaunch, TabOperationsLeaveTheirTabSelectedWithTheNewScreenOnTop) {
    auto app = launch();
    app->GoToMypage(true, 2);
    driver::wait(1);
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 4);
    auto page = std::dynamic_pointer_cast<MyPageTopViewController>(frontController());
    ASSERT_TRUE(page);
    EXPECT_NE(page, rootOfTab(*app, 4));
    EXPECT_TRUE(page->isFromPostPage());
    EXPECT_TRUE(page->isOpen());
    EXPECT_EQ(page->postedContentsCheck(), 2);

    app->toFirstView();
    driver::wait(1);
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 0);
    auto home = std::dynamic_pointer_cast<FirstViewController>(frontController());
    ASSERT_TRUE(home);
    EXPECT_NE(home, rootOfTab(*app, 0));
}

// Going to the background tells the front screen "stop ads" and begins one background task, during
// which the ad conversion task runs. Expiring the tasks ends it, and the foreground brings
// "restart ads". After the main view is replaced by a screen without ads, the old screen hears
// nothing.
TEST_F(AppLaunch, TheFrontAdScreenPausesInTheBackgroundAndResumesInTheForeground) {
    auto app = launch();
    auto screen = HostScreen::create();
    app->setMainView(screen);
    ASSERT_TRUE(driver::enterBackground());
    EXPECT_EQ(screen->heard, std::vector<std::string>{"stop ads"});
    EXPECT_TRUE(kit::AdConversionTask::isRunning());
    EXPECT_EQ(kit::Application::shared().backgroundTaskCount(), 1u);
    kit::Application::shared().expireBackgroundTasks();
    EXPECT_EQ(kit::Application::shared().backgroundTaskCount(), 0u);

    ASSERT_TRUE(driver::enterForeground());
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"stop ads", "restart ads"}));
    EXPECT_FALSE(kit::AdConversionTask::isRunning());
    std::vector<std::string> analytics;
    for (const auto& call : kit::ServiceLog::calls("Analytics")) analytics.push_back(call.action);
    EXPECT_EQ(analytics, (std::vector<std::string>{"startSession", "tagScreen", "closeSession", "upload",
                                                   "resumeSession", "upload"}));  // the home screen tags "TOP"
    const auto prompt = kit::ServiceLog::calls("ReviewPrompt");
    EXPECT_EQ(prompt.back().action, "appEnteredForeground");

    app->setMainView(UVBaseViewController::create());  // a screen without ads hears nothing
    screen->heard.clear();
    ASSERT_TRUE(driver::enterBackground());
    ASSERT_TRUE(driver::enterForeground());
    EXPECT_TRUE(screen->heard.empty());
}

// When multitasking is not supported, entering the background begins no task and starts no ad
// conversion.
TEST_F(AppLaunch, WithoutMultitaskingNoBackgroundTaskIsBegun) {
    kit::Device::current().multitaskingSupported = false;
    launch();
    ASSERT_TRUE(driver::enterBackground());
    EXPECT_EQ(kit::Application::shared().backgroundTaskCount(), 0u);
    EXPECT_FALSE(kit::AdConversionTask::isRunning());
}

// With the shortcut page on top of an icon detail, the foreground return pops back to the detail,
// leaving the tab controller and the detail.
TEST_F(AppLaunch, BackFromTheShortcutPageLandsOnTheIconDetailUnderIt) {
    auto app = launch();
    auto root = app->navigationController();
    auto detail = AboutIconVIewController::create();
    root->pushViewController(detail, false);
    root->pushViewController(LinkIconSetPageViewController::create(), false);
    ASSERT_TRUE(driver::enterBackground());
    ASSERT_TRUE(driver::enterForeground());
    driver::wait(1);
    EXPECT_EQ(root->topViewController(), detail);
    EXPECT_EQ(root->viewControllers().size(), 2u);
}

// With no detail under it, a new home screen is pushed instead, giving the tab controller, the
// shortcut page and home: 3 controllers.
TEST_F(AppLaunch, BackFromTheShortcutPageWithoutIconDetailOpensANewHomeScreen) {
    auto app = launch();
    auto root = app->navigationController();
    root->pushViewController(LinkIconSetPageViewController::create(), false);
    ASSERT_TRUE(driver::enterBackground());
    ASSERT_TRUE(driver::enterForeground());
    driver::wait(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<FirstViewController>(root->topViewController()));
    EXPECT_EQ(root->viewControllers().size(), 3u);
}

// The shortcut page is not on top here, so the 3 controllers stay as they were.
TEST_F(AppLaunch, BackToAnotherScreenChangesNoNavigation) {
    auto app = launch();
    auto root = app->navigationController();
    root->pushViewController(LinkIconSetPageViewController::create(), false);
    root->pushViewController(AboutIconVIewController::create(), false);
    ASSERT_TRUE(driver::enterBackground());
    ASSERT_TRUE(driver::enterForeground());
    driver::wait(1);
    EXPECT_EQ(root->viewControllers().size(), 3u);
}

}  // namespace
}  // namespace coretest
