/*
 * Tests the tab shell: the raised centre button of BaseViewController and its geometry, the tab
 * helpers, how the connection state and the login toolbar block tab selection, the fade rules of
 * busy overlays, paging buttons and fadeAlpha, and the outlets of two detail cells. Tests needing
 * the whole application launch it through ShellTest; the others build their views directly.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/ui/ActivityView.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/Fade.h"
#include "core/ui/IconCategoryCell.h"
#include "core/ui/IconCommentCell.h"
#include "core/ui/PagingButton.h"
#include "core/ui/UVNavigationController.h"
#include "driver/FrontScreen.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconTopViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/TabBar.h"
#include "ui/TabBarItem.h"

namespace coretest {
namespace {

namespace driver = kit::driver;

using TabShell = ShellTest;

TEST_F(TabShell, TheCentreButtonRisesAboveTheBarByTheImagesExtraHeight) {
    // centreAboveBar is how far the button's centre lies above the bar's middle; the cases fit a
    // 49-point bar, rising by half the extra height, (59 − 49) / 2 = 5 and (89 − 49) / 2 = 20,
    // while an image no taller than the bar stays centred.
    const struct {
        double imageHeight;
        double centreAboveBar;
    } cases[] = {{59, 5}, {49, 0}, {40, 0}, {89, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imageHeight);
        // The button takes its frame size from this image; resetNamed at the end of each pass
        // clears the registration for the next case.
        kit::Image::registerNamed("centre.png", {64, c.imageHeight});
        auto tabs = BaseViewController::create();
        tabs->setViewControllers({std::make_shared<kit::ViewController>(), std::make_shared<kit::ViewController>(),
                                  std::make_shared<kit::ViewController>()});
        tabs->addCenterButtonWithImage(kit::Image::imageNamed("centre.png"), kit::Image::imageNamed("centre_on.png"));
        auto button = tabs->centerButton();
        ASSERT_TRUE(button);
        const kit::Rect bar = tabs->tabBar()->frame();
        EXPECT_EQ(button->frame().size, (kit::Size{64, c.imageHeight}));
        EXPECT_DOUBLE_EQ(button->center().x, bar.midX());
        EXPECT_DOUBLE_EQ(button->center().y, bar.midY() - c.centreAboveBar);
        // A taller image keeps its bottom on the bar's bottom: for 59, the centre is midY − 5 and
        // half the height is 29.5, so maxY = midY + 24.5 = bar.maxY.
        if (c.imageHeight >= bar.height()) {
            EXPECT_DOUBLE_EQ(button->frame().maxY(), bar.maxY());
        }
        // Last subview, so the button draws above the tab bar.
        EXPECT_EQ(tabs->view()->subviews().back(), button);
        kit::Image::resetNamed();
    }
}

TEST_F(TabShell, TheUnusedHelpersMakeATabAndHideTheBarOrTheWholeController) {
    const auto image = kit::Image::imageNamed("tab_feed.png");
    const auto tab = BaseViewController::viewControllerWithTabTitle("Feed", image);
    EXPECT_EQ(tab->tabBarItem().title(), "Feed");
    EXPECT_EQ(tab->tabBarItem().image(), image);
    EXPECT_EQ(tab->tabBarItem().tag(), 0);

    auto tabs = BaseViewController::create();
    tabs->setViewControllers({tab, std::make_shared<kit::ViewController>()});
    auto holder = kit::View::create(kit::Rect(0, 0, 320, 568));
    holder->addSubview(tabs->view());
    // Only the tab bar is hidden; the superview holding the controller stays shown.
    tabs->hideExistingTabBar();
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_FALSE(holder->isHidden());
    // Hides the superview holding the controller's view, not that view itself.
    tabs->centerButtonHide();
    EXPECT_TRUE(holder->isHidden());
    EXPECT_FALSE(tabs->view()->isHidden());
}

TEST_F(TabShell, TappingTheCentreButtonOpensThePostTabAndShowsItSelected) {
    // Registered before launch so the centre button is built from this size.
    kit::Image::registerNamed("n_tab_post.png", {64, 59});
    kit::UserDefaults::standard().setBool(true, "Login_Status");  // no login toolbar over the bar
    auto app = launch();
    auto button = app->tabBarController()->centerButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->backgroundImage(kit::ControlStateNormal)->name(), "n_tab_post.png");
    EXPECT_EQ(button->backgroundImage(kit::ControlStateSelected)->name(), "n_tab_post_selected.png");
    EXPECT_FALSE(button->isSelected());

    ASSERT_TRUE(driver::tap(driver::Element(button)));
    // The tap must select tab 2, mark the button selected and bring the posting screen to the
    // front.
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 2);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->currentBackgroundImage()->name(), "n_tab_post_selected.png");
    EXPECT_TRUE(std::dynamic_pointer_cast<PostIconTopViewController>(driver::FrontScreen::current().controller()));
}

TEST_F(TabShell, WithoutConnectionTheTabsAndTheCentreButtonAreDisabled) {
    tokenValid = true;  // logged in: no toolbar over the tab bar
    auto app = launch();
    // false disables every tab item and the centre button; the driver's selectTab and tap then
    // report failure and the selection stays at 0.
    app->NotConnectTabMenu(false);
    for (const auto& item : app->tabBarController()->tabBar()->items()) EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(app->tabBarController()->centerButton()->isEnabled());
    EXPECT_FALSE(driver::selectTab(1));
    EXPECT_FALSE(driver::tap(driver::Element(app->tabBarController()->centerButton())));
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 0);

    app->NotConnectTabMenu(true);
    EXPECT_TRUE(app->tabBarController()->centerButton()->isEnabled());
    EXPECT_TRUE(driver::selectTab(1));
    EXPECT_EQ(app->tabBarController()->selectedIndex(), 1);
}

TEST_F(TabShell, TheLoginToolbarLiesOverTheTabBarWhileLoggedOut) {
    auto app = launch();
    // While logged out the toolbar covers the bar, so selecting a tab through the driver fails
    // until dispLoginMenu(false) hides it.
    EXPECT_FALSE(app->loginToolbar()->isHidden());
    EXPECT_FALSE(driver::selectTab(1));
    app->dispLoginMenu(false);
    EXPECT_TRUE(driver::selectTab(1));
}

TEST_F(TabShell, BusyOverlaysFadeOutToHiddenAndFullyOpaque) {
    const std::vector<std::shared_ptr<ActivityView>> views{ActivityView::create(kit::Rect(0, 0, 320, 416)),
                                                           MainActivityView::create(kit::Rect(0, 0, 320, 416))};
    for (const auto& view : views) {
        EXPECT_TRUE(view->indicator()->isAnimating());
        // Drops alpha to 0 at once but hides only when the fade ends, then restores alpha 1 so the
        // next show is opaque.
        view->fadeOut();
        EXPECT_DOUBLE_EQ(view->alpha(), 0);
        EXPECT_FALSE(view->isHidden());
        driver::wait(0.6);
        EXPECT_TRUE(view->isHidden());
        EXPECT_DOUBLE_EQ(view->alpha(), 1);

        // Shown again by the next request while it fades: it stays shown, opaque, until its own fade.
        view->setHidden(false);
        view->fadeOut();
        // Showing it during the fade sets alpha back to 1 and keeps the end of that fade from
        // hiding it.
        view->setHidden(false);
        EXPECT_DOUBLE_EQ(view->alpha(), 1);
        driver::wait(0.6);
        EXPECT_FALSE(view->isHidden());
        EXPECT_DOUBLE_EQ(view->alpha(), 1);
        view->fadeOut();
        driver::wait(0.6);
        EXPECT_TRUE(view->isHidden());
    }
}

TEST_F(TabShell, PagingButtonsFadeBetweenHiddenAndEightTenths) {
    auto button = PagingButton::create(kit::Rect(0, 100, 40, 40));
    button->setHidden(true);
    // On a hidden button the fade leaves it hidden until it ends; the button then shows at alpha
    // 0.8.
    button->fadeIn();
    EXPECT_TRUE(button->isHidden());
    driver::wait(0.6);
    EXPECT_FALSE(button->isHidden());
    EXPECT_DOUBLE_EQ(button->alpha(), 0.8);

    // Hides at the end and resets alpha to 0.8 for the next fade in.
    button->fadeOut();
    EXPECT_DOUBLE_EQ(button->alpha(), 0);
    driver::wait(0.6);
    EXPECT_TRUE(button->isHidden());
    EXPECT_DOUBLE_EQ(button->alpha(), 0.8);
}

// A view that counts the follow-up calls of its fades.
class CountingView final : public kit::View {
public:
    // calls_ refers to the test's counter, which must outlive the view.
    explicit CountingView(int& calls) : calls_(calls) {}
    void done() { ++calls_; }

private:
    int& calls_;
};

TEST_F(TabShell, AFadeOfAViewThatIsGoneCallsNothing) {
    int calls = 0;
    auto kept = std::make_shared<CountingView>(calls);
    auto gone = std::make_shared<CountingView>(calls);
    fadeAlpha(*kept, 0.0, &CountingView::done);
    fadeAlpha(*gone, 0.0, &CountingView::done);
    // Releases the test's only pointer before the fade ends; a count of one means no follow-up
    // runs for the released view.
    gone.reset();
    EXPECT_TRUE(driver::wait(0.6));
    EXPECT_EQ(calls, 1);  // the kept view's follow-up only
}

TEST_F(TabShell, DetailCellsCarryTheirOutlets) {
    auto category = IconCategoryCell::create();
    EXPECT_EQ(category->reuseIdentifier(), "SecondCell");
    // Three tag buttons, each inside the cell's view tree like the category and colour buttons.
    EXPECT_EQ(category->tag_label_buttons().size(), 3u);
    for (const auto& button : category->tag_label_buttons()) EXPECT_TRUE(button->isDescendantOf(category.get()));
    EXPECT_TRUE(category->category_label_button_()->isDescendantOf(category.get()));
    EXPECT_TRUE(category->color_label_button_()->isDescendantOf(category.get()));

    auto comment = IconCommentCell::create();
    EXPECT_EQ(comment->reuseIdentifier(), "TopCommentCell");
    // Every outlet must sit inside the cell's own view tree.
    const kit::View* outlets[] = {comment->comment_number().get(), comment->comment_text().get(),
                                  comment->username().get(),       comment->comment_date().get(),
                                  comment->delete_button().get(),  comment->line().get()};
    for (const kit::View* outlet : outlets) EXPECT_TRUE(outlet->isDescendantOf(comment.get()));
}

}  // namespace
}  // namespace coretest
