/*
 * Builds and runs the mail sign-up screen. loadView lays out a scroll view holding a description,
 * three fields and three buttons, and viewDidLoad fills in their texts according to `_type`. The
 * registration button checks the fields locally, then asks "/account/check". A successful check
 * either pushes the profile step (type "new") or sends "/account/create" through ActionRequest and
 * pops back once that reply succeeds. Each reply passes through acceptedReply, which shows the
 * right alert when the reply is refused or unreadable.
 */
#include "account/TavelinAccountRegistViewController.h"

#include "account/FormRow.h"
#include "account/MailForm.h"
#include <tuple>

#include "account/AccountScreens.h"
#include "core/ActionRequest.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/LocalizedAlert.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"

void TavelinAccountRegistViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<TavelinAccountRegistViewController>();
    using Self = TavelinAccountRegistViewController;
    // The scroll view fills the root; the 320x560 content view inside it becomes the content size
    // in viewDidLoad.
    Main_ScrollView_ = kit::ScrollView::create(root->bounds());
    root->addSubview(Main_ScrollView_);
    contentView_ = kit::View::create(kit::Rect(0, 0, 320, 560));
    Main_ScrollView_->addSubview(contentView_);
    description_label_ = kit::Label::create(kit::Rect(form_row::kX, 10, form_row::kWidth, 50));
    description_label_->setNumberOfLines(0);
    contentView_->addSubview(description_label_);
    // The three fields are placed from y 70 and unpacked in order: mail, password, confirmation.
    std::tie(r_mail_field_, r_password_field_, r_pass_check_field_) =
        std::tuple_cat(mail_form::makeFields(*contentView_, 70, {"Mail address", "Password", "Password (confirm)"}));
    // The registration title is left empty here because viewDidLoad sets it to "Next" or "Sign up"
    // by type.
    const struct {
        double y;
        const char* title;
        void (Self::*action)(kit::Button&);
    } buttons[] = {{200, "", &Self::pushRegistrationButton},
                   {260, "Terms of use", &Self::pushPrivacyPolicyButton},
                   {300, "Operating company", &Self::pushAboutConpanyButton}};
    for (const auto& entry : buttons) {
        auto button = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(form_row::kX, entry.y, form_row::kWidth, 40));
        button->setTitle(localized(entry.title));
        button->addTarget(self, entry.action, kit::ControlEventTouchUpInside);
        contentView_->addSubview(button);
        // The registration button is found by its action rather than its position and kept so
        // viewDidLoad can retitle it.
        if (entry.action == &Self::pushRegistrationButton) RegistButton_ = button;
    }
    keyboardBar_ = makeKeyboardCloseBar(self, &Self::closeKeyboard);
}

void TavelinAccountRegistViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Sign up (Free)"));
    // Any type other than exactly "new", including an empty one, gets the linking texts and flow.
    const bool isNew = _type == "new";
    RegistButton_->setTitle(localized(isNew ? "Next" : "Sign up"));
    description_label_->setText(localized(isNew ? "Please enter account information.(This information is required to login.)"
                                                : "After registration, you can also login account using Tavelin account."));
    // The fields get a weak reference to this screen as their delegate, plus the close bar built
    // in loadView.
    mail_form::prepare(fields(), weakSelf<kit::TextFieldDelegate>(), keyboardBar_);
    r_password_field_->setSecureTextEntry(true);
    r_pass_check_field_->setSecureTextEntry(true);
    // Matching the content view's height of 560 lets the scroll reach the last button at y 300.
    Main_ScrollView_->setContentSize(contentView_->frame().size);
    Main_ScrollView_->flashScrollIndicators();
}

void TavelinAccountRegistViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    hideLoginToolbar();
}

void TavelinAccountRegistViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

// Sending.

void TavelinAccountRegistViewController::pushRegistrationButton(kit::Button& /*sender*/) {
    const std::string& mail = r_mail_field_->text();
    const std::string& password = r_password_field_->text();
    const std::string& repeated = r_pass_check_field_->text();
    // The three texts, whether the passwords match and the mismatch message go in; a non-null
    // result is the alert text, and nothing is sent.
    if (const char* problem =
            mail_form::problem({mail, password, repeated}, password == repeated,
                              "The password you put doesn't match with your registered password.", mail, password)) {
        showLocalizedAlert("Error", problem, "Yes");
        return;
    }
    using Self = TavelinAccountRegistViewController;
    // The address must be free before anything else happens; a success lands in
    // TVAccountCheckDidReceivesData, a network failure in uVConnectionDidFailReceive.
    UVConnection::instance().sendRequest<Self>(
        AppSettings::shared().apiURL("/account/check"), kit::Dict{{"account_type", "tavelin"}, {"mailaddress", mail}},
        strongSelf<Self>(), &Self::TVAccountCheckDidReceivesData, "TVAccountCheckDidReceivesData",
        &Self::uVConnectionDidFailReceive, "TVAccountCheckDidReceivesError");
}

// The analysed reply is written into the caller's `analyzed`, which each caller keeps for as long
// as it reads the returned dictionary.
const kit::Dict* TavelinAccountRegistViewController::acceptedReply(const kit::Notification& n, kit::Value& analyzed) {
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // An unreadable reply shows the connection-failed alert; a refusal shows the service's message
    // with "OK".
    return successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
}

void TavelinAccountRegistViewController::TVAccountCheckDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    if (!acceptedReply(n, analyzed)) return;
    using Self = TavelinAccountRegistViewController;
    // For a new member nothing is created here: the address and password travel to the profile
    // step, tagged "tavelin".
    if (_type == "new") {
        auto second = MemberRegistrationSecondViewController::create();
        second->setRegistrationData(
            kit::Dict{{"mailaddress", r_mail_field_->text()}, {"password", r_password_field_->text()}});
        second->setSns_type("tavelin");
        // Without a navigation controller the profile step is built and dropped.
        if (auto navigation = navigationController()) navigation->pushViewController(second, true);
        return;
    }
    // The link is answered also while another screen covers this one.
    const auto self = strongSelf<Self>();
    // Links a mail account for the signed-in user with the typed address and password.
    ActionRequest::send("/account/create",
                        kit::Dict{{"account_type", "tavelin"},
                                  {"mailaddress", r_mail_field_->text()},
                                  {"password", r_password_field_->text()}},
                        "uVConnectionDidReceivesData", ActionRequest::toScreen(self, &Self::uVConnectionDidReceivesData),
                        "uVConnectionDidReceivesError", ActionRequest::toScreen(self, &Self::uVConnectionDidFailReceive));
}

void TavelinAccountRegistViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    if (!acceptedReply(n, analyzed)) return;
    // A successful create returns one screen back.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void TavelinAccountRegistViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    // A network failure shows the same alert as an unreadable reply.
    uVConnectionDidReceivesError();
}

void TavelinAccountRegistViewController::uVConnectionDidReceivesError() {
    showConnectionFailedAlert("");
}

// The keyboard.

bool TavelinAccountRegistViewController::textFieldShouldChangeCharactersInRange(kit::TextField& field,
                                                                                kit::TextRange range,
                                                                                const std::string& replacement) {
    // Only the two password fields are restricted; the mail field accepts every edit.
    if (&field != r_password_field_.get() && &field != r_pass_check_field_.get()) return true;
    return mail_form::acceptsPasswordEdit(field.text(), range, replacement);
}

bool TavelinAccountRegistViewController::textFieldShouldReturn(kit::TextField& field) {
    mail_form::returnIn(fields(), field, *Main_ScrollView_, true);
    return true;
}

// The confirmation keeps the password field in sight.
bool TavelinAccountRegistViewController::textFieldShouldBeginEditing(kit::TextField& field) {
    // Any field other than the confirmation is passed as its own anchor.
    mail_form::beginEditing(field, &field == r_pass_check_field_.get() ? *r_password_field_ : field, *Main_ScrollView_);
    return true;
}

void TavelinAccountRegistViewController::closeKeyboard(kit::Button& /*sender*/) {
    // All three fields give up the keyboard, then the content scrolls back to the top.
    for (const auto& field : fields()) field->resignFirstResponder();
    Main_ScrollView_->setContentOffset(kit::Point{0, 0}, true);
}

// Page links.

void TavelinAccountRegistViewController::pushPrivacyPolicyButton(kit::Button& /*sender*/) {
    // Despite its name, this button opens the terms of use.
    pushHelpPage(*this, kTermsOfUsePage);
}

void TavelinAccountRegistViewController::pushAboutConpanyButton(kit::Button& /*sender*/) {
    pushHelpPage(*this, kOperatingCompanyPage);
}
