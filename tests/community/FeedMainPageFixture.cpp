#include "FeedMainPageFixture.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/ui/AttentionView.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/Window.h"

namespace communitytest {

void CommunityTabTest::SetUp() {
    LocalServiceTest::SetUp();
    kit::driver::resetPlatform();
    store = service::Store::open(dataFolder / "service.sqlite");
    ASSERT_TRUE(store);
}

void CommunityTabTest::TearDown() {
    app.reset();
    kit::driver::resetPlatform();
    store.reset();
    LocalServiceTest::TearDown();
}

void CommunityTabTest::openTab(int index) {
    if (!app) {
        signIn(kDemo);
        auto& defaults = kit::UserDefaults::standard();
        defaults.setBool(true, "Login_Status");
        defaults.setBool(true, "FirstNavigationRead");
        defaults.setBool(true, "FirstTopRead");
        app = AppDelegate::create();
        kit::Application::shared().launch(app);
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
    ASSERT_TRUE(kit::driver::selectTab(index));
    ASSERT_TRUE(kit::driver::runUntilIdle());
}

std::shared_ptr<kit::NavigationController> CommunityTabTest::tab(int index) const {
    return std::dynamic_pointer_cast<kit::NavigationController>(
        app->tabBarController()->viewControllers().at(static_cast<std::size_t>(index)));
}

std::shared_ptr<FeedMainPageViewController> CommunityTabTest::feed() const {
    return std::dynamic_pointer_cast<FeedMainPageViewController>(tab(kFeedTab)->viewControllers().front());
}

std::shared_ptr<NewsMainViewController> CommunityTabTest::news() const {
    return std::dynamic_pointer_cast<NewsMainViewController>(tab(kNewsTab)->viewControllers().front());
}

std::shared_ptr<kit::ViewController> CommunityTabTest::front(int index) const {
    if (auto presented = app->tabBarController()->presentedViewController()) {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented);
        return navigation ? navigation->topViewController() : presented;
    }
    return tab(index)->topViewController();
}

void CommunityTabTest::serviceReachable(bool reachable) {
    AppSettings::shared().set("api_base_url", reachable ? server->baseURL() : "http://127.0.0.1:1");
}

std::string CommunityTabTest::badge() const {
    return app->tabBarController()->tabBar()->items().at(kNewsTab)->badgeValue().value_or("");
}

std::shared_ptr<AttentionView> CommunityTabTest::errorPanel() const {
    for (const auto& view : app->window()->subviews())
        if (view->tag() == kErrorPanelTag) return std::dynamic_pointer_cast<AttentionView>(view);
    return nullptr;
}

std::string CommunityTabTest::alertTitle() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->title();
}

std::string CommunityTabTest::alertMessage() {
    auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

}  // namespace communitytest
