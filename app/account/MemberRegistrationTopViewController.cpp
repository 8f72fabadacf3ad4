/*
 * Builds a scrolling form from the mail_form helpers: three fields, a Next button and a Facebook
 * button. Next checks the fields on the device and pushes the profile step, carrying only the
 * address and the password. The Facebook button either starts a sign-in or, when a session already
 * exists, asks before signing out; the alert's reply comes back through
 * alertViewClickedButtonAtIndex. Keyboard callbacks go to mail_form with the fields in fields()
 * order.
 */
#include "account/MemberRegistrationTopViewController.h"

#include <tuple>

#include "account/FormRow.h"
#include "account/MailForm.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "account/AccountScreens.h"
#include "core/Localized.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/LocalizedAlert.h"
#include "social/FacebookManager.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"

namespace {

// Compared with the clicked index of the sign-out confirmation. Only this index signs Facebook
// out; any other button leaves the session as it is.
constexpr int kYesButton = 1;

}  // namespace

void MemberRegistrationTopViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<MemberRegistrationTopViewController>();
    using Self = MemberRegistrationTopViewController;
    Main_ScrollView_ = kit::ScrollView::create(root->bounds());
    root->addSubview(Main_ScrollView_);
    // The content has a fixed size. viewDidLoad copies that size into the scroll view's content
    // size, so the form can scroll once the keyboard covers part of it.
    contentView_ = kit::View::create(kit::Rect(0, 0, 320, 520));
    Main_ScrollView_->addSubview(contentView_);
    // The tie order must match the label order: mail, confirmation, password. fields() lists them
    // in the same order.
    std::tie(r_mail_field_, r_mail_check_field_, r_password_field_) = std::tuple_cat(
        mail_form::makeFields(*contentView_, 20, {"Mail address", "Mail address (confirm)", "Password"}));
    // Each row becomes a button with the same x, width and 40-point height, targeting this
    // controller. Adding a row adds a button.
    const struct {
        double y;
        const char* title;
        void (Self::*action)(kit::Button&);
    } buttons[] = {{150, "Next", &Self::pushRegistrationButton}, {210, "Facebook", &Self::pushFacebookButton}};
    for (const auto& entry : buttons) {
        auto button = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(form_row::kX, entry.y, form_row::kWidth, 40));
        button->setTitle(localized(entry.title));
        button->addTarget(self, entry.action, kit::ControlEventTouchUpInside);
        contentView_->addSubview(button);
    }
    // Made here but handed to the fields only in viewDidLoad, so loadView must run first.
    keyboardBar_ = makeKeyboardCloseBar(self, &Self::closeKeyboard);
}

void MemberRegistrationTopViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Sign up (Free)"));
    mail_form::prepare(fields(), weakSelf<kit::TextFieldDelegate>(), keyboardBar_);
    r_password_field_->setSecureTextEntry(true);
    Main_ScrollView_->setContentSize(contentView_->frame().size);
}

void MemberRegistrationTopViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    hideLoginToolbar();
}

void MemberRegistrationTopViewController::pushRegistrationButton(kit::Button& /*sender*/) {
    const std::string& mail = r_mail_field_->text();
    const std::string& repeated = r_mail_check_field_->text();
    const std::string& password = r_password_field_->text();
    // The two addresses must be equal byte for byte. A non-null result is the message shown, and
    // the form stays as it is.
    if (const char* problem = mail_form::problem(
            {mail, repeated, password}, mail == repeated,
            "The Email-address you put doesn't match with your registered Email-address.", mail, password)) {
        showLocalizedAlert("Error", problem, "Yes");
        return;
    }
    auto second = MemberRegistrationSecondViewController::create();
    // setSns_type is not called, so the profile step gets no account type.
    second->setRegistrationData(kit::Dict{{"mailaddress", mail}, {"password", password}});
    // Outside a navigation controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(second, true);
}

void MemberRegistrationTopViewController::pushFacebookButton(kit::Button& /*sender*/) {
    auto& facebook = FacebookManager::sharedManager();
    // Without a valid session, the button starts authorization and no confirmation is shown.
    if (!facebook.isSessionValid()) {
        facebook.authorize();
        return;
    }
    auto alert = kit::AlertView::create("", "ログアウトしますか？", weakSelf<kit::AlertViewDelegate>(), "いいえ", {"はい"});
    alert->setTag(kLogoutAlertTag);
    alert->show();
}

void MemberRegistrationTopViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    if (alert.tag() == kLogoutAlertTag && buttonIndex == kYesButton) FacebookManager::sharedManager().logout();
}

// The keyboard.

bool MemberRegistrationTopViewController::textFieldShouldChangeCharactersInRange(kit::TextField& field,
                                                                                 kit::TextRange range,
                                                                                 const std::string& replacement) {
    // Only edits to the password field go through acceptsPasswordEdit. The other two fields accept
    // any change.
    return &field != r_password_field_.get() || mail_form::acceptsPasswordEdit(field.text(), range, replacement);
}

bool MemberRegistrationTopViewController::textFieldShouldReturn(kit::TextField& field) {
    mail_form::returnIn(fields(), field, *Main_ScrollView_, false);
    return true;
}

// The confirmation keeps the address in sight.
bool MemberRegistrationTopViewController::textFieldShouldBeginEditing(kit::TextField& field) {
    // For every field other than the confirmation, the field itself is what the scroll view is
    // given to keep in sight.
    mail_form::beginEditing(field, &field == r_mail_check_field_.get() ? *r_mail_field_ : field, *Main_ScrollView_);
    return true;
}

void MemberRegistrationTopViewController::closeKeyboard(kit::Button& /*sender*/) {
    // Resigns all three fields rather than tracking which one has the keyboard.
    for (const auto& field : fields()) field->resignFirstResponder();
}
