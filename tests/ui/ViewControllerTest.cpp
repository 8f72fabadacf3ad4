/*
 * Tests view controller lifecycles: lazy view loading, appearance callbacks when a window's root
 * is shown or replaced, modal presentation and dismissal with and without animation, and memory
 * warnings. The controllers are LoggingControllers that append "name:event" strings to one shared
 * log. take() drains that log, so each expectation covers only the events since the last drain.
 * Animated transitions finish only when the clock is advanced by kTransitionDuration and the main
 * run loop is run, which finishAnimations does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AppearanceLog.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Animation.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

using support::Log;
using support::LoggingController;

class ViewControllerTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The shared Application is reset before each test and again after, so nothing carries
        // over between tests.
        kit::Application::shared().reset();
    }
    void TearDown() override {
        kit::Application::shared().reset();
        SandboxTest::TearDown();
    }
    // Takes what the log holds, leaving it empty.
    Log take() { return std::exchange(*log, {}); }
    // Advancing the clock alone fires nothing; runUntilIdle runs the completions that became due.
    void finishAnimations() {
        kit::Clock::advance(kit::kTransitionDuration);
        kit::RunLoop::main().runUntilIdle();
    }

    // Shared with every LoggingController created in a test, so all of their events land in one
    // ordered list.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUseAndPointsBack) {
    auto controller = LoggingController::create("a", log);
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->view();
    EXPECT_EQ(controller->view(), view);
    // The second view() call neither loads nor logs again: loadView and viewDidLoad appear once.
    EXPECT_EQ(take(), (Log{"a:loadView", "a:viewDidLoad"}));
    EXPECT_EQ(view->viewController(), controller);
    // The view is laid out below a 20-point band at the top.
    EXPECT_EQ(view->frame(), kit::Rect(0, 20, 320, 548));
}

TEST_F(ViewControllerTest, WindowRootAppearsWhenTheWindowIsShownAndWhenReplaced) {
    auto first = LoggingController::create("a", log);
    auto second = LoggingController::create("b", log);
    window->setRootViewController(first);
    // Drops the load events from setting the root, so the next expectation shows only appearance.
    take();
    window->makeKeyAndVisible();
    EXPECT_EQ(kit::Window::keyWindow(), window);
    EXPECT_EQ(take(), (Log{"a:willAppear", "a:didAppear"}));
    EXPECT_EQ(first->view()->frame(), kit::Rect(0, 20, 320, 548)) << "below the status bar";

    // A second makeKeyAndVisible adds no events; the log below holds only the swap.
    window->makeKeyAndVisible();  // already shown
    window->setRootViewController(second);
    // The new root loads first. The will and did callbacks of the outgoing and incoming
    // controllers then interleave, with both "will" calls before either "did".
    EXPECT_EQ(take(),
              (Log{"b:loadView", "b:viewDidLoad", "a:willDisappear", "b:willAppear", "a:didDisappear", "b:didAppear"}));
    EXPECT_EQ(window->subviews().front(), second->view());
    EXPECT_EQ(first->view()->superview(), nullptr);

    window->setFrame(kit::Rect(0, 0, 320, 480));
    // A new window frame lays the root out again: 480 - 20 = 460.
    EXPECT_EQ(second->view()->frame(), kit::Rect(0, 20, 320, 460));
}

TEST_F(ViewControllerTest, AnimatedPresentAndDismissCallBackInOrderAfterTheDuration) {
    auto root = LoggingController::create("root", log);
    auto modal = LoggingController::create("modal", log);
    auto overlay = kit::View::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->addSubview(overlay);
    take();

    int presented = 0;
    // Animated: the "will" callbacks run at once, while the "did" callbacks and the completion
    // wait for the duration.
    root->presentViewController(modal, true, [&] { ++presented; });
    EXPECT_EQ(take(), (Log{"modal:loadView", "modal:viewDidLoad", "root:willDisappear", "modal:willAppear"}));
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<kit::View>>{modal->view(), overlay}))
        << "the modal takes the presenter's place; overlays stay above";
    EXPECT_EQ(modal->view()->frame(), kit::Rect(0, 20, 320, 548));

    // Halfway through, nothing more has fired.
    kit::Clock::advance(kit::kTransitionDuration / 2);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(presented, 0);
    finishAnimations();
    EXPECT_EQ(take(), (Log{"root:didDisappear", "modal:didAppear"}));
    EXPECT_EQ(presented, 1);

    int dismissed = 0;
    modal->dismissViewController(true, [&] { ++dismissed; });
    EXPECT_EQ(take(), (Log{"modal:willDisappear", "root:willAppear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<kit::View>>{root->view(), overlay}));
    finishAnimations();
    EXPECT_EQ(take(), (Log{"modal:didDisappear", "root:didAppear"}));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(ViewControllerTest, PresentationsStackOnTheRootAndDismissTogether) {
    auto root = LoggingController::create("root", log);
    auto child = LoggingController::create("child", log);
    // Presentations from this child are made by its root, as the expectations below show.
    child->setParentViewController(root);
    auto first = LoggingController::create("first", log);
    auto second = LoggingController::create("second", log);
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    child->presentViewController(first, false);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(child->presentedViewController(), first) << "a child answers for its root";
    // A second presentation stacks on the first presented controller, not on the root.
    child->presentViewController(second, false);
    EXPECT_EQ(first->presentedViewController(), second);
    // Only the topmost presented view stays in the window.
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<kit::View>>{second->view()});
    take();

    // Dismissing from the root removes the whole stack. Only the top (second) and the root get
    // callbacks; first gets none.
    root->dismissViewController(false);
    EXPECT_EQ(take(), (Log{"second:willDisappear", "root:willAppear", "second:didDisappear", "root:didAppear"}));
    EXPECT_EQ(first->presentingViewController(), nullptr);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<kit::View>>{root->view()});
    root->dismissViewController(false);  // nothing left
    EXPECT_TRUE(take().empty());
}

TEST_F(ViewControllerTest, AnInterruptedTransitionNeverRepeatsACallback) {
    auto root = LoggingController::create("root", log);
    auto modal = LoggingController::create("modal", log);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Loading the modal's view now keeps loadView and viewDidLoad out of the checked log.
    modal->view();
    take();

    root->presentViewController(modal, true);
    // The presentation's pending modal:didAppear and root:didDisappear never fire; each controller
    // gets only the callbacks of the dismissal.
    root->dismissViewController(true);  // before the presentation finished
    finishAnimations();
    EXPECT_EQ(take(), (Log{"root:willDisappear", "modal:willAppear", "modal:willDisappear", "root:willAppear",
                           "modal:didDisappear", "root:didAppear"}));
}

// The warning reaches controllers in a navigation stack, in a tab that is not selected, and a
// presented one.
TEST_F(ViewControllerTest, MemoryWarningReachesEveryControllerOfTheKeyWindowAndKeepsViews) {
    auto shown = LoggingController::create("shown", log);
    auto below = LoggingController::create("below", log);
    auto otherTab = LoggingController::create("otherTab", log);
    auto modal = LoggingController::create("modal", log);
    auto first = kit::NavigationController::create(below);
    first->pushViewController(shown, false);
    auto tabs = kit::TabBarController::create();
    tabs->setViewControllers({first, kit::NavigationController::create(otherTab)});
    window->setRootViewController(kit::NavigationController::create(tabs));
    window->makeKeyAndVisible();
    shown->presentViewController(modal, false);
    take();

    kit::Application::shared().simulateMemoryWarning();
    auto heard = take();
    // Sorted because only which controllers heard the warning is checked, not the order.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard,
              (Log{"below:memoryWarning", "modal:memoryWarning", "otherTab:memoryWarning", "shown:memoryWarning"}));
    EXPECT_TRUE(shown->isViewLoaded());
}

}  // namespace
