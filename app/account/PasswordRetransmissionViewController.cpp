/*
 * Builds two layers: the request form, and a white cover holding the "mail sent" text, placed on
 * top of it. A flag read in viewDidLoad decides whether the cover is shown. Send checks the
 * address, posts it to "/login/send_password" and names NewPassDidReceivesData and
 * uVConnectionDidFailReceive as the handlers. A successful reply shows a confirmation tagged
 * kConfirmationAlertTag, and any button on it pops the screen. "Back to login" instead pops to the
 * nearest LoginViewController. The observers are removed in viewWillDisappear.
 */
#include "account/PasswordRetransmissionViewController.h"

#include "account/AccountScreens.h"
#include "account/LoginViewController.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

void PasswordRetransmissionViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<PasswordRetransmissionViewController>();
    retransmission_view_ = kit::View::create(root->bounds());
    root->addSubview(retransmission_view_);
    auto explanation = kit::Label::create(kit::Rect(20, 20, 280, 40),
                                          localized("Enter the mail address of your account."));
    explanation->setNumberOfLines(2);
    retransmission_view_->addSubview(explanation);
    mail_field_ = kit::TextField::create(kit::Rect(20, 70, 280, 31));
    mail_field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    mail_field_->setPlaceholder(localized("Mail address"));
    retransmission_view_->addSubview(mail_field_);
    auto send = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(20, 115, 280, 40));
    send->setTitle(localized("Send"));
    send->addTarget(self, &PasswordRetransmissionViewController::pushRetransmissionButton,
                    kit::ControlEventTouchUpInside);
    retransmission_view_->addSubview(send);
    auto back = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(20, 165, 280, 40));
    back->setTitle(localized("Back to login"));
    back->addTarget(self, &PasswordRetransmissionViewController::pushToLoginButton, kit::ControlEventTouchUpInside);
    retransmission_view_->addSubview(back);

    // Added after the form, with the same bounds and an opaque white background, so when it is
    // visible it hides the form completely.
    check_view_ = kit::View::create(root->bounds());
    check_view_->setBackgroundColor(kit::Color::white(1, 1));
    check_view_->addSubview(kit::Label::create(
        kit::Rect(20, 20, 280, 40), localized("We sent you a mail to your e-mail address for renewing your password.")));
    root->addSubview(check_view_);
}

void PasswordRetransmissionViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Reissuing password"));
    // The flag is read only here, so it must be set before the view loads. Changing it later does
    // not show or hide the cover.
    check_view_->setHidden(!check_retransmissionmail_send_flag_);
    // Only in form mode does the field get the Done key, the ASCII keyboard and this controller as
    // delegate.
    if (!check_retransmissionmail_send_flag_) {
        mail_field_->setReturnKeyType(kit::ReturnKeyType::Done);
        mail_field_->setKeyboardType(kit::KeyboardType::ASCIICapable);
        mail_field_->setDelegate(weakSelf<kit::TextFieldDelegate>());
    }
}

void PasswordRetransmissionViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    hideLoginToolbar();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void PasswordRetransmissionViewController::viewWillDisappear(bool animated) {
    // Runs before the base class's own handling. Once the observers are removed, a late reply
    // reaches neither handler.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void PasswordRetransmissionViewController::pushRetransmissionButton(kit::Button& /*sender*/) {
    const std::string& address = mail_field_->text();
    // The empty check comes first. For example, "" gives "Required items need to be entered." and
    // "abc" gives the format message.
    const char* problem = address.empty()                  ? "Required items need to be entered."
                          : !NSStringIsValidEmail(address) ? "Email-address format is not correct"
                                                           : nullptr;
    if (problem) {
        auto alert = kit::AlertView::create(localized("Error"), localized(problem),
                                            weakSelf<kit::AlertViewDelegate>(), localized("Yes"));
        // Tag 0 is not kConfirmationAlertTag, so dismissing this error alert leaves the screen in
        // place.
        alert->setTag(0);
        alert->show();
        return;
    }
    // Closes the keyboard before the request goes out.
    mail_field_->resignFirstResponder();
    UVConnection::instance().sendRequest<PasswordRetransmissionViewController>(
        AppSettings::shared().apiURL("/login/send_password"), kit::Dict{{"mailaddress", address}},
        strongSelf<PasswordRetransmissionViewController>(), &PasswordRetransmissionViewController::NewPassDidReceivesData,
        "NewPassDidReceivesData", &PasswordRetransmissionViewController::uVConnectionDidFailReceive,
        "NewPassDidReceivesError");
}

void PasswordRetransmissionViewController::NewPassDidReceivesData(const kit::Notification& n) {
    // A null result means the reply was not a success. The failure has then been reported through
    // one of the two callbacks: the connection-failed alert, or an Error alert with the service's
    // message.
    const kit::Dict* reply = successfulReply(
        UVConnection::instance().connectionAnalyzeWithNotification(n), [this] { uVConnectionDidReceivesError(); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    if (!reply) return;
    auto alert = kit::AlertView::create(
        localized("We sent you a mail to your e-mail address for renewing your password."),
        localized("Please follow the instructions in the email to recover your password."),
        weakSelf<kit::AlertViewDelegate>(), localized("Yes"));
    // This tag is the one alertViewClickedButtonAtIndex checks before popping.
    alert->setTag(kConfirmationAlertTag);
    alert->show();
}

void PasswordRetransmissionViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // The failure notification's content is ignored. The user sees the same connection-failed
    // alert as in the other error path.
    uVConnectionDidReceivesError();
}

void PasswordRetransmissionViewController::uVConnectionDidReceivesError() {
    showConnectionFailedAlert("");
}

void PasswordRetransmissionViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int /*buttonIndex*/) {
    // Any button of the confirmation pops, because buttonIndex is never read. Alerts with other
    // tags do nothing.
    if (alert.tag() != kConfirmationAlertTag) return;
    // Pops exactly one screen.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void PasswordRetransmissionViewController::pushToLoginButton(kit::Button& /*sender*/) {
    const auto navigation = navigationController();
    if (!navigation) return;
    // Takes the first LoginViewController in viewControllers() order. If there is none, the button
    // does nothing.
    for (const auto& controller : navigation->viewControllers())
        if (dynamic_cast<const LoginViewController*>(controller.get())) {
            navigation->popToViewController(controller, true);
            return;
        }
}

bool PasswordRetransmissionViewController::textFieldShouldReturn(kit::TextField& field) {
    // Return only closes the keyboard. Sending still needs the button.
    field.resignFirstResponder();
    return true;
}
