/*
 * Tests the first-launch guide: six pages on a horizontally paging scroll view, previous and next
 * buttons, a page indicator picture, and preview pictures chosen by the device's first preferred
 * language. The fixture reads the current page from the scroll offset and finds controls by tag: 1
 * is previous, 2 is next, and 3 and 4 appear only on the last page. The HomeScreenTest part
 * launches the app to check that either sign-up button removes the guide and records it as read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeScreenFixture.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "home/FirstNavigationView.h"
#include "support/SandboxFixture.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

namespace driver = kit::driver;

constexpr kit::Rect kScreen(0, 0, 320, 568);

// The names of the pictures shown anywhere in the view.
std::vector<std::string> pictures(const kit::View& view) {
    // Walks the view tree depth first, parent before children, collecting the names from image
    // views that hold a picture.
    std::vector<std::string> names;
    if (auto image = dynamic_cast<const kit::ImageView*>(&view); image && image->image())
        names.push_back(image->image()->name());
    for (const auto& sub : view.subviews()) {
        auto more = pictures(*sub);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

bool shows(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class FirstNavigationViewTest : public support::SandboxTest {
protected:
    std::shared_ptr<FirstNavigationView> guide = FirstNavigationView::create(kScreen);

    bool hidden(int tag) const { return guide->viewWithTag(tag)->isHidden(); }
    kit::Button& button(int tag) const { return dynamic_cast<kit::Button&>(*guide->viewWithTag(tag)); }
    // The scroll view pages one screen width at a time, so an offset of 640 reads as page 2.
    int page() const { return static_cast<int>(guide->scrollView()->contentOffset().x / kScreen.width()); }
    std::string indicator() const {
        // The indicator is the guide's third subview, and at(2) throws if it is missing.
        auto view = std::dynamic_pointer_cast<kit::ImageView>(guide->subviews().at(2));
        return view->image()->name();
    }
    // Ends a touch on the page view currently shown, which turns the guide to the next page.
    void tapPage() { guide->scrollView()->subviews().at(page())->touchesEnded({160, 200}); }
};

// Only the first language counts, so fr then ja gives en. zh-Hant maps to hz, while zh-Hans, any
// other language without its own pictures and an empty list all fall back to en.
TEST_F(FirstNavigationViewTest, PreviewPicturesFollowTheFirstPreferredLanguage) {
    const struct {
        std::vector<std::string> languages;
        const char* code;
    } cases[] = {{{"ja", "en"}, "ja"}, {{"ko"}, "ko"},    {{"zh-Hant"}, "hz"}, {{"zh-Hans"}, "en"},
                 {{"fr", "ja"}, "en"}, {{"en"}, "en"},    {{}, "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        kit::Device::current().preferredLanguages = c.languages;
        auto made = FirstNavigationView::create(kScreen);
        EXPECT_EQ(made->localCode(), c.code);
        const auto names = pictures(*made);
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(shows(names, std::string(c.code) + "_preview1-" + std::to_string(n) + ".png"));
    }
}

// Previous is hidden on the first page, next on the last, and tags 3 and 4 show only on the last.
// The indicator picture is numbered page + 1.
TEST_F(FirstNavigationViewTest, ButtonsAndIndicatorFollowThePage) {
    ASSERT_EQ(guide->scrollView()->contentSize().width, 6 * kScreen.width());
    EXPECT_EQ(guide->scrollView()->subviews().size(), 6u);
    for (int expected = 0; expected < 6; ++expected) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(page(), expected);
        EXPECT_EQ(hidden(1), expected == 0);
        EXPECT_EQ(hidden(2), expected == 5);
        EXPECT_EQ(hidden(3), expected != 5);
        EXPECT_EQ(hidden(4), expected != 5);
        EXPECT_EQ(indicator(), "first_navi_bottom_1-" + std::to_string(expected + 1) + ".png");
        guide->nextClicked(button(2));
    }
    EXPECT_EQ(page(), 5);  // next on the last page does nothing
    guide->prevClicked(button(1));
    EXPECT_EQ(page(), 4);
    EXPECT_FALSE(hidden(2));
    EXPECT_TRUE(hidden(3));
}

TEST_F(FirstNavigationViewTest, ATapOnAPageTurnsToTheNextUntilTheLast) {
    tapPage();
    EXPECT_EQ(page(), 1);
    for (int i = 0; i < 6; ++i) tapPage();
    EXPECT_EQ(page(), 5);
}

// A drag of -200 from the first page snaps back to offset 0, and a drag of 320 turns one page.
// From the last page a drag of 400 stays at five screen widths.
TEST_F(FirstNavigationViewTest, SwipingPastEitherEndStaysOnTheEndPage) {
    guide->scrollView()->drag(kit::Point{-200, 0});
    EXPECT_EQ(guide->scrollView()->contentOffset().x, 0);
    EXPECT_TRUE(hidden(1));
    guide->scrollView()->drag(kit::Point{320, 0});
    EXPECT_EQ(page(), 1);
    for (int i = 0; i < 4; ++i) guide->nextClicked(button(2));
    guide->scrollView()->drag(kit::Point{400, 0});
    EXPECT_EQ(guide->scrollView()->contentOffset().x, 5 * kScreen.width());
    EXPECT_FALSE(hidden(3));
}

// The test keeps the scroll view and one page alive after releasing the guide. A touch on that
// page must then leave the offset at 0.
TEST_F(FirstNavigationViewTest, AScrollViewWhoseGuideWentAwayIgnoresTaps) {
    auto scroll = guide->scrollView();
    auto pageView = scroll->subviews().front();
    guide.reset();
    pageView->touchesEnded({160, 200});
    EXPECT_EQ(scroll->contentOffset().x, 0);
}

}  // namespace

namespace hometest {
namespace {

using FirstNavigationEnding = HomeScreenTest;

// Each case launches the app and clears FirstNavigationRead so a new guide can be shown. It turns
// to the last page by alternating page taps and the next arrow, then taps a sign-up button. Sign
// up later leaves the earlier screen on top, and Sign up now pushes the member registration
// screen. The app is reset after each case so the next launch starts clean.
TEST_F(FirstNavigationEnding, EitherSignUpButtonEndsTheGuideForGood) {
    const struct {
        const char* button;
        bool signUpShown;
    } cases[] = {{"Sign up later", false}, {"Sign up now", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        launch();
        EXPECT_FALSE(driver::find(driver::byClass("FirstNavigationView")));  // read: not shown
        kit::UserDefaults::standard().setBool(false, "FirstNavigationRead");
        auto guide = FirstNavigationView::create(app->window()->bounds());
        app->window()->addSubview(guide);
        const auto screenBefore = app->navigationController()->topViewController();

        EXPECT_FALSE(driver::tap(driver::byText(c.button)));  // only on the last page
        for (int i = 0; i < 5; ++i) {  // the arrow turns the page, and so does a tap on the page itself
            // An even i taps the page view at index i, which is the page shown at that point. An
            // odd i taps the arrow tagged 2.
            const auto turner = i % 2 ? guide->viewWithTag(2) : guide->scrollView()->subviews().at(i);
            ASSERT_TRUE(driver::tap(driver::Element(turner)));
        }
        ASSERT_TRUE(driver::tap(driver::byText(c.button)));
        // Gives the guide time to remove itself before the checks run.
        driver::wait(1);
        EXPECT_EQ(guide->superview(), nullptr);
        EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstNavigationRead"));
        const auto top = app->navigationController()->topViewController();
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<MemberRegistrationFirstViewController>(top)),
                  c.signUpShown);
        if (!c.signUpShown) {
            EXPECT_EQ(top, screenBefore);
        }
        kit::Application::shared().reset();
    }
}

}  // namespace
}  // namespace hometest
