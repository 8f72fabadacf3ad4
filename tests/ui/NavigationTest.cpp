/*
 * Tests a navigation controller's stack. The order of appearance calls on push and pop is logged,
 * popping to a given controller or to the root skips the ones between, and the bars and content
 * are laid out within the room they share. Callbacks to a delegate, the lookup of enclosing
 * containers, and which controller counts as visible are also checked. The fixture resets the
 * shared application before and after each test and shows each stack in a window the size of the
 * main screen. Animated transitions end only when the test moves the clock past the transition
 * time and runs the main run loop, so did-callbacks arrive only after that.
 */
#include <gtest/gtest.h>

#include "AppearanceLog.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Animation.h"
#include "ui/Application.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace {

using kit::NavigationController;
using kit::Rect;
using support::Log;
using support::LoggingController;

class NavigationTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The shared application is reset on both sides of a test, so state from one test's window
        // does not show up in another's.
        kit::Application::shared().reset();
    }
    void TearDown() override {
        kit::Application::shared().reset();
        SandboxTest::TearDown();
    }
    std::shared_ptr<LoggingController> make(const std::string& name) {
        auto controller = LoggingController::create(name, log);
        controller->setTitle(name);
        return controller;
    }
    // A navigation controller with `root`, shown in the window; the log starts empty.
    std::shared_ptr<NavigationController> show(const std::shared_ptr<LoggingController>& root) {
        auto navigation = NavigationController::create(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        log->clear();
        return navigation;
    }
    // Swapping in an empty log means each check sees only the events since the last take.
    Log take() { return std::exchange(*log, {}); }
    void finishAnimations() {
        // Moving the clock alone does not end a transition; running the main loop until idle
        // afterward lets the did-callbacks run.
        kit::Clock::advance(kit::kTransitionDuration);
        kit::RunLoop::main().runUntilIdle();
    }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

TEST_F(NavigationTest, PushAndPopSendAppearanceInOrderAndTheLowerOneComesBack) {
    auto a = make("a");
    auto navigation = show(a);
    auto b = make("b");

    navigation->pushViewController(b, true);
    // The animated push loads b at once and sends the will-calls. The did-calls wait until the
    // animation finishes.
    EXPECT_EQ(take(), (Log{"b:loadView", "b:viewDidLoad", "a:willDisappear", "b:willAppear"}));
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->navigationController(), navigation);
    finishAnimations();
    EXPECT_EQ(take(), (Log{"a:didDisappear", "b:didAppear"}));

    EXPECT_EQ(navigation->popViewController(true), b);
    EXPECT_EQ(take(), (Log{"b:willDisappear", "a:willAppear"}));
    // B's view is taken out of the tree as the pop begins, before its animation finishes.
    EXPECT_EQ(b->view()->superview(), nullptr);
    finishAnimations();
    EXPECT_EQ(take(), (Log{"b:didDisappear", "a:didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);

    // With only the root left, pop returns nothing and sends no appearance calls.
    EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
    finishAnimations();
    EXPECT_TRUE(take().empty());
}

TEST_F(NavigationTest, PopToRootAndToAControllerSkipTheOnesBetween) {
    auto a = make("a");
    auto navigation = show(a);
    auto b = make("b");
    auto c = make("c");
    auto d = make("d");
    navigation->setViewControllers({a, b, c, d});
    // Only d, the new top, is loaded; b and c stay unloaded. Without animation, the did-calls
    // follow the will-calls at once.
    EXPECT_EQ(take(),
              (Log{"d:loadView", "d:viewDidLoad", "a:willDisappear", "d:willAppear", "a:didDisappear", "d:didAppear"}));

    // The popped controllers come back in stack order. B loads only now, as it becomes the top.
    EXPECT_EQ(navigation->popToViewController(b, false), (std::vector<std::shared_ptr<kit::ViewController>>{c, d}));
    EXPECT_EQ(take(),
              (Log{"b:loadView", "b:viewDidLoad", "d:willDisappear", "b:willAppear", "d:didDisappear", "b:didAppear"}));
    // A controller that is not in the stack, or is already on top, pops nothing.
    EXPECT_TRUE(navigation->popToViewController(make("stranger"), false).empty());
    EXPECT_TRUE(navigation->popToViewController(b, false).empty()) << "already on top";

    navigation->pushViewController(c, false);
    // Pushing a controller already in the stack adds nothing, so the stack stays a, b, c.
    navigation->pushViewController(c, false);  // already in the stack
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    take();
    EXPECT_EQ(navigation->popToRootViewController(false), (std::vector<std::shared_ptr<kit::ViewController>>{b, c}));
    EXPECT_EQ(take(), (Log{"c:willDisappear", "a:willAppear", "c:didDisappear", "a:didAppear"}));
    EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<kit::ViewController>>{a});
}

TEST_F(NavigationTest, BarShowsTheStacksItemsAndTheContentMakesRoomForBars) {
    auto a = make("Top");
    auto navigation = show(a);
    auto b = make("Detail");
    navigation->pushViewController(b, false);
    auto bar = navigation->navigationBar();
    EXPECT_EQ(bar->topItem()->title(), "Detail");
    EXPECT_EQ(bar->backButtonTitle(), "Top");
    b->setTitle("Renamed");
    EXPECT_EQ(bar->topItem()->title(), "Renamed");

    // The content gets the view's 548 height less the 44-point bar, which is 504.
    EXPECT_EQ(navigation->view()->frame(), Rect(0, 20, 320, 548));
    EXPECT_EQ(bar->frame(), Rect(0, 0, 320, 44));
    EXPECT_EQ(b->view()->frame(), Rect(0, 44, 320, 504));
    EXPECT_TRUE(navigation->isToolbarHidden());

    navigation->setToolbarHidden(false);
    EXPECT_EQ(navigation->toolbar()->frame(), Rect(0, 504, 320, 44));
    // Showing the toolbar takes 44 more from the bottom, leaving 460.
    EXPECT_EQ(b->view()->frame(), Rect(0, 44, 320, 460));
    navigation->setNavigationBarHidden(true, true);
    EXPECT_TRUE(bar->isHidden());
    // With the bar hidden, the content starts at the top and keeps the toolbar's cut, so it is 504
    // tall.
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 320, 504));

    navigation->popViewController(false);
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 320, 504)) << "the revealed controller gets the same room";
}

// Records the title of each controller the delegate is told about, prefixed "will" or "did".
struct ShowRecorder : kit::NavigationControllerDelegate {
    std::vector<std::string> calls;
    void navigationControllerWillShowViewController(NavigationController&, kit::ViewController& c, bool) override {
        calls.push_back("will " + c.title());
    }
    void navigationControllerDidShowViewController(NavigationController&, kit::ViewController& c, bool) override {
        calls.push_back("did " + c.title());
    }
};

TEST_F(NavigationTest, DelegateHearsOfEveryNewTopAroundTheTransition) {
    auto navigation = show(make("a"));
    auto delegate = std::make_shared<ShowRecorder>();
    navigation->setDelegate(delegate);
    navigation->pushViewController(make("b"), true);
    // Until the animation finishes, only the will-call has come. The pop without animation sends
    // both of its calls at once.
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"will b"});
    finishAnimations();
    navigation->popViewController(false);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will b", "did b", "will a", "did a"}));
}

TEST_F(NavigationTest, ContainersAreFoundUpTheParentChain) {
    auto screen = make("screen");
    // Screen sits in inner, inner in tabs, and tabs is the root of outer. A lookup goes to the
    // nearest matching container above, never to the controller itself.
    auto inner = NavigationController::create(screen);
    auto tabs = kit::TabBarController::create();
    tabs->setViewControllers({inner});
    auto outer = NavigationController::create(tabs);
    EXPECT_EQ(screen->navigationController(), inner);
    EXPECT_EQ(screen->tabBarController(), tabs);
    EXPECT_EQ(inner->navigationController(), outer);
    EXPECT_EQ(tabs->navigationController(), outer);
    EXPECT_EQ(outer->navigationController(), nullptr);
    EXPECT_EQ(outer->tabBarController(), nullptr);
}

TEST_F(NavigationTest, VisibleControllerIsWhatIsPresentedElseTheTop) {
    auto a = make("a");
    auto navigation = show(a);
    auto modal = make("modal");
    EXPECT_EQ(navigation->visibleViewController(), a);
    // A controller presented from the top counts as visible until it is dismissed, and then the
    // top does again.
    a->presentViewController(modal, false);
    EXPECT_EQ(navigation->visibleViewController(), modal);
    modal->dismissViewController(false);
    EXPECT_EQ(navigation->visibleViewController(), a);
}

}  // namespace
