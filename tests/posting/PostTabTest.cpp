/*
 * Drives the post tab inside the launched application: choosing a kind and a picture source
 * through the action sheet and the image picker, the form that then opens and the size of the
 * picture it holds and sends, and the cancel and missing-camera paths. It also covers dropping the
 * picker on a memory warning, the rules page shown on a first visit, the login and sign-up
 * buttons, and the banner chosen by region. Each test opens a fresh tab through openTab, which
 * sets whether the rules were read before the tab is made.
 */
#include <gtest/gtest.h>

#include "PostingScreenFixture.h"
#include "account/LoginViewController.h"
#include "account/MemberRegistrationFirstViewController.h"
#include "driver/Find.h"
#include "driver/Scrolling.h"
#include "driver/SystemEvents.h"
#include "driver/Touch.h"
#include "driver/Typing.h"
#include "driver/Waiting.h"
#include "foundation/Device.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"
#include "posting/PostIconMainViewController.h"
#include "posting/PostIconTopViewController.h"
#include "posting/PostStampMainViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "services/AMoAdView.h"
#include "services/AdMobBannerView.h"
#include "support/PixelRange.h"
#include "ui/ActionSheet.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/WebView.h"

namespace postingtest {
namespace {

using kit::driver::byText;

// Both colours use the same byte layout that firstPixel builds, so a read pixel can be compared
// with them directly.
constexpr std::uint32_t kOriginalColour = 0x3B7DD8FF;
constexpr std::uint32_t kEditedColour = 0xD83B7DFF;

class PostTab : public PostingScreenTest {
protected:
    // The flag must be set before the tab is created and shown; with false, the tab shows its
    // rules overlay. A fresh picker is handed in so that tests can drive it.
    std::shared_ptr<PostIconTopViewController> openTab(bool rulesRead = true) {
        kit::UserDefaults::standard().setBool(rulesRead, "FirstPostIconPageRead");
        auto tab = PostIconTopViewController::create();
        tab->setCameraController(kit::ImagePickerController::create());
        show(tab);
        return tab;
    }
    // Taps the kind button and the sheet's source button.
    static void choose(const char* kind, const char* source) {
        // Exactly one sheet must be up before its button is pressed by title.
        ASSERT_TRUE(kit::driver::tap(byText(kind)));
        kit::driver::runUntilIdle();
        ASSERT_EQ(kit::ActionSheet::shownSheets().size(), 1u);
        ASSERT_TRUE(kit::driver::pressAlertButton(source));
        kit::driver::runUntilIdle();
    }
    // Packs the top-left pixel's four channel bytes with the first channel in the highest byte.
    static std::uint32_t firstPixel(const kit::Image& image) {
        const auto p = support::pixel(image, 0, 0);
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
};

// A 1536×2048 library picture must reach the form, and then the service, at width 640, the kind's
// height (1136 tall, 960 otherwise) and scale 1. The stored PNG is read back from the pictures
// table.
TEST_F(PostTab, ALibraryPictureForAWallpaperReachesTheServiceAtTheKindsSize) {
    logIn(kDemo);
    const auto library = kit::Image::filled(1536, 2048, kOriginalColour);
    const struct {
        const char* button;
        int height;
    } cases[] = {{"Wallpaper (tall screen)", 1136}, {"Wallpaper", 960}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto tab = openTab();
        choose(c.button, "Choose from library");
        const auto picker = tab->cameraController();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType(), kit::ImagePickerSourceType::PhotoLibrary);
        // Wallpapers are picked unedited, while icons and stamps allow editing.
        EXPECT_FALSE(picker->allowsEditing());
        ASSERT_TRUE(picker->pick(library));
        kit::driver::runUntilIdle();
        auto form = std::dynamic_pointer_cast<PostWallpaperMainViewController>(front());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->check_New_Post(), 1);
        EXPECT_EQ(form->postHeightCheck(), c.height);
        ASSERT_TRUE(form->getWallpaperImage());
        EXPECT_EQ(form->getWallpaperImage()->width(), 640);
        EXPECT_EQ(form->getWallpaperImage()->height(), c.height);
        EXPECT_EQ(form->getWallpaperImage()->scale(), 1);

        ASSERT_TRUE(kit::driver::type(kit::driver::byAccessibilityLabel("Title"), "Shore"));
        ASSERT_TRUE(kit::driver::pressReturn());  // the keyboard lies over the Post button
        // Scrolls the Post button into view.
        kit::driver::scroll(300);
        ASSERT_TRUE(kit::driver::tap(kit::driver::Element(form->postButton())));
        kit::driver::runUntilIdle();
        EXPECT_EQ(alertTitle(), "Posting is completed.");
        dismissAlerts();
        // Joins the newest wallpaper item to its picture row, so the check covers what was stored,
        // not what was sent.
        const kit::Dict stored = store->queryRow(
            "SELECT p.width, p.height, p.data FROM items i JOIN pictures p ON p.name = i.image"
            " WHERE i.id = (SELECT MAX(id) FROM items WHERE kind = 'wp')");
        EXPECT_EQ(stored["width"].integerValue(), 640);
        EXPECT_EQ(stored["height"].integerValue(), c.height);
        ASSERT_TRUE(stored["data"].asData());
        const auto png = kit::Image::imageWithData(*stored["data"].asData());
        ASSERT_TRUE(png);
        EXPECT_EQ(png->height(), c.height);
    }
}

// The picker hands over an original 400×300 picture and, in two of the cases, an edited square
// one. The form's picture must always be the kind's square side, and its first pixel's colour
// shows which input was used.
TEST_F(PostTab, IconsAndStampsTakeTheEditedPictureElseTheOriginal) {
    logIn(kDemo);
    const struct {
        const char* button;
        bool edited;
        int side;
    } cases[] = {{"Icon", true, 144}, {"Icon", false, 144}, {"Stamp", true, 160}, {"Stamp", false, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.edited ? " edited" : " original"));
        auto tab = openTab();
        choose(c.button, "Choose from library");
        ASSERT_TRUE(tab->cameraController()->allowsEditing());
        ASSERT_TRUE(tab->cameraController()->pick(kit::Image::filled(400, 300, kOriginalColour),
                                                  c.edited ? kit::Image::filled(300, 300, kEditedColour) : nullptr));
        kit::driver::runUntilIdle();
        auto form = std::dynamic_pointer_cast<PostFormViewController>(front());
        ASSERT_TRUE(form);
        // Only the Stamp button may open the stamp form.
        EXPECT_EQ(std::dynamic_pointer_cast<PostStampMainViewController>(form) != nullptr,
                  std::string(c.button) == "Stamp");
        EXPECT_EQ(form->check_New_Post(), 1);
        // The picture is read through getIconImage for both kinds.
        const auto& picture = form->getIconImage();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), c.side);
        EXPECT_EQ(picture->height(), c.side);
        EXPECT_EQ(firstPixel(*picture), c.edited ? kEditedColour : kOriginalColour);
    }
}

// Cancel leaves the mode at Icon with nothing presented. Without a camera, an alert appears and
// the mode also stays Icon, so the mode changes only once the picker is actually offered. With a
// camera the mode becomes Stamp, and cancelling the picker returns to the tab.
TEST_F(PostTab, CancelAndAMissingCameraOpenNothing) {
    auto tab = openTab();
    choose("Stamp", "Cancel");
    EXPECT_EQ(tab->mode(), PostIconTopViewController::Icon);
    EXPECT_FALSE(tab->presentedViewController());

    kit::ImagePickerController::setCameraAvailable(false);
    choose("Stamp", "Take a picture");
    EXPECT_EQ(alertTitle(), "Confirmation");
    EXPECT_EQ(alertMessage(), "Camera function is not available.");
    EXPECT_TRUE(kit::driver::pressAlertButton("Error"));
    EXPECT_EQ(tab->mode(), PostIconTopViewController::Icon);
    EXPECT_FALSE(tab->presentedViewController());

    kit::ImagePickerController::setCameraAvailable(true);
    choose("Stamp", "Take a picture");
    EXPECT_EQ(tab->mode(), PostIconTopViewController::Stamp);
    EXPECT_EQ(tab->cameraController()->sourceType(), kit::ImagePickerSourceType::Camera);
    tab->cameraController()->cancel();
    kit::driver::runUntilIdle();
    EXPECT_EQ(front(), tab);
}

// The warning drops the picker, and the next choice builds a new one rather than reusing the old
// one, still allowing edits for icons.
TEST_F(PostTab, AMemoryWarningDropsThePickerAndTheNextChoiceMakesOne) {
    auto tab = openTab();
    const auto first = tab->cameraController();
    ASSERT_TRUE(kit::driver::memoryWarning());
    EXPECT_FALSE(tab->cameraController());
    choose("Icon", "Choose from library");
    ASSERT_TRUE(tab->cameraController());
    EXPECT_NE(tab->cameraController(), first);
    EXPECT_TRUE(tab->cameraController()->allowsEditing());
}

// Both the page's agree link and the native button must hide the rules and store the flag.
// clickLink returns false both when a link is acted on and when it is ignored, so each outcome is
// read from the rule view's visibility.
TEST_F(PostTab, TheRulesLieOverTheFirstVisitUntilAgreed) {
    const struct {
        const char* name;
        bool byButton;
    } ways[] = {{"the page's link", false}, {"the agree button", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto tab = openTab(false);
        ASSERT_FALSE(tab->ruleView()->isHidden());
        const auto& web = tab->webView();
        EXPECT_EQ(web->request().url.absoluteString(), "https://www.tavelin.app/illustration_rule");
        EXPECT_EQ(web->request().method, "POST");
        EXPECT_EQ(kit::stringFromData(web->request().body), "locale=en");
        // The activity indicator stays up until the load finishes.
        EXPECT_TRUE(kit::driver::find(kit::driver::byClass("ActivityIndicatorView")));
        web->finishLoad();
        EXPECT_FALSE(kit::driver::find(kit::driver::byClass("ActivityIndicatorView")));
        // "rule_cancel" is not this screen's; a page from elsewhere commands nothing.
        EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_cancel")));
        EXPECT_FALSE(tab->ruleView()->isHidden());
        // Once the page is on another host, even the agree link is not acted on.
        ASSERT_TRUE(web->redirect(*kit::URL::parse("https://elsewhere.example/rules")));
        EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_agree")));
        EXPECT_FALSE(tab->ruleView()->isHidden());
        // After a failed load and a redirect back to the rules page, agreeing works again.
        web->failLoad(kit::Error{});
        ASSERT_TRUE(web->redirect(*kit::URL::parse("https://www.tavelin.app/illustration_rule")));
        if (way.byButton)
            ASSERT_TRUE(kit::driver::tap(byText("Agree")));
        else
            EXPECT_FALSE(web->clickLink(*kit::URL::parse("tavelin://page/rule_agree")));
        EXPECT_TRUE(tab->ruleView()->isHidden());
        EXPECT_TRUE(kit::UserDefaults::standard().boolForKey("FirstPostIconPageRead"));

        // With the flag now stored, a new tab shows no rules and makes no request.
        auto later = PostIconTopViewController::create();
        show(later);
        EXPECT_TRUE(later->ruleView()->isHidden());
        EXPECT_TRUE(later->webView()->request().url.absoluteString().empty());
    }
}

// While logged out, both buttons show. Login's back target must accept this tab. Logging in while
// the sign-up screen is open hides both buttons once the tab is back in front.
TEST_F(PostTab, LoginAndSignUpShowOnlyWhileLoggedOut) {
    auto tab = openTab();
    EXPECT_FALSE(tab->loginButton()->isHidden());
    EXPECT_FALSE(tab->registrationButton()->isHidden());
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(tab->loginButton())));
    kit::driver::runUntilIdle();
    auto login = std::dynamic_pointer_cast<LoginViewController>(front());
    ASSERT_TRUE(login);
    ASSERT_TRUE(login->backClass());
    EXPECT_TRUE(login->backClass()(*tab));  // back to the post tab
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();
    ASSERT_TRUE(kit::driver::tap(kit::driver::Element(tab->registrationButton())));
    kit::driver::runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MemberRegistrationFirstViewController>(front()));
    logIn(kDemo);
    ASSERT_TRUE(kit::driver::goBack());
    kit::driver::runUntilIdle();
    ASSERT_EQ(front(), tab);
    EXPECT_TRUE(tab->loginButton()->isHidden());
    EXPECT_TRUE(tab->registrationButton()->isHidden());
}

// Outside Japan an AdMob banner sits inside adView; stopping removes it and restarting adds one.
// Repeated stop and restart still leaves exactly one subview. With the country set to JP, a
// different banner type fills adView and cellAdView stays empty.
TEST_F(PostTab, TheBannerFollowsTheRegion) {
    auto tab = openTab();
    ASSERT_TRUE(tab->cellAdView());
    EXPECT_TRUE(std::dynamic_pointer_cast<kit::AdMobBannerView>(tab->cellAdView()));
    EXPECT_EQ(tab->cellAdView()->superview(), tab->adView());
    tab->stopLoadAdView();
    EXPECT_FALSE(tab->cellAdView());
    tab->restartLoadAdView();
    EXPECT_TRUE(tab->cellAdView());
    for (int away = 0; away < 3; ++away) {  // each return shows one banner, never one over the last
        tab->stopLoadAdView();
        tab->restartLoadAdView();
    }
    ASSERT_EQ(tab->adView()->subviews().size(), 1u);
    EXPECT_EQ(tab->adView()->subviews()[0], tab->cellAdView());

    kit::Device::current().localeCountry = "JP";
    auto japan = openTab();
    EXPECT_FALSE(japan->cellAdView());
    ASSERT_EQ(japan->adView()->subviews().size(), 1u);
    auto amoad = std::dynamic_pointer_cast<kit::AMoAdView>(japan->adView()->subviews()[0]);
    ASSERT_TRUE(amoad);
    EXPECT_EQ(amoad->sid(), "0d7c3e9a15f2b84c6e0a9d71f3b5c28e4a6d0f9b2c7e1a53d8f4b06c9e2a7d15");
}

}  // namespace
}  // namespace postingtest
