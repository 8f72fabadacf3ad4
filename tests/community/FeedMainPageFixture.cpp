/*
 * Implements the community tab fixture: openTab launches the app once, signed in as demo, and
 * selects a tab, after which the accessors read screens out of the app's tab bar controller, so
 * they need openTab to have run first. front prefers a presented screen over the tab's own stack
 * and, when what is presented is a navigation, returns its top screen.
 */
#include "FeedMainPageFixture.h"

#include <gtest/gtest.h>

#include "core/ui/UVNavigationController.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"
#include "ui/Window.h"

namespace communitytest {

void CommunityTabTest::openTab(int index) {
    // The app is launched only on the first call; later calls just switch tabs.
    if (!app) {
        logIn(kDemo);
        launch({"FirstTopRead"});
    }
    ASSERT_TRUE(kit::driver::selectTab(index));
    ASSERT_TRUE(kit::driver::runUntilIdle());
}

std::shared_ptr<kit::NavigationController> CommunityTabTest::tab(int index) const {
    // at throws for an index past the tab count, and the cast gives null for a tab that is not a
    // navigation.
    return std::dynamic_pointer_cast<kit::NavigationController>(
        app->tabBarController()->viewControllers().at(static_cast<std::size_t>(index)));
}

std::shared_ptr<FeedMainPageViewController> CommunityTabTest::feed() const {
    // The front of the stack is the tab's root screen, whatever has been pushed over it since.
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

std::string CommunityTabTest::badge() const {
    // An empty string when the News tab shows no badge.
    return app->tabBarController()->tabBar()->items().at(kNewsTab)->badgeValue().value_or("");
}

}  // namespace communitytest
