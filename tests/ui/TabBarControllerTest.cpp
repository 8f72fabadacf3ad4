/*
 * Checks how a tab bar controller over three navigation stacks handles selection, appearance and
 * layout. The fixture builds the tabs, sets a recording delegate, shows everything in a key window
 * and then clears the log, so each test sees only what it causes itself. A selection made in code
 * goes straight through. A person's tap, whether through selectTabByUser or the bar's own select,
 * must first pass the delegate. Layout is checked in a 548-point tall view, with the bar's 49
 * points taken from its bottom.
 */
#include <gtest/gtest.h>

#include "AppearanceLog.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Animation.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"
#include "ui/Window.h"

namespace {

using kit::NavigationController;
using kit::Rect;
using kit::TabBarController;
using support::Log;
using support::LoggingController;

// Delegate that records each should and did call by the child's title and answers every should
// with allow, so a test can refuse a tap by clearing it.
struct SelectionRecorder : kit::TabBarControllerDelegate {
    std::vector<std::string> calls;
    bool allow = true;
    bool tabBarControllerShouldSelectViewController(TabBarController&, kit::ViewController& c) override {
        calls.push_back("should " + c.title());
        return allow;
    }
    void tabBarControllerDidSelectViewController(TabBarController&, kit::ViewController& c) override {
        calls.push_back("did " + c.title());
    }
};

// Three tabs, each a navigation controller around a logging root "0", "1", "2", shown in a window.
class TabBarControllerTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // Resets the shared application before and after each test, so a window made key by one
        // test does not carry into the next.
        kit::Application::shared().reset();
        std::vector<std::shared_ptr<kit::ViewController>> children;
        for (int i = 0; i < 3; ++i) {
            roots.push_back(LoggingController::create(std::to_string(i), log));
            navigations.push_back(NavigationController::create(roots.back()));
            navigations.back()->setTitle("tab" + std::to_string(i));
            children.push_back(navigations.back());
        }
        tabs->setViewControllers(children);
        tabs->setDelegate(delegate);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // Cleared after the window is shown, so the first tab's load and appearance stay out of
        // every expectation.
        log->clear();
    }
    void TearDown() override {
        kit::Application::shared().reset();
        SandboxTest::TearDown();
    }
    // Swaps in an empty log, so each expectation sees only what happened since the previous take.
    Log take() { return std::exchange(*log, {}); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::vector<std::shared_ptr<LoggingController>> roots;
    std::vector<std::shared_ptr<NavigationController>> navigations;
    std::shared_ptr<TabBarController> tabs = TabBarController::create();
    std::shared_ptr<SelectionRecorder> delegate = std::make_shared<SelectionRecorder>();
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

TEST_F(TabBarControllerTest, OnlyAPersonsSelectionAsksTheDelegate) {
    // A selection made in code asks the delegate nothing.
    tabs->setSelectedIndex(2);
    EXPECT_EQ(tabs->selectedViewController(), navigations[2]);
    EXPECT_TRUE(delegate->calls.empty());

    EXPECT_TRUE(tabs->selectTabByUser(1));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should tab1", "did tab1"}));

    delegate->calls.clear();
    delegate->allow = false;
    // With allow false the delegate is asked and says no, both here and for the tap on the bar
    // below, so index and bar stay on 1 and two should calls for tab0 are logged.
    EXPECT_FALSE(tabs->selectTabByUser(0));
    tabs->tabBar()->select(0);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1) << "a refused tap leaves the bar as it was";

    delegate->allow = true;
    navigations[2]->tabBarItem().setEnabled(false);
    // A disabled tab and an index past the three tabs are refused before the delegate is asked,
    // which is why only the two earlier should calls remain.
    EXPECT_FALSE(tabs->selectTabByUser(2));
    EXPECT_FALSE(tabs->selectTabByUser(7));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should tab0", "should tab0"}));

    delegate->calls.clear();
    EXPECT_TRUE(tabs->tabBar()->select(0));  // a tap on the bar itself
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should tab0", "did tab0"}));
}

TEST_F(TabBarControllerTest, SwitchingTabsMovesAppearanceAndViews) {
    tabs->selectTabByUser(1);
    // The new tab's view loads on first show, and the old tab's willDisappear comes before the new
    // tab's willAppear, with the did calls following in the same order.
    EXPECT_EQ(take(),
              (Log{"1:loadView", "1:viewDidLoad", "0:willDisappear", "1:willAppear", "0:didDisappear", "1:didAppear"}));
    const auto& subviews = tabs->view()->subviews();
    ASSERT_EQ(subviews.size(), 2u);
    EXPECT_EQ(subviews[0], navigations[1]->view());
    EXPECT_EQ(subviews[1], tabs->tabBar());
    // The bar takes the bottom 49 points, 548 - 49 = 499, and the selected child fills the 499
    // above it.
    EXPECT_EQ(tabs->tabBar()->frame(), Rect(0, 499, 320, 49));
    EXPECT_EQ(navigations[1]->view()->frame(), Rect(0, 0, 320, 499));
    EXPECT_EQ(tabs->tabBar()->items().size(), 3u);
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1);
}

TEST_F(TabBarControllerTest, APushInAHiddenTabIsHeardWhenTheTabShows) {
    auto detail = LoggingController::create("detail", log);
    navigations[2]->pushViewController(detail, true);
    // Advancing past the transition and draining the run loop lets the push finish, and since the
    // tab is hidden nothing loads or appears.
    kit::Clock::advance(kit::kTransitionDuration);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(take().empty());
    // Only when the tab shows does the pushed controller, now the top of its stack, load and
    // appear in place of tab 0's root.
    tabs->setSelectedIndex(2);
    EXPECT_EQ(take(), (Log{"detail:loadView", "detail:viewDidLoad", "0:willDisappear", "detail:willAppear",
                           "0:didDisappear", "detail:didAppear"}));
}

TEST_F(TabBarControllerTest, ReselectingTheSelectedTabPopsItsNavigationToTheRoot) {
    navigations[0]->pushViewController(LoggingController::create("detail", log), false);
    // Tapping the tab that is already selected pops its stack back to the root, and the delegate
    // is still asked.
    tabs->selectTabByUser(0);
    EXPECT_EQ(navigations[0]->viewControllers().size(), 1u);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should tab0", "did tab0"}));
}

TEST_F(TabBarControllerTest, TabBarGoesAwayWhileTheTopHidesTheBottomBar) {
    auto centre = kit::View::create(Rect(130, 480, 60, 68));
    tabs->view()->addSubview(centre);  // the raised centre button
    auto help = LoggingController::create("help", log);
    help->setHidesBottomBarWhenPushed(true);

    // While a controller that hides the bottom bar is on top, the bar is taken out of the view
    // tree and the stack's view grows to the full 548 points, so setHidden alone cannot bring it
    // back.
    navigations[0]->pushViewController(help, true);
    EXPECT_EQ(tabs->tabBar()->superview(), nullptr);
    EXPECT_EQ(navigations[0]->view()->frame(), Rect(0, 0, 320, 548));
    tabs->tabBar()->setHidden(false);  // what screens do in viewWillAppear does not bring it back
    EXPECT_EQ(tabs->tabBar()->superview(), nullptr);

    // Popping puts the bar back, but below the extra centre view, which stays last among the
    // subviews.
    navigations[0]->popViewController(true);
    EXPECT_EQ(tabs->tabBar()->superview(), tabs->view());
    EXPECT_EQ(navigations[0]->view()->frame(), Rect(0, 0, 320, 499));
    EXPECT_EQ(tabs->view()->subviews().back(), centre) << "the centre button stays above the bar";
}

}  // namespace
