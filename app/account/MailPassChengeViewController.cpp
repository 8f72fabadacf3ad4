/*
 * Runs a screen that changes either the account's mail address or its password.
 * check_changeitem_flag_value_ must be set before viewDidLoad. loadView builds both forms, and
 * viewDidLoad hides the one not in use and sets up the other. pushDidButton checks the entries and
 * sends "/user/modify" through ActionRequest. Both replies go to changeReply, and a failed
 * connection goes to uVConnectionDidReceivesError. A success shows a confirmation and pops the
 * screen.
 */
#include "account/MailPassChengeViewController.h"

#include "core/ActionRequest.h"
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ScrollView.h"
#include "ui/TextUnits.h"

namespace {

// Password length bounds, both checked in pushDidButton. A new password of 5 or of 16 characters
// is refused.
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 15;
constexpr double kFieldX = 20;
constexpr double kFieldWidth = 280;

// Each field is placed at kFieldX with width 280 and added to the given form.
std::shared_ptr<kit::TextField> addField(kit::View& form, double y, const std::string& placeholder) {
    auto field = kit::TextField::create(kit::Rect(kFieldX, y, kFieldWidth, 31));
    field->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    field->setPlaceholder(localized(placeholder));
    form.addSubview(field);
    return field;
}

}  // namespace

void MailPassChengeViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();

    // The forms and the busy cover follow the height the navigation gives the screen.
    Mail_Change_ScrollView_ = kit::ScrollView::create(root->bounds());
    // The flexible size lets this form follow the height the navigation gives the screen.
    Mail_Change_ScrollView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(Mail_Change_ScrollView_);
    mail_change_view_ = kit::View::create(kit::Rect(0, 0, 320, 180));
    Mail_Change_ScrollView_->addSubview(mail_change_view_);
    now_mail_adress_label_ = kit::Label::create(kit::Rect(kFieldX, 20, kFieldWidth, 21), localized("New email-address"));
    mail_change_view_->addSubview(now_mail_adress_label_);
    mail_field_ = addField(*mail_change_view_, 46, "Mail address");
    check_mail_field_ = addField(*mail_change_view_, 87, "Mail address (again)");
    // The repeated mail field stays hidden, and pushDidButton reads only mail_field_.
    check_mail_field_->setHidden(true);

    // Added after the mail form with a white background, so it covers that form until mail mode
    // hides it.
    pass_view_ = kit::View::create(root->bounds());
    pass_view_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    pass_view_->setBackgroundColor(kit::Color::white());
    root->addSubview(pass_view_);
    Pass_Change_ScrollView_ = kit::ScrollView::create(pass_view_->bounds());
    Pass_Change_ScrollView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    pass_view_->addSubview(Pass_Change_ScrollView_);
    auto passForm = kit::View::create(kit::Rect(0, 0, 320, 200));
    Pass_Change_ScrollView_->addSubview(passForm);
    now_pass_field_ = addField(*passForm, 20, "Current password");
    pass_field_ = addField(*passForm, 70, "New password");
    check_pass_field_ = addField(*passForm, 111, "New password (again)");

    // Added last, so when shown it covers whichever form is visible.
    ActivityView_ = MainActivityView::create(root->bounds());
    ActivityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(ActivityView_);
}

void MailPassChengeViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    ActivityView_->setHidden(true);
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Change"), kit::BarButtonItemStyle::Plain, strongSelf<MailPassChengeViewController>(),
        &MailPassChengeViewController::pushDidButton));
    const auto delegate = weakSelf<kit::TextFieldDelegate>();
    // A flag matching neither mode sets no title and leaves the password view over the mail form.
    if (check_changeitem_flag_value_ == kPasswordMode) {
        setTitle(localized("Change of password"));
        Mail_Change_ScrollView_->setHidden(true);
        for (const auto& field : {now_pass_field_, pass_field_, check_pass_field_}) {
            field->setDelegate(delegate);
            field->setSecureTextEntry(true);
            field->setKeyboardType(kit::KeyboardType::ASCIICapable);
            field->setReturnKeyType(field == check_pass_field_ ? kit::ReturnKeyType::Done : kit::ReturnKeyType::Next);
        }
        // Content size is pass_view_'s frame, taken from the root's bounds in loadView.
        Pass_Change_ScrollView_->setContentSize(pass_view_->frame().size);
        Pass_Change_ScrollView_->flashScrollIndicators();
    } else if (check_changeitem_flag_value_ == kMailMode) {
        setTitle(localized("Change of email-address"));
        pass_view_->setHidden(true);
        mail_field_->setReturnKeyType(kit::ReturnKeyType::Done);
        mail_field_->setKeyboardType(kit::KeyboardType::ASCIICapable);
        mail_field_->setDelegate(delegate);
        // The mail field opens filled with mail_address_.
        mail_field_->setText(mail_address_);
    }
}

void MailPassChengeViewController::viewWillAppear(bool animated) {
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    UVBaseViewController::viewWillAppear(animated);
}

void MailPassChengeViewController::viewWillDisappear(bool animated) {
    // Every notification observation this screen holds is dropped when it leaves.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

// In mail mode, Done closes the keyboard. The password fields step forward, and any other field
// resigns the repeated password field.
bool MailPassChengeViewController::textFieldShouldReturn(kit::TextField& field) {
    if (&field == mail_field_.get())
        field.resignFirstResponder();
    else if (&field == now_pass_field_.get())
        pass_field_->becomeFirstResponder();
    else if (&field == pass_field_.get())
        check_pass_field_->becomeFirstResponder();
    else
        check_pass_field_->resignFirstResponder();
    return true;
}

void MailPassChengeViewController::validationAlert(const char* message) {
    showLocalizedAlert("Error", message, "Yes");
}

void MailPassChengeViewController::pushDidButton() {
    const auto self = strongSelf<MailPassChengeViewController>();
    if (check_changeitem_flag_value_ == kMailMode) {
        const std::string& address = mail_field_->text();
        if (address.empty()) return validationAlert("Required items need to be entered.");
        // The mail way checks emptiness and format only, with no length rule.
        if (!NSStringIsValidEmail(address)) return validationAlert("Email-address format is not correct");
        ActivityView_->setHidden(false);
        mail_field_->resignFirstResponder();
        // Each request names its success and error notifications. Both error paths go to
        // uVConnectionDidFailReceive.
        ActionRequest::send(
            "/user/modify", kit::Dict{{"mailaddress", address}}, "ChangeMailAdressDidReceivesData",
            ActionRequest::toScreen(self, &MailPassChengeViewController::ChangeMailAdressDidReceivesData),
            "ChangeMailAdressDidReceivesError",
            ActionRequest::toScreen(self, &MailPassChengeViewController::uVConnectionDidFailReceive));
        return;
    }
    if (check_changeitem_flag_value_ != kPasswordMode) return;
    const std::string& now = now_pass_field_->text();
    const std::string& next = pass_field_->text();
    if (now.empty() || next.empty() || check_pass_field_->text().empty())
        return validationAlert("Required items need to be entered.");
    // Only the new password and its repeat are compared. The current password goes to the server
    // unchecked.
    if (next != check_pass_field_->text())
        return validationAlert("The password you put doesn't match with your registered password.");
    // The length is taken by kit::utf16Length, and the password must be between 6 and 15
    // characters.
    const std::size_t length = kit::utf16Length(next);
    if (length < kShortestPassword || length > kLongestPassword)
        return validationAlert("Password must be between 6 and 15 characters.");
    ActivityView_->setHidden(false);
    check_pass_field_->resignFirstResponder();
    ActionRequest::send("/user/modify", kit::Dict{{"old_password", now}, {"new_password", next}},
                        "ChangePasswordDidReceivesData",
                        ActionRequest::toScreen(self, &MailPassChengeViewController::ChangePasswordDidReceivesData),
                        "ChangePasswordDidReceivesError",
                        ActionRequest::toScreen(self, &MailPassChengeViewController::uVConnectionDidFailReceive));
}

void MailPassChengeViewController::ChangeMailAdressDidReceivesData(const kit::Notification& n) { changeReply(n); }

void MailPassChengeViewController::ChangePasswordDidReceivesData(const kit::Notification& n) { changeReply(n); }

// Mail and password changes share this handler. successfulReply gets one handler for an unreadable
// reply and one for a reply carrying a message. When it returns no reply, this method does nothing
// more.
void MailPassChengeViewController::changeReply(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [this](const std::string& message) {
            showLocalizedAlert("Error", message, "OK");
            ActivityView_->fadeOut();
        });
    if (!reply) return;
    showLocalizedAlert("Confirmation", "Transaction has completed.", "Yes");
    ActivityView_->fadeOut();
    // After a success, the screen pops back to the one below it.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void MailPassChengeViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError();
}

void MailPassChengeViewController::uVConnectionDidReceivesError() {
    // Shows the connection-failure alert with an empty argument, then fades the busy cover out.
    showConnectionFailedAlert("");
    ActivityView_->fadeOut();
}
