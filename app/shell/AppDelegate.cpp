/*
 * Starts the app. It builds the window with a five-tab controller inside a root navigation
 * controller whose bar is hidden, lays a login toolbar over the tab bar, and hands the post tab's
 * screen the one image picker. Other screens call in to show login or sign-up, jump to the home or
 * My Page tab, or show the login toolbar. Across background and foreground it pauses and restarts
 * the front ad screen, analytics and the ad conversion task, and on return it leaves the shortcut
 * confirmation page.
 */
#include "core/AppDelegate.h"

#include "account/LoginViewController.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "community/FeedMainPageViewController.h"
#include "community/MyPageTopViewController.h"
#include "community/NewsMainViewController.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/ImageStoreDelegate.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/RegisteredDefaults.h"
#include "core/TVCache.h"
#include "core/ui/AdLoadingScreen.h"
#include "core/ui/BundlePictures.h"
#include "core/ui/MaintenanceView.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "home/FirstNavigationView.h"
#include "home/FirstViewController.h"
#include "posting/PostIconTopViewController.h"
#include "services/AdConversionTask.h"
#include "services/Analytics.h"
#include "services/ReviewPrompt.h"
#include "shell/ApplicationStrings.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "social/FacebookManager.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace {

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// A tab: the root screen in a navigation controller of its own, with the tab item when it has one.
std::shared_ptr<kit::NavigationController> makeTab(std::shared_ptr<kit::ViewController> root, const char* titleKey,
                                                   const char* imageName) {
    // Without a title key, the item keeps its defaults; the centre post tab is built this way.
    auto navigation = kit::NavigationController::create(std::move(root));
    if (titleKey) {
        kit::TabBarItem& item = navigation->tabBarItem();
        item.setTitle(localized(titleKey));
        item.setImage(kit::Image::imageNamed(imageName));
        item.setTag(0);
    }
    return navigation;
}

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    // Gives null when the application's delegate is some other type, so callers check the result.
    return std::dynamic_pointer_cast<AppDelegate>(kit::Application::shared().delegate());
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(kit::Application& app, const kit::Dict& launchOptions) {
    installApplicationStrings();
    registerBundlePictures();
    imageStoreDelegate_ = std::make_shared<ImageStoreDelegate>();
    imageStore_ = ImageStore::initWithDelegate(imageStoreDelegate_);
    TVCache().TVcacheDirCheck();
    // The observer is held weakly through the delegate. Each memory warning releases the recently
    // cached pictures.
    kit::NotificationCenter::defaultCenter().addObserver(
        kit::WeakObject(strongSelf<AppDelegate>()), kit::kApplicationDidReceiveMemoryWarningNotification,
        [](const kit::Notification&) { TVCache::letGoOfRecentPictures(); });
    // Set on every launch, so My Page reloads after a fresh start.
    defaults().setBool(true, "isNeedMypageReload");
    defaults().synchronize();

    initView();
    onFacebookReturnLink = [](const kit::URL& url) { return FacebookManager::sharedManager().handleOpenURL(url); };

    // A launch from a remote notification is routed before the app registers for further
    // notifications.
    if (const kit::Dict* payload = launchOptions[kit::kLaunchOptionsRemoteNotificationKey].asDict())
        routeRemoteNotification(*payload);
    app.registerForRemoteNotificationTypes(kit::RemoteNotificationTypeAlert | kit::RemoteNotificationTypeSound);

    const float version = static_cast<float>(kit::Bundle::main().infoValue("CFBundleVersion").doubleValue());
    defaults().setDouble(version, "version");
    defaults().setBool(true, "isShowUpdateAlert");
    defaults().synchronize();

    // The prompt rules are set before appLaunched, so this launch is counted under them.
    kit::ReviewPrompt::setAppId(AppSettings::shared().reviewStoreID());
    kit::ReviewPrompt::setDaysUntilPrompt(-1);
    kit::ReviewPrompt::setUsesUntilPrompt(10);
    kit::ReviewPrompt::setTimeBeforeReminding(3);
    kit::ReviewPrompt::setDebug(false);
    kit::ReviewPrompt::appLaunched(true);
    return true;
}

void AppDelegate::initView() {
    const kit::Rect screen = kit::Screen::main().bounds();
    window_ = kit::Window::create(screen);
    signup_button_ = kit::BarButtonItem::create(localized("Sign up"), kit::BarButtonItemStyle::Bordered,
                                                strongSelf<AppDelegate>(), &AppDelegate::registButtonPushed);
    login_button_ = kit::BarButtonItem::create(localized("Login"), kit::BarButtonItemStyle::Bordered,
                                               strongSelf<AppDelegate>(), &AppDelegate::loginButtonPushed);
    loginToolbar_ = kit::Toolbar::create();
    loginToolbar_->setItems({signup_button_, login_button_});
    maintenanceView_ = MaintenanceView::create(screen);
    maintenanceView_->retryButton()->addTarget(strongSelf<AppDelegate>(), &AppDelegate::pushGotTopButton,
                                               kit::ControlEventTouchUpInside);
    debugModeView_ = kit::View::create();

    // When offline at launch, the sign-up and login items start disabled; dispLoginMenu(true)
    // enables them again.
    if (!isConnected())
        for (const auto& item : loginToolbar_->items()) item->setEnabled(false);

    tabBarController_ = UVNavigationController::create();
    tabBarController_->setHidesBottomBarWhenPushed(false);
    // Tabs are set before the root navigation controller wraps the tab controller.
    auto postScreen = buildTabs();
    tabBarController_->willAppearIn(*tabBarController_);

    navigationController_ = kit::NavigationController::create(tabBarController_);
    navigationController_->setNavigationBarHidden(true);

    kit::Analytics::startSession(AppSettings::shared().analyticsKey());

    window_->setRootViewController(navigationController_);
    window_->makeKeyAndVisible();

    // This runs after the window is shown, so the tab bar is already in the window when its rect
    // is converted. The toolbar then sits exactly over the tab bar, above every screen.
    const auto tabBar = tabBarController_->tabBar();
    loginToolbar_->setFrame(tabBar->convertRectToWindow(tabBar->bounds()));
    window_->addSubview(loginToolbar_);
    window_->setFrame(screen);

    // The one picker is created here and handed to the post screen at the end of setup.
    auto picker = kit::ImagePickerController::create();

    // Defaults are registered before FirstNavigationRead is read, so an unset key falls back to
    // the registered value.
    defaults().registerDefaults(registeredDefaults());
    defaults().synchronize();
    defaults().setString(getDeviceModel(), "plat_form");

    // The guide is always built, but it is only shown while FirstNavigationRead is false.
    auto guide = FirstNavigationView::create(window_->bounds());
    if (!defaults().boolForKey("FirstNavigationRead")) window_->addSubview(guide);

    postScreen->setCameraController(std::move(picker));
    debugModeView_->setFrame(kit::Rect(107, 0, 105, 44));
}

std::shared_ptr<PostIconTopViewController> AppDelegate::buildTabs() {
    // The post screen is returned so that initView can give it the picker.
    auto postScreen = PostIconTopViewController::create();
    firstNavigation_ = makeTab(FirstViewController::create(), "Top", "n_tab_home.png");
    auto feedNavigation = makeTab(FeedMainPageViewController::create(), "Feed", "n_tab_feed.png");
    auto postNavigation = makeTab(postScreen, nullptr, nullptr);
    newsNavigation_ = makeTab(NewsMainViewController::create(), "News", "n_tab_news.png");
    myPageNavigation_ = makeTab(MyPageTopViewController::create(), "Mypage", "n_tab_mypage.png");
    // The tab indices are Top 0, Feed 1, Post 2, News 3 and Mypage 4. toFirstView and GoToMypage
    // select tabs by these numbers.
    tabBarController_->setViewControllers(
        {firstNavigation_, feedNavigation, postNavigation, newsNavigation_, myPageNavigation_});
    return postScreen;
}

bool AppDelegate::isConnected() const { return kit::Reachability::shared().isReachable(); }

void AppDelegate::dispLoginMenu(bool show) {
    // Hiding leaves the items as they are; showing also enables them, which undoes the offline
    // disabling done at launch.
    loginToolbar_->setHidden(!show);
    if (show)
        for (const auto& item : loginToolbar_->items()) item->setEnabled(true);
}

void AppDelegate::NotConnectTabMenu(bool enable) {
    // The centre button is separate from the tab bar items, so it is switched on its own.
    for (const auto& item : tabBarController_->tabBar()->items()) item->setEnabled(enable);
    if (auto button = tabBarController_->centerButton()) button->setEnabled(enable);
}

void AppDelegate::dispLoginView() {
    auto login = LoginViewController::create();
    login->setIsFromTOP(true);
    // Login and sign-up are pushed on the root navigation controller, which covers the tabs and
    // their bar.
    navigationController_->pushViewController(login, true);
}

void AppDelegate::dispRegistView() {
    navigationController_->pushViewController(MemberRegistrationFirstViewController::create(), true);
}

void AppDelegate::loginButtonPushed(kit::BarButtonItem& /*sender*/) {
    kit::Analytics::tagEvent("ログインボタン");
    dispLoginView();
}

void AppDelegate::registButtonPushed(kit::BarButtonItem& /*sender*/) {
    kit::Analytics::tagEvent("新規登録ボタン");
    dispRegistView();
}

void AppDelegate::toFirstView() {
    tabBarController_->setSelectedIndex(0);
    // The Top tab gets a new home screen pushed over whatever it already holds.
    firstNavigation_->pushViewController(FirstViewController::create(), true);
}

void AppDelegate::GoToMypage(bool isOpen, int contentMode) {
    auto page = MyPageTopViewController::create();
    page->setIsFromPostPage(true);
    page->setIsOpen(isOpen);
    page->setPostedContentsCheck(contentMode);
    // The page is pushed onto the My Page stack before the switch to tab 4, so it is in front when
    // the tab shows.
    myPageNavigation_->pushViewController(page, true);
    tabBarController_->setSelectedIndex(4);
}

void AppDelegate::applicationDidEnterBackground(kit::Application& app) {
    // The front ad screen is stopped before anything else happens when the app leaves.
    sendToAdScreen(false);
    kit::Analytics::closeSession();
    kit::Analytics::upload();
    // Without multitasking, no background task is begun and no conversion task is started.
    if (!kit::Device::current().multitaskingSupported) return;
    // The expiry handler ends the task at most once. It does nothing if the delegate is gone or
    // the handle is already invalid, and it resets the handle afterwards.
    backgroundTask_ = app.beginBackgroundTask([weak = weakSelf<AppDelegate>()] {
        auto self = weak.lock();
        if (!self || self->backgroundTask_ == kit::kInvalidBackgroundTask) return;
        kit::Application::shared().endBackgroundTask(self->backgroundTask_);
        self->backgroundTask_ = kit::kInvalidBackgroundTask;
    });
    kit::AdConversionTask::start();
}

void AppDelegate::applicationWillEnterForeground(kit::Application& /*app*/) {
    kit::ReviewPrompt::appEnteredForeground(true);
    kit::Analytics::resumeSession();
    kit::Analytics::upload();
    // The conversion task started on entering the background is stopped here.
    kit::AdConversionTask::stop();
    sendToAdScreen(true);
    returnFromShortcutPage();
}

void AppDelegate::applicationWillTerminate(kit::Application& /*app*/) {
    kit::Analytics::closeSession();
    kit::Analytics::upload();
}

void AppDelegate::sendToAdScreen(bool restart) {
    // Only a front screen that is an AdLoadingScreen is touched; any other screen, or none, is
    // left alone.
    auto screen = std::dynamic_pointer_cast<AdLoadingScreen>(mainView());
    if (!screen) return;
    if (restart)
        screen->restartLoadAdView();
    else
        screen->stopLoadAdView();
}

// Back from Safari while the shortcut confirmation page is in front of the root navigation: to
// the first icon detail screen under it, else to a new home screen.
void AppDelegate::returnFromShortcutPage() {
    auto root = firstNavigation_->navigationController();
    // Acts only while the shortcut confirmation page is the visible screen of the navigation
    // controller that holds the Top tab's stack.
    if (!root || !std::dynamic_pointer_cast<LinkIconSetPageViewController>(root->visibleViewController())) return;
    // The search runs from the bottom, so the lowest icon detail screen wins.
    for (const auto& screen : root->viewControllers())
        if (std::dynamic_pointer_cast<AboutIconVIewController>(screen)) {
            root->popToViewController(screen, true);
            return;
        }
    // With no icon detail screen in the stack, a new home screen is pushed on the app's root
    // navigation controller.
    navigationController_->pushViewController(FirstViewController::create(), true);
}
