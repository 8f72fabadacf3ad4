// The mail sign-up in its two types, and the older mail form, against the local service.
#include <gtest/gtest.h>

#include "AccountScreenFixture.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "account/MemberRegistrationTopViewController.h"
#include "account/TavelinAccountRegistViewController.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "Accounts.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "support/SocialSessions.h"

namespace accounttest {
namespace {

// Each screen is shown alone. The type given to open() decides the button's title ("Next" for
// "new", "Sign up" for "add") and where a success leads.
class MailSignUp : public AccountScreenTest {
protected:
    std::shared_ptr<TavelinAccountRegistViewController> open(const char* type) {
        auto regist = TavelinAccountRegistViewController::create();
        regist->setType(type);
        show(regist);
        return regist;
    }
    static void fill(const TavelinAccountRegistViewController& regist, const char* mail, const char* password,
                     const char* repeated) {
        regist.scrollView()->setContentOffset(kit::Point{0, 0}, false);  // as a person scrolls back up
        // Each field is cleared first and typed into only when the case gives text, so an empty
        // string leaves the field empty without any typing.
        for (const auto& [field, text] : {std::pair{regist.mailField(), mail}, std::pair{regist.passwordField(), password},
                                          std::pair{regist.passCheckField(), repeated}}) {
            field->setText("");
            if (*text) typeInto(field, text);
        }
    }
};

TEST_F(MailSignUp, ChecksComeInOrderAndAFreeAddressLeadsToTheProfileStepStoringNothing) {
    auto regist = open("new");
    EXPECT_EQ(regist->registButton()->title(), "Next");
    // Each refused case breaks one rule: a missing repeated password, a missing address, passwords
    // that differ, an address that fails the format check, a 5-character password, and an address
    // already registered, which only the service can tell. The alerts show the messages as
    // written, not through localization.
    const struct {
        const char* mail;
        const char* password;
        const char* repeated;
        const char* message;
    } refused[] = {
        {"gina@tavelin.test", "secret1", "", "Required items need to be entered."},
        {"", "secret1", "secret1", "Required items need to be entered."},
        {"gina@tavelin.test", "secret1", "secret2", "The password you put doesn't match with your registered password."},
        {"gina@tavelin", "secret1", "secret1", "Email-address format is not correct"},
        {"gina@tavelin.test", "12345", "12345", "Password must be between 6 and 15 characters."},
        {"aki@tavelin.test", "secret1", "secret1", "This mail address is already registered."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        fill(*regist, c.mail, c.password, c.repeated);
        tapTitled("Next");
        EXPECT_EQ(alertTitle(), "Error");
        EXPECT_EQ(alertMessage(), c.message);
        dismissAlerts();
        // A refusal keeps the sign-up screen in front.
        EXPECT_EQ(front(), regist);
        EXPECT_EQ(regist->mailField()->text(), c.mail);  // the fields keep their text
    }
    // Six characters, the shortest accepted length, pass every check.
    fill(*regist, "gina@tavelin.test", "123456", "123456");
    tapTitled("Next");
    auto second = std::dynamic_pointer_cast<MemberRegistrationSecondViewController>(front());
    ASSERT_TRUE(second);
    // The profile step receives the address and password as a dictionary. Nothing is sent yet, so
    // the user stays logged out and no users row exists for the address.
    EXPECT_EQ(second->RegistrationData(), (kit::Dict{{"mailaddress", "gina@tavelin.test"}, {"password", "123456"}}));
    EXPECT_FALSE(kit::UserDefaults::standard().boolForKey("Login_Status"));
    EXPECT_TRUE(store->queryRow("SELECT id FROM users WHERE mail = 'gina@tavelin.test'").empty());
}

TEST_F(MailSignUp, PasswordsTakeAtMostFifteenUnitsAndALongerEditIsRefusedWhole) {
    auto regist = open("new");
    for (const auto& field : {regist->passwordField(), regist->passCheckField()}) {
        // Typing 16 characters keeps only the first 15.
        typeInto(field, "1234567890123456");
        EXPECT_EQ(field->text(), "123456789012345");
        field->setText("123456789012");
        // With 12 characters present, an insertion at offset 12 that replaces nothing is allowed
        // only while the result stays within 15. Three more characters pass; four are refused
        // whole rather than cut, and so is the longer multi-byte edit.
        EXPECT_FALSE(regist->textFieldShouldChangeCharactersInRange(*field, {12, 0}, "abcd"));
        EXPECT_TRUE(regist->textFieldShouldChangeCharactersInRange(*field, {12, 0}, "abc"));
        EXPECT_FALSE(regist->textFieldShouldChangeCharactersInRange(*field, {12, 0}, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));
    }
    regist->scrollView()->setContentOffset(kit::Point{0, 0}, false);
    // The mail field has no such limit: a 34-character address is kept whole.
    typeInto(regist->mailField(), "a-rather-long-address@tavelin.test");
    EXPECT_EQ(regist->mailField()->text(), "a-rather-long-address@tavelin.test");
}

TEST_F(MailSignUp, AddingGivesTheSignedInUserAMailAccountAndGoesOneScreenBack) {
    service::NewAccount social;
    social.name = "Jun";
    social.created = "2026-01-01 00:00:00";
    // The added account has a name and creation time but no mail address.
    const long long jun = service::addAccount(*store, social);
    logIn(static_cast<int>(jun));
    show(UVBaseViewController::create());
    // `below` is the plain screen under the sign-up; a success pops back to exactly it.
    const auto below = front();
    auto regist = open("add");
    EXPECT_EQ(regist->registButton()->title(), "Sign up");
    fill(*regist, "jun@tavelin.test", "secret1", "secret1");
    tapTitled("Sign up");
    EXPECT_EQ(front(), below);
    EXPECT_EQ(service::mailAddressOf(*store, jun), "jun@tavelin.test");

    // The account now has a mail address, so a second "add" is refused by the service and the
    // sign-up screen stays in front.
    regist = open("add");  // a second address is refused by the service
    fill(*regist, "jun2@tavelin.test", "secret1", "secret1");
    tapTitled("Sign up");
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "This account already has a mail address.");
    dismissAlerts();
    EXPECT_EQ(front(), regist);
}

TEST_F(MailSignUp, TheOlderFormChecksTheAddressTwiceAndOpensTheProfileStepWithoutAType) {
    auto form = MemberRegistrationTopViewController::create();
    show(form);
    // The older form asks for the address twice, in the order address, repeated address, password.
    // The repeated address in the second case differs by one letter. The nullptr message marks the
    // one accepted case, last in the table, so nothing runs after the profile step opens.
    const struct {
        const char* mail;
        const char* repeated;
        const char* password;
        const char* message;
    } cases[] = {
        {"gina@tavelin.test", "gina@tavelin.test", "", "Required items need to be entered."},
        {"gina@tavelin.test", "gina@tavelin.tes", "secret1",
         "The Email-address you put doesn't match with your registered Email-address."},
        {"gina.tavelin.test", "gina.tavelin.test", "secret1", "Email-address format is not correct"},
        {"gina@tavelin.test", "gina@tavelin.test", "12345", "Password must be between 6 and 15 characters."},
        {"gina@tavelin.test", "gina@tavelin.test", "secret1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        form->scrollView()->setContentOffset(kit::Point{0, 0}, false);
        for (const auto& [field, text] : {std::pair{form->mailField(), c.mail}, std::pair{form->mailCheckField(), c.repeated},
                                          std::pair{form->passwordField(), c.password}}) {
            field->setText("");
            if (*text) typeInto(field, text);
        }
        tapTitled("Next");
        if (c.message) {
            EXPECT_EQ(alertMessage(), c.message);
            dismissAlerts();
            // After a refusal the form stays in front, so the next case refills the same form.
            continue;
        }
        auto second = std::dynamic_pointer_cast<MemberRegistrationSecondViewController>(front());
        ASSERT_TRUE(second);
        // Reached from this form, the profile step gets an empty network type.
        EXPECT_EQ(second->sns_type(), "");
        EXPECT_EQ(second->RegistrationData()["mailaddress"].stringValue(), "gina@tavelin.test");
    }
}

TEST_F(MailSignUp, TheOlderFormsFacebookButtonSignsOutOnlyAfterYes) {
    auto form = MemberRegistrationTopViewController::create();
    show(form);
    auto& facebook = FacebookManager::sharedManager();
    // With no session, the first tap starts a Facebook sign-in. The cancel answer and the
    // dismissed alert end it before a valid session is set.
    tapTitled("Facebook");
    EXPECT_TRUE(facebook.isSigningIn());
    answerSignIn("facebook", {.kind = SNSSignInAnswer::Kind::Cancel});
    dismissAlerts();
    support::setFacebookSessionValid(true);
    // With a valid session each tap asks first. The first answer keeps the session valid and only
    // the second ends it, checked after each answer.
    for (const char* answer : {"いいえ", "はい"}) {
        tapTitled("Facebook");
        EXPECT_EQ(alertMessage(), "ログアウトしますか？");
        ASSERT_TRUE(kit::driver::pressAlertButton(answer));
        EXPECT_EQ(facebook.isSessionValid(), std::string_view(answer) == "いいえ");
    }
}

}  // namespace
}  // namespace accounttest
