/*
 * Checks the shared screen base UVBaseViewController: its e-mail and password text checks, its
 * portrait-only rotation, the bar styling and way back it gives a navigation controller, and how
 * screens of each kind set the login toolbar, the root navigation bar and the tab bar as they
 * appear or leave. The text and rotation tests need no fixture; the bar tests use a fresh sandbox,
 * and the toolbar tests launch the whole application through ShellTest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "core/AppDelegate.h"
#include "core/ui/UVBaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Touch.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/TabBar.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace {

struct TextCase {
    std::string text;
    bool valid;
};

TEST(ScreenBaseTextTest, EmailMustMatchAsAWhole) {
    // The accepted cases show letters, digits and the marks . _ % + - before one @, a domain with
    // a dot, and an ending of two to four letters (jp, com and info pass; c, museum and c0m fail).
    // The trailing newline case fails any check whose end anchor tolerates a final line break, and
    // the million-letter case requires very long input to be accepted.
    const TextCase cases[] = {
        {"user@example.com", true},
        {"a.b_c%d+e-f@mail.example.co.jp", true},  // further dots before the ending
        {"USER123@EXAMPLE.INFO", true},
        {"x@y-z.jp", true},
        {"user@example.c", false},       // a one-letter ending
        {"user@example.museum", false},  // five letters and more
        {"user@localhost", false},       // no dot in the domain
        {"us er@example.com", false},
        {"a@b@example.com", false},
        {"user@@example.com", false},
        {"us\xC3\xA9r@example.com", false},  // a letter outside ASCII
        {"user@example.com\n", false},
        {"mail user@example.com", false},  // a match inside the text is not enough
        {"user@example.c0m", false},
        {std::string("user\0x@example.com", 18), false},
        {"\xFF\xFE@example.com", false},  // not UTF-8
        {"", false},
        {std::string(1'000'000, 'a') + "@example.com", true},
    };
    // The message is cut to 40 characters so the million-letter case does not flood the output.
    for (const auto& c : cases)
        EXPECT_EQ(UVBaseViewController::NSStringIsValidEmail(c.text), c.valid) << c.text.substr(0, 40);
}

TEST(ScreenBaseTextTest, PasswordIsFourToEightAsciiLettersOrDigits) {
    // Both limits are tested from each side: three and nine characters fail, four and eight pass;
    // an underscore, a space or a non-ASCII letter fails anywhere.
    const TextCase cases[] = {
        {"abcd", true}, {"Ab12cd34", true}, {"0000", true}, {"abc", false},   {"abcdefghi", false},
        {"ab_cd", false}, {"ab cd", false}, {"", false},     {"p\xC3\xA4ss", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UVBaseViewController::NSStringIsValidPassWord(c.text), c.valid) << c.text;
}

TEST(ScreenBaseTextTest, EveryScreenStaysInPortrait) {
    const auto screen = UVBaseViewController::create();
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::Portrait));
    for (auto turned : {kit::InterfaceOrientation::PortraitUpsideDown, kit::InterfaceOrientation::LandscapeLeft,
                        kit::InterfaceOrientation::LandscapeRight})
        EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(turned));
}

// Also resets the shared application, so no window or key state from an earlier test remains when
// a test builds its own window.
class ScreenBaseNavigationBarTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        kit::Application::shared().reset();
    }
};

TEST_F(ScreenBaseNavigationBarTest, ALoadedScreenStylesTheBarOfItsNavigation) {
    auto screen = UVBaseViewController::create();
    auto navigation = kit::NavigationController::create(screen);
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->setRootViewController(navigation);
    // Making the window key and visible loads the root screen's view; that loading is what styles
    // the bar of the navigation controller holding the screen.
    window->makeKeyAndVisible();

    ASSERT_TRUE(screen->isViewLoaded());
    auto bar = navigation->navigationBar();
    ASSERT_TRUE(bar->backgroundImage());
    EXPECT_EQ(bar->backgroundImage()->name(), "nav_bar.png");
    EXPECT_EQ(bar->tintColor(), kit::Color::rgba(0.4, 0.1, 0.1, 1.0));
}

TEST_F(ScreenBaseNavigationBarTest, AScreenPushedUnderAHiddenBarShowsTheBarAndTheWayBack) {
    auto root = UVBaseViewController::create();
    root->setTitle("Top");
    auto navigation = kit::NavigationController::create(root);
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // Hidden only after the window is shown, so the push below, not the launch, has to bring the
    // bar back.
    navigation->setNavigationBarHidden(true);

    navigation->pushViewController(UVBaseViewController::create(), false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The back button carries the title of the screen below, here Top.
    EXPECT_EQ(navigation->navigationBar()->backButtonTitle(), "Top");
    ASSERT_TRUE(kit::driver::goBack());
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ScreenBaseNavigationBarTest, AScreenWithoutNavigationLoadsPlainly) {
    auto screen = UVBaseViewController::create();
    // Reading view() loads it; with no navigation controller there is no bar to style, and loading
    // must still give a view.
    ASSERT_TRUE(screen->view());
    EXPECT_EQ(screen->navigationController(), nullptr);
}

// Stand-ins for the screens the rule names: the log-in and sign-up screens, the help page viewer.
struct SignUpScreen : UVBaseViewController {
    // The base screen asks these when it appears: true here hides the login toolbar and leaves the
    // root navigation bar as it is.
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }
};
struct SignUpStep : SignUpScreen {};  // a subclass counts as its base
// Keeps the default answer for the root bar, so that bar is hidden as well.
struct HelpScreen : UVBaseViewController {
    bool hidesLoginToolbar() const override { return true; }
};

// A fatal failure in SetUp makes googletest skip the test body, so the tests use app and its
// controllers without null checks.
class ScreenBaseToolbarTest : public coretest::ShellTest {
protected:
    void SetUp() override {
        coretest::ShellTest::SetUp();
        app = launch();
        ASSERT_TRUE(app && app->loginToolbar() && app->navigationController() && app->tabBarController());
    }

    // Null if the selected tab's controller is not a navigation controller.
    std::shared_ptr<kit::NavigationController> tab() const {
        return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->selectedViewController());
    }
    bool toolbarShown() const { return !app->loginToolbar()->isHidden(); }
    bool rootBarShown() const { return !app->navigationController()->isNavigationBarHidden(); }
    static kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

    std::shared_ptr<AppDelegate> app;
};

TEST_F(ScreenBaseToolbarTest, WithoutALoginTheToolbarShowsAndNoIsStored) {
    defaults().removeObjectForKey("Login_Status");
    tab()->pushViewController(UVBaseViewController::create(), false);
    EXPECT_TRUE(toolbarShown());

    kit::UserDefaults::resetStandard();  // what is on disk, without the registered defaults
    // isBool tells a stored false from a missing key, so this proves the screen wrote the value
    // rather than reading a default.
    EXPECT_TRUE(defaults().objectForKey("Login_Status").isBool());
    EXPECT_FALSE(defaults().boolForKey("Login_Status"));
}

TEST_F(ScreenBaseToolbarTest, ALoggedInUserNeverSeesTheToolbar) {
    defaults().setBool(true, "Login_Status");
    // A plain base screen and the help page both leave the toolbar hidden while Login_Status is
    // true, whatever their own override says.
    for (auto screen : {UVBaseViewController::create(), std::shared_ptr<UVBaseViewController>(new HelpScreen)}) {
        tab()->pushViewController(screen, false);
        EXPECT_FALSE(toolbarShown());
    }
    EXPECT_TRUE(defaults().boolForKey("Login_Status"));
}

TEST_F(ScreenBaseToolbarTest, LoginAndSignUpScreensHideTheToolbarAndLeaveTheRootBar) {
    defaults().setBool(false, "Login_Status");
    for (auto screen : {std::shared_ptr<UVBaseViewController>(new SignUpScreen),
                        std::shared_ptr<UVBaseViewController>(new SignUpStep)}) {
        // Shown again before each push so each screen's choice to keep the bar is seen on its own.
        app->navigationController()->setNavigationBarHidden(false);
        app->navigationController()->pushViewController(screen, false);
        EXPECT_FALSE(toolbarShown());
        EXPECT_TRUE(rootBarShown());
    }
    // An ordinary screen hides the root bar again.
    app->navigationController()->pushViewController(UVBaseViewController::create(), false);
    EXPECT_FALSE(rootBarShown());
}

TEST_F(ScreenBaseToolbarTest, TheHelpPageHidesTheToolbarAndTheRootBar) {
    // Starts shown, so seeing it hidden afterwards means the help screen hid it.
    app->navigationController()->setNavigationBarHidden(false);
    tab()->pushViewController(std::make_shared<HelpScreen>(), false);
    EXPECT_FALSE(toolbarShown());
    EXPECT_FALSE(rootBarShown());
}

TEST_F(ScreenBaseToolbarTest, ALeavingScreenHidesTheToolbarAndTheNextOneDecides) {
    tab()->pushViewController(UVBaseViewController::create(), false);
    ASSERT_TRUE(toolbarShown());
    tab()->pushViewController(std::make_shared<SignUpScreen>(), false);
    EXPECT_FALSE(toolbarShown());
    tab()->popViewController(false);
    EXPECT_TRUE(toolbarShown());

    // A plain view controller on top: only the leaving base screen acts.
    tab()->pushViewController(std::make_shared<kit::ViewController>(), false);
    // The leaving base screen hid the toolbar and the plain controller does not touch it.
    EXPECT_FALSE(toolbarShown());
    defaults().setBool(true, "Login_Status");
    tab()->popViewController(false);
    // The base screen that reappears now finds a login stored and keeps the toolbar hidden.
    EXPECT_FALSE(toolbarShown());
}

TEST_F(ScreenBaseToolbarTest, AnAppearingScreenShowsTheTabBar) {
    // Hidden first, so only the appearing screen can make it visible again.
    app->tabBarController()->tabBar()->setHidden(true);
    tab()->pushViewController(UVBaseViewController::create(), false);
    EXPECT_FALSE(app->tabBarController()->tabBar()->isHidden());
}

}  // namespace
