// The sign-up profile step on its own: the pickers, the checks, the parameters and the failures.
#include <gtest/gtest.h>

#include <tuple>

#include "AccountScreenFixture.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "core/ui/ActivityView.h"
#include "driver/Find.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "support/PixelRange.h"
#include "ui/Animation.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/ScreenDrawing.h"
#include "ui/Window.h"

namespace accounttest {
namespace {

// Row indexes passed to pick on either picker. Row 1 of the gender picker shows "Male", and row 0
// is what OK commits when nothing was picked.
constexpr int kMale = 1;
constexpr int kFemale = 2;

// Every test opens a fresh profile screen through open and counts rows in the users table before
// and after, to show that a blocked or failed sign-up stores nothing.
class SignUpProfile : public AccountScreenTest {
protected:
    // The account type is set before the registration data and before the screen is shown. In
    // these tests "facebook" starts a profile request as the screen appears, and an empty type
    // makes Sign up send nothing.
    std::shared_ptr<MemberRegistrationSecondViewController> open(const std::string& type, kit::Dict data = {}) {
        auto second = MemberRegistrationSecondViewController::create();
        second->setSns_type(type);
        second->setRegistrationData(std::move(data));
        show(second);
        return second;
    }
    // A panel counts as raised while its top edge lies above the bottom of its superview. For
    // example, with a superview 480 high, a panel at y 480 is lowered and one at y 264 is raised.
    static bool raised(const kit::View& panel) { return panel.frame().y() < panel.superview()->bounds().height(); }
    long long users() { return store->queryRow("SELECT COUNT(*) AS n FROM users")["n"].integerValue(); }
};

// Only OK commits a picked row to the label and to gender_choice, which holds the row index as
// text ("1" for Male).
TEST_F(SignUpProfile, APickerTakesARowOnlyThroughItsOkAndTheNameFieldLowersItKeepingTheChoice) {
    auto second = open("tavelin", {{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    const long long before = users();
    tapTitled("Gender");
    EXPECT_TRUE(raised(*second->genderPanel()));
    second->genderPicker()->pick(kMale, 0);
    tapTitled("OK");
    EXPECT_FALSE(raised(*second->genderPanel()));
    EXPECT_EQ(second->genderLabel()->text(), "Male");
    EXPECT_EQ(second->gender_choice(), "1");

    // For each picker, a row is picked and then the name field takes focus instead of OK. That
    // lowers the panel and drops the pick, so gender keeps "Male" and country stays empty.
    for (const auto& [button, panel, picker] :
         {std::tuple{"Gender", second->genderPanel(), second->genderPicker()},
          std::tuple{"Country", second->countryPanel(), second->countryPicker()}}) {
        SCOPED_TRACE(button);
        tapTitled(button);
        picker->pick(kFemale, 0);
        typeInto(second->nameField(), "Gina");
        EXPECT_FALSE(raised(*panel));
        // The name is cleared so that each pass types into an empty field.
        second->nameField()->setText("");
    }
    EXPECT_EQ(second->genderLabel()->text(), "Male");
    EXPECT_EQ(second->countryLabel()->text(), "");

    // Name and gender are set but country never was, so Sign up stops at the country check with
    // the overlay hidden and no user added.
    typeInto(second->nameField(), "Gina");
    tapTitled("Sign up");
    EXPECT_EQ(alertMessage(), "Please indicate your country of residence.");
    dismissAlerts();
    EXPECT_TRUE(second->loadView_()->isHidden());
    EXPECT_EQ(users(), before);
}

// Raised, each picker lies whole on the screen, and the row chosen shows whole in its label.
TEST_F(SignUpProfile, ARaisedPickerLiesInsideTheScreenAndTheChoiceFitsItsLabel) {
    auto second = open("tavelin", {{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    for (const auto& [button, picker, label] :
         {std::tuple{"Gender", second->genderPicker(), second->genderLabel()},
          std::tuple{"Country", second->countryPicker(), second->countryLabel()}}) {
        SCOPED_TRACE(button);
        tapTitled(button);
        const kit::Rect shown = picker->convertRectToWindow(picker->bounds());
        EXPECT_GE(shown.y(), 0);
        EXPECT_LE(shown.maxY(), kit::Window::keyWindow()->bounds().height());
        // Row 1 is the default. If the picker has a row titled "Japan", its index replaces it, so
        // gender ends on row 1 and country on Japan's row.
        int row = 1;  // "Male"; among the countries, "Japan"
        for (int i = 0; i < picker->numberOfRowsInComponent(0); ++i)
            if (picker->titleForRow(i, 0) == "Japan") row = i;
        picker->pick(row, 0);
        tapTitled("OK");
        ASSERT_FALSE(label->text().empty());
        // A "shown" entry in the label's description is taken as a sign that the text did not fit
        // whole.
        kit::Dict described;
        label->describe(described);
        EXPECT_FALSE(described.contains("shown")) << label->text();
    }
}

// The raised country panel's OK lies beside the page links, not over them, and no row of its
// picker shows above the panel, over the form.
TEST_F(SignUpProfile, TheRaisedCountryPanelLeavesTheFormAboveItAndItsLinksClear) {
    open("tavelin", {{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    // The screen is captured before the panel rises, so the strip above the panel can be compared
    // afterwards.
    const auto before = kit::drawScreen(1);
    tapTitled("Country");
    // Animations are finished first so the frames read below are final positions, not mid-slide
    // ones.
    kit::finishAnimations();
    const auto ok = kit::driver::find(kit::driver::byText("OK")).view;
    ASSERT_TRUE(ok);
    const kit::Rect okAt = ok->convertRectToWindow(ok->bounds());
    for (const char* link : {"Terms of use", "Operating company"}) {
        const auto button = kit::driver::find(kit::driver::byText(link)).view;
        ASSERT_TRUE(button) << link;
        EXPECT_FALSE(button->convertRectToWindow(button->bounds()).intersects(okAt)) << link;
    }
    // The OK button's superview is taken as the panel, and its second subview as the picker.
    auto panel = ok->superview();
    ASSERT_TRUE(raised(*panel));
    std::dynamic_pointer_cast<kit::PickerView>(panel->subviews()[1])->pick(12, 0);  // "Ireland"
    // This strip is 60 high and 320 wide, directly above the panel's top edge. Its green range
    // must match the earlier capture after a row is picked, so no picker row has been drawn over
    // the form.
    const kit::Rect above(0, panel->convertRectToWindow(panel->bounds()).y() - 60, 320, 60);
    EXPECT_EQ(support::greenRange(*kit::drawScreen(1), above), support::greenRange(*before, above));
}

TEST_F(SignUpProfile, TheChecksComeInOrderAndSendNothing) {
    auto second = open("tavelin", {{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    const long long before = users();
    const char* messages[] = {"Please enter your user name.", "Please indicate your gender.",
                              "Please indicate your country of residence."};
    // Each step fills the field whose check just failed, so the next Sign up reaches the next
    // check. Step 1 confirms the default gender row through OK. Step 2 fills nothing, since
    // country is never set.
    const auto fillStep = [&](int step) {
        if (step == 0) typeInto(second->nameField(), "Gina");
        if (step == 1) {
            tapTitled("Gender");
            tapTitled("OK");
        }
    };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(messages[step]);
        tapTitled("Sign up");
        EXPECT_EQ(alertTitle(), "Error");
        EXPECT_EQ(alertMessage(), messages[step]);
        dismissAlerts();
        EXPECT_TRUE(second->loadView_()->isHidden());
        fillStep(step);
    }
    EXPECT_EQ(users(), before);
    // Gender was confirmed without picking, so OK committed row 0.
    EXPECT_EQ(second->gender_choice(), "0");  // "Secret", the first row
}

TEST_F(SignUpProfile, ARefusalOrAFailedConnectionStoresNothing) {
    // In the first case the service refuses an address already registered. In the second the
    // service is cut before Sign up, giving a title with an empty message.
    const struct {
        const char* name;
        const char* mail;
        bool serviceGone;
        const char* title;
        const char* message;
    } cases[] = {{"refused", "aki@tavelin.test", false, "Error", "This mail address is already registered."},
                 {"no service", "gina@tavelin.test", true, "Connection failed.", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto second = open("tavelin", {{"mailaddress", c.mail}, {"password", "secret1"}});
        typeInto(second->nameField(), "Gina");
        for (const char* choice : {"Gender", "Country"}) {
            tapTitled(choice);
            tapTitled("OK");
        }
        if (c.serviceGone) serviceReachable(false);
        tapTitled("Sign up");
        EXPECT_EQ(alertTitle(), c.title);
        EXPECT_EQ(alertMessage(), c.message);
        dismissAlerts();
        // The overlay is checked only after a little over a second has passed.
        kit::driver::wait(1.1);
        EXPECT_TRUE(second->loadView_()->isHidden());
        // Neither failure logs the user in, and the typed name survives for another try.
        EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("Login_Status"));
        EXPECT_EQ(second->nameField()->text(), "Gina");
    }
}

// With an empty account type, Sign up raises no alert, leaves the overlay hidden and adds no user.
TEST_F(SignUpProfile, WithoutAnAccountTypeSignUpSendsNothingAndLowersTheOverlay) {
    auto second = open("", {{"mailaddress", "gina@tavelin.test"}, {"password", "secret1"}});
    const long long before = users();
    typeInto(second->nameField(), "Gina");
    for (const char* choice : {"Gender", "Country"}) {
        tapTitled(choice);
        tapTitled("OK");
    }
    tapTitled("Sign up");
    EXPECT_TRUE(second->loadView_()->isHidden());
    EXPECT_EQ(alertTitle(), "");
    EXPECT_EQ(users(), before);
}

TEST_F(SignUpProfile, FacebookFillsTheNameFromTheProfileOrLowersTheOverlayWhenItFails) {
    auto& facebook = FacebookManager::sharedManager();
    facebook.setMainView(nullptr);
    auto second = open("facebook");  // no Facebook session: the profile request fails
    EXPECT_EQ(alertMessage(), "Facebook consolidation failed.");
    dismissAlerts();
    kit::driver::wait(1.1);
    EXPECT_TRUE(second->loadView_()->isHidden());

    // The failed screen is popped without animation before a second one is opened.
    navigation()->popViewController(false);
    facebook.authorize();
    // A successful sign-in answer naming "Kai" is queued, so the profile request on the next open
    // succeeds and fills the name field from it.
    ASSERT_TRUE(answerSignIn("facebook", {SNSSignInAnswer::Kind::Success, "9701", "Kai", "token"}));
    second = open("facebook");
    EXPECT_EQ(alertTitle(), "You succeeded in cooperating with Facebook.");
    dismissAlerts();
    EXPECT_EQ(second->nameField()->text(), "Kai");
    kit::driver::wait(1.1);
    EXPECT_TRUE(second->loadView_()->isHidden());
}

}  // namespace
}  // namespace accounttest
