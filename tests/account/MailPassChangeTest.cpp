// The mail address and password change against the local service.
#include <gtest/gtest.h>

#include "AccountScreenFixture.h"
#include "Accounts.h"
#include "account/MailPassChengeViewController.h"
#include "account/SettingViewController.h"
#include "core/UVConnection.h"
#include "driver/Touch.h"
#include "driver/Waiting.h"
#include "foundation/Bundle.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"

namespace accounttest {
namespace {


// Each test starts from a fresh fixture. open() logs the demo account in first, so every check on
// the stored password refers to that account's original password.
class MailPassChange : public AccountScreenTest {
protected:
    // The change screen pushed over a screen it returns to.
    std::shared_ptr<MailPassChengeViewController> open(char mode) {
        logIn(kDemo);
        // The plain screen shown first is what a successful change goes back to; the tests compare
        // front() with the change screen to tell whether it was left.
        show(std::make_shared<UVBaseViewController>());
        auto screen = MailPassChengeViewController::create();
        screen->setCheck_changeitem_flag_(mode);
        // Only the mail mode is given the account's current address, which the screen then shows
        // in its mail field.
        if (mode == MailPassChengeViewController::kMailMode) screen->setMail_address("demo@tavelin.test");
        show(screen);
        return screen;
    }
    static void change() {
        ASSERT_TRUE(kit::driver::tap(kit::driver::byText(localized("Change"))));
        // The wait gives the request and its alert time to arrive before the caller reads the
        // alert. An ASSERT above returns only from this helper, not from the test.
        EXPECT_TRUE(kit::driver::wait(1));
    }
    static std::string localized(const char* key) { return kit::Bundle::main().localizedString(key); }
    bool signsIn(const char* mail, const char* password) const {
        return passwordSignsIn(*store, mail, password);
    }
};

TEST_F(MailPassChange, ThePasswordChecksComeInOrderBeforeAnyRequest) {
    struct Case {
        const char* now;
        const char* next;
        const char* again;
        const char* message;
    };
    // The cases isolate the checks. An empty current or repeated password is caught first. A
    // 5-character password against a 4-character repeat gets the mismatch message rather than the
    // length one, so matching comes before length. 5 and 16 characters fall outside 6 to 15.
    // "demo" is not the current password, yet no case gets as far as the service's answer.
    const Case cases[] = {
        {"", "secret1", "secret1", "Required items need to be entered."},
        {"demo", "secret1", "", "Required items need to be entered."},
        {"demo", "12345", "1234", "The password you put doesn't match with your registered password."},
        {"demo", "12345", "12345", "Password must be between 6 and 15 characters."},
        {"demo", "1234567890123456", "1234567890123456", "Password must be between 6 and 15 characters."},
    };
    auto screen = open(MailPassChengeViewController::kPasswordMode);
    EXPECT_TRUE(screen->now_pass_field()->isSecureTextEntry());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.next) + " / " + c.again);
        typeInto(screen->now_pass_field(), c.now);
        typeInto(screen->pass_field(), c.next);
        typeInto(screen->check_pass_field(), c.again);
        change();
        EXPECT_EQ(alertMessage(), localized(c.message));
        dismissAlerts();
        // All three fields are cleared so text from one case cannot fill a field the next case
        // leaves empty, as the first two cases do.
        for (const auto& field : {screen->now_pass_field(), screen->pass_field(), screen->check_pass_field()})
            field->setText("");
    }
    // The original password still signs in, so none of the refused changes reached the store.
    EXPECT_TRUE(signsIn("demo@tavelin.test", "demo1234"));
}

TEST_F(MailPassChange, APasswordIsChangedWhenTheOldOneIsRight) {
    // "wrong" marks the case with a wrong current password. The other two are new passwords of
    // exactly 6 and 15 characters, the accepted bounds.
    for (const char* length : {"wrong", "123456", "123456789012345"}) {
        SCOPED_TRACE(length);
        auto screen = open(MailPassChengeViewController::kPasswordMode);
        const bool wrongOld = std::string(length) == "wrong";
        typeInto(screen->now_pass_field(), wrongOld ? "nope" : "demo1234");
        const std::string next = wrongOld ? "secret1" : length;
        typeInto(screen->pass_field(), next);
        typeInto(screen->check_pass_field(), next);
        change();
        EXPECT_EQ(alertTitle(), localized(wrongOld ? "Error" : "Confirmation"));
        EXPECT_EQ(signsIn("demo@tavelin.test", next.c_str()), !wrongOld);
        // A success leaves the change screen; an error keeps it in front.
        EXPECT_EQ(front() == screen, wrongOld);
        dismissAlerts();
        // After a success the original digest is written back under the current token, so the next
        // iteration's current password is right again.
        if (!wrongOld) service::setPasswordDigest(*store, kDemo, service::passwordDigest("demo1234"), UVConnection::instance().getToken());
    }
}

TEST_F(MailPassChange, TheMailModeSendsTheFieldAfterItsChecks) {
    auto screen = open(MailPassChengeViewController::kMailMode);
    EXPECT_EQ(screen->mail_field()->text(), "demo@tavelin.test");
    EXPECT_TRUE(screen->pass_view()->isHidden());
    EXPECT_EQ(screen->title(), localized("Change of email-address"));
    struct Case {
        const char* typed;
        const char* title;
        const char* message;
    };
    // The third address belongs to another account, so the service refuses it. The last case types
    // the address the account already has, which the service confirms; only that success leaves
    // the screen, as checked after the loop.
    const Case cases[] = {
        {"", "Error", "Required items need to be entered."},
        {"demo@tavelin", "Error", "Email-address format is not correct"},
        {"aki@tavelin.test", "Error", "This mail address is already registered."},
        {"demo@tavelin.test", "Confirmation", "Transaction has completed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->mail_field()->setText(c.typed);
        change();
        EXPECT_EQ(alertTitle(), localized(c.title));
        EXPECT_EQ(alertMessage(), localized(c.message));
        dismissAlerts();
    }
    EXPECT_NE(front(), screen);
    // A mail change leaves the password as it was.
    EXPECT_TRUE(signsIn("demo@tavelin.test", "demo1234"));
}

}  // namespace
}  // namespace accounttest
