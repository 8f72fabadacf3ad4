/*
 * Runs the profile step of signing up: a name field, gender and country chosen on raised picker
 * panels, a sign-up button and two help links. The network in sns_type_ decides how the name is
 * prefilled, Facebook's arriving later through setMyname, and which ids and tokens
 * registrationParams sends to "/entry/regist"; the "tavelin" type extends _RegistrationData
 * instead. An accepted reply with a granted session is stored; Twitter then goes straight to the
 * recommended users and back to the root, the others after their success alert is dismissed.
 * Failures and unreadable replies share uVConnectionDidReceivesError.
 */
#include "account/MemberRegistrationSecondViewController.h"

#include "account/FormRow.h"
#include "account/LoginSession.h"
#include "account/AccountScreens.h"
#include "community/RecommenUserPageViewController.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ProfileFormCheck.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/TitledButton.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// Sent as gender_status by row: Secret, Male and Female from viewDidLoad give "0", "1" and "2".
constexpr const char* kGenderValues[] = {"0", "1", "2"};
constexpr double kLinkWidth = 220;

}  // namespace

void MemberRegistrationSecondViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<MemberRegistrationSecondViewController>();
    using Self = MemberRegistrationSecondViewController;
    // The form keeps a fixed 320 by 330 frame, its rows running from 20 down to the last link,
    // which ends at 301.
    registration_view_ = kit::View::create(kit::Rect(0, 0, 320, 330));
    root->addSubview(registration_view_);
    auto& form = *registration_view_;

    r_username_field_ = kit::TextField::create(kit::Rect(form_row::kX, 20, form_row::kWidth, 31));
    r_username_field_->setPlaceholder(localized("User name"));
    r_username_field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    form.addSubview(r_username_field_);

    // A choice row: the button that raises its panel, the prompt until a row is taken, the choice.
    const auto choiceRow = [&](double y, const char* title, const char* prompt, std::shared_ptr<kit::Button>& button,
                               std::shared_ptr<kit::Label>& promptLabel, std::shared_ptr<kit::Label>& choice,
                               void (Self::*action)(kit::Button&)) {
        button = addTitledButton(form, kit::Rect(form_row::kX, y, 90, 40), localized(title), self, action);
        // Prompt and choice labels share one frame beside the button; the prompt is hidden when a
        // row is accepted, leaving the choice's text in its place.
        promptLabel = kit::Label::create(kit::Rect(form_row::kX + 100, y + 10, form_row::kWidth - 100, 20), localized(prompt));
        choice = kit::Label::create(kit::Rect(form_row::kX + 100, y + 10, form_row::kWidth - 100, 20));
        form.addSubview(promptLabel);
        form.addSubview(choice);
    };
    choiceRow(61, "Gender", "Please choose your gender", r_gender_button_, gender_choise_label_, r_gender_label_,
              &Self::pushGenderButton);
    choiceRow(111, "Country", "Please choose your country", r_country_button_, country_choise_label_, r_country_label_,
              &Self::pushCountryButton);
    registration_button_ = addTitledButton(form, kit::Rect(form_row::kX, 171, form_row::kWidth, 44), localized("Sign up"), self,
                                      &Self::pushRegistrationButton);
    // The page links leave the right-hand column to a raised panel's OK, which lies beside them.
    addTitledButton(form, kit::Rect(form_row::kX, 231, kLinkWidth, 30), localized("Terms of use"), self, &Self::pushPrivacyPolicy);
    addTitledButton(form, kit::Rect(form_row::kX, 271, kLinkWidth, 30), localized("Operating company"), self,
               &Self::pushAboutConpany);

    // The picker panels, parked below the view until raised.
    genderChoice_ = ChoicePicker::create(*root, 0);
    // Each panel's OK action lowers it and copies the row, as in pushGenderOkButton.
    genderChoice_->setOkAction(self, &Self::pushGenderOkButton);
    countryChoice_ = ChoicePicker::create(*root, 0);
    countryChoice_->setOkAction(self, &Self::pushCountryOkButton);

    // Added after the panels, so the activity view covers them as well.
    _LoadView = MainActivityView::create(root->bounds());
    root->addSubview(_LoadView);
    keyboardBar_ = makeKeyboardCloseBar(self, &Self::closeKeyboard);
}

void MemberRegistrationSecondViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    _LoadView->setHidden(true);
    const auto cooperated = [](const char* title) {
        showLocalizedAlert(title, "Please enter your user information.", "Yes");
    };
    // Only the three networks alert and prefill; any other type, such as "tavelin", leaves the
    // name empty. Facebook keeps the overlay up until setMyname or FacebookLoginFailed fades it.
    if (sns_type_ == "facebook") {
        cooperated("You succeeded in cooperating with Facebook.");
        _LoadView->setHidden(false);
        auto& facebook = FacebookManager::sharedManager();
        facebook.setMainView(strongSelf<MemberRegistrationSecondViewController>());
        facebook.getMyProfile();
    } else if (sns_type_ == "twitter") {
        cooperated("You succeeded in cooperating with Twitter.");
        r_username_field_->setText(TwitterManager::sharedManager().getUserName());
    } else if (sns_type_ == "tencent") {
        cooperated("You succeeded in cooperating with Tencent Weibo.");
        r_username_field_->setText(TCWeiboManager::userNameForDisplay());
    }
    // Row order must match kGenderValues, since pushGenderOkButton maps the row index straight
    // into it.
    genderChoice_->setRows({localized("Secret"), localized("Male"), localized("Female")});
    countryChoice_->setRows(getCountryNameList());
    setTitle(localized("Sign up (Free)"));
    r_username_field_->setReturnKeyType(kit::ReturnKeyType::Done);
    r_username_field_->setDelegate(weakSelf<kit::TextFieldDelegate>());
    r_username_field_->setInputAccessoryView(keyboardBar_);
}

void MemberRegistrationSecondViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    hideLoginToolbar();
}

void MemberRegistrationSecondViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    hideLoginToolbar();
}

void MemberRegistrationSecondViewController::viewWillDisappear(bool animated) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

// The pickers.

void MemberRegistrationSecondViewController::raise(ChoicePicker& choice) {
    // Both buttons stay disabled while a panel is up, so only one panel can be raised, and the
    // keyboard is put away first.
    r_gender_button_->setEnabled(false);
    r_country_button_->setEnabled(false);
    r_username_field_->resignFirstResponder();
    choice.raise();
}

void MemberRegistrationSecondViewController::lower(ChoicePicker& choice) {
    r_gender_button_->setEnabled(true);
    r_country_button_->setEnabled(true);
    choice.lower();
}

void MemberRegistrationSecondViewController::pushGenderButton(kit::Button& /*sender*/) {
    raise(*genderChoice_);
}

void MemberRegistrationSecondViewController::pushCountryButton(kit::Button& /*sender*/) {
    raise(*countryChoice_);
}

void MemberRegistrationSecondViewController::pushGenderOkButton(kit::Button& /*sender*/) {
    lower(*genderChoice_);
    // Read after lowering; a row below 0 or beyond either table keeps the earlier choice and the
    // prompt.
    const int row = genderChoice_->selectedRow();
    if (row < 0 || row >= static_cast<int>(std::size(kGenderValues)) || row >= static_cast<int>(genders().size()))
        return;
    gender_choise_label_->setHidden(true);
    r_gender_label_->setText(genders()[row]);
    gender_choice_ = kGenderValues[row];
}

void MemberRegistrationSecondViewController::pushCountryOkButton(kit::Button& /*sender*/) {
    lower(*countryChoice_);
    const int row = countryChoice_->selectedRow();
    // A row with no country code, or past the shown names, returns before any label or value
    // changes.
    const auto code = getCountryCodeAtIndex(row);
    if (!code || row >= static_cast<int>(countrys().size())) return;
    country_choise_label_->setHidden(true);
    r_country_label_->setText(countrys()[row]);
    country_choice_ = *code;
}

// The name field: focusing it lowers a raised panel, keeping the earlier choice.

bool MemberRegistrationSecondViewController::textFieldShouldBeginEditing(kit::TextField& /*field*/) {
    // Gender is tested first; since raise disables both buttons, at most one panel is expected up.
    if (genderChoice_->isUp())
        lower(*genderChoice_);
    else if (countryChoice_->isUp())
        lower(*countryChoice_);
    return true;
}

// Done on the name field only dismisses the keyboard; it never submits the form.
bool MemberRegistrationSecondViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void MemberRegistrationSecondViewController::closeKeyboard(kit::Button& /*sender*/) {
    r_username_field_->resignFirstResponder();
}

// Facebook's profile.

void MemberRegistrationSecondViewController::setMyname(const std::string& name) {
    // Facebook's profile reply: the overlay raised in viewDidLoad fades and the name is prefilled,
    // still editable.
    _LoadView->fadeOut();
    r_username_field_->setText(name);
}

void MemberRegistrationSecondViewController::FacebookLoginFailed() { _LoadView->fadeOut(); }

// Sending.

void MemberRegistrationSecondViewController::pushRegistrationButton(kit::Button& /*sender*/) {
    // The overlay goes up before the checks and comes down on each early return.
    _LoadView->setHidden(false);
    // The checks read the label texts, which stay empty until a panel's OK accepts a row.
    if (const char* problem =
            profileFormProblem(r_username_field_->text(), r_gender_label_->text(), r_country_label_->text())) {
        showLocalizedAlert("Error", problem, "Yes");
        _LoadView->setHidden(true);
        return;
    }
    // A null result, for an unknown sns_type_, sends nothing.
    auto params = registrationParams();
    if (!params) {
        _LoadView->setHidden(true);
        return;
    }
    UVConnection::instance().sendRequest<MemberRegistrationSecondViewController>(
        AppSettings::shared().apiURL("/entry/regist"), *params, strongSelf<MemberRegistrationSecondViewController>(),
        &MemberRegistrationSecondViewController::uVConnectionDidReceivesData, "uVConnectionDidReceivesData",
        &MemberRegistrationSecondViewController::uVConnectionDidFailReceive, "uVConnectionDidReceivesError");
}

std::optional<kit::Dict> MemberRegistrationSecondViewController::registrationParams() {
    const kit::Dict common{{"name", r_username_field_->text()},
                           {"country", country_choice_},
                           {"gender_status", gender_choice_}};
    kit::Dict params;
    // The tavelin type adds the common fields and account_type into _RegistrationData and returns
    // a copy of it, so a second press writes the same keys again.
    if (sns_type_ == "tavelin") {
        for (const auto& [key, value] : common) _RegistrationData.set(key, value);
        _RegistrationData.set("account_type", "tavelin");
        return _RegistrationData;
    }
    if (sns_type_ == "facebook" || sns_type_ == "tencent") {
        const bool facebook = sns_type_ == "facebook";
        // Facebook and Tencent differ only in the stored id key and token they read; Twitter sends
        // a token key and secret in place of access_token.
        params = {{"account_type", sns_type_},
                  {"sns_id", social_tokens::storedText(facebook ? "facebook_account_id" : "tencent_account_id")},
                  {"access_token",
                   social_tokens::read(facebook ? social_tokens::kFacebookToken : social_tokens::kTencentToken)}};
    } else if (sns_type_ == "twitter") {
        params = {{"account_type", "twitter"},
                  {"sns_id", social_tokens::storedText("twitter_account_id")},
                  {"token_key", social_tokens::read(social_tokens::kTwitterTokenKey)},
                  {"token_secret", social_tokens::read(social_tokens::kTwitterTokenSecret)}};
    } else {
        return std::nullopt;
    }
    // The common fields go in last, after the network-specific ones.
    for (const auto& [key, value] : common) params.set(key, value);
    return params;
}

void MemberRegistrationSecondViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    // Accepted means a dictionary whose status is 1; e.g. status 0 with a message alerts that
    // message, while status 1 without a granted session, or no dictionary at all, takes the
    // connection-error path.
    const bool accepted = reply && (*reply)["status"].integerValue() == 1;
    const kit::Dict* result = accepted ? takeGrantedSession(*reply) : nullptr;
    // Hidden before any outcome, so each of the three branches starts with the overlay down.
    _LoadView->setHidden(true);
    if (!reply || (accepted && !result)) {
        uVConnectionDidReceivesError();
    } else if (!accepted) {
        showLocalizedAlert("Error", replyMessageText(*reply), "OK");
    } else {
        storeAndContinue(*result);
    }
}

void MemberRegistrationSecondViewController::storeAndContinue(const kit::Dict& result) {
    // Twitter shows no success alert: it stores the session and leaves at once, asking the manager
    // isFollowed with this screen as its main view.
    if (sns_type_ == "twitter") {
        auto& twitter = TwitterManager::sharedManager();
        twitter.setMainView(strongSelf<MemberRegistrationSecondViewController>());
        twitter.isFollowed();
        storeLoginSession(result);
        showRecommendedUsers();
        popBack();
        return;
    }
    if (sns_type_ == "facebook") {
        auto& facebook = FacebookManager::sharedManager();
        // For Facebook the manager's main view is cleared before the friends list is requested.
        facebook.setMainView(nullptr);
        facebook.getFriendsList();
    }
    auto alert = kit::AlertView::create(localized("Sign up successful!"), "", weakSelf<kit::AlertViewDelegate>(),
                                        localized("OK"));
    // The tag lets alertViewClickedButtonAtIndex tell this alert from others; any button of it
    // continues.
    alert->setTag(kSignUpAlertTag);
    alert->show();
    // The session is stored while the alert is showing, before the user dismisses it.
    storeLoginSession(result);
}

void MemberRegistrationSecondViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int /*buttonIndex*/) {
    if (alert.tag() != kSignUpAlertTag) return;
    showRecommendedUsers();
    popBack();
}

void MemberRegistrationSecondViewController::showRecommendedUsers() {
    auto recommend = RecommenUserPageViewController::create();
    recommend->setPageTitle(localized("Let's follow"));
    recommend->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    recommend->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    recommend->setIsFrom("top");
    // Presented full screen inside its own navigation controller, marked as coming from "top".
    presentViewController(kit::NavigationController::create(recommend), true);
}

void MemberRegistrationSecondViewController::popBack() {
    // Pops to the root, leaving both sign-up steps behind; without a navigation controller nothing
    // happens.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// Every failure notification goes to the shared error path; there is no request to match it
// against.
void MemberRegistrationSecondViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError();
}

// Alerts the connection failure and fades the overlay; no network session is changed.
void MemberRegistrationSecondViewController::uVConnectionDidReceivesError() {
    showConnectionFailedAlert("");
    _LoadView->fadeOut();
}

// Page links.

void MemberRegistrationSecondViewController::pushPrivacyPolicy(kit::Button& /*sender*/) {
    pushHelpPage(*this, kTermsOfUsePage);
}

void MemberRegistrationSecondViewController::pushAboutConpany(kit::Button& /*sender*/) {
    pushHelpPage(*this, kOperatingCompanyPage);
}
