/*
 * Builds and drives the login screen. loadView lays out two fields and five buttons in a scroll
 * view, and viewDidLoad configures them. Every way ends in sendLogin, which hands the parameters
 * and the current _LoginType to LoginCompletion::send. The mail way checks only that both fields
 * are filled. Twitter goes through the OAuth PIN page and then the manager's user lookup. Facebook
 * and Tencent Weibo go through startSocialWay, which records a pending sign-in in signIn_ that
 * sendSocialLogin and the failure callbacks end.
 */
#include "account/LoginViewController.h"

#include "account/FormRow.h"
#include "account/LoginCompletion.h"
#include "account/PasswordRetransmissionViewController.h"
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/ActivityView.h"
#include "core/ui/KeyboardCloseBar.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"

namespace {

// The content view's size, which viewDidLoad makes the scroll view's content size. The lowest
// button spans 310 to 350, so 400 leaves a margin below it.
constexpr double kWidth = 320;
constexpr double kContentHeight = 400;

}  // namespace

void LoginViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    // The screen's own shared pointer, given as the target of every button and of the keyboard
    // bar's close action.
    const auto self = strongSelf<LoginViewController>();
    _MainScrollView = kit::ScrollView::create(root->bounds());
    root->addSubview(_MainScrollView);
    _ContentView = kit::View::create(kit::Rect(0, 0, kWidth, kContentHeight));
    _MainScrollView->addSubview(_ContentView);

    // The fields sit at y 20 and 61, each 31 high, leaving 10 points between them and the first
    // button at 102.
    login_mail_field_ = kit::TextField::create(kit::Rect(form_row::kX, 20, form_row::kWidth, 31));
    login_mail_field_->setPlaceholder(localized("Mail address"));
    login_password_field_ = kit::TextField::create(kit::Rect(form_row::kX, 61, form_row::kWidth, 31));
    login_password_field_->setPlaceholder(localized("Password"));
    for (const auto& field : {login_mail_field_, login_password_field_}) {
        field->setBorderStyle(kit::TextBorderStyle::RoundedRect);
        _ContentView->addSubview(field);
    }
    using Action = void (LoginViewController::*)(kit::Button&);
    // One row per button, each 40 high at form_row::kX. A new button needs one entry here and a
    // member taking kit::Button&.
    const struct {
        double y;
        const char* title;
        Action action;
    } buttons[] = {
        {102, "Login", &LoginViewController::pushLoginButton},
        {150, "Forgot your password?", &LoginViewController::pushPasswordForgetButton},
        {210, "Login with Twitter", &LoginViewController::pushTwitterButton},
        {260, "Login with Facebook", &LoginViewController::pushFacebookButton},
        {310, "Login with Tencent Weibo", &LoginViewController::pushTencentButton},
    };
    for (const auto& entry : buttons) {
        auto button = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(form_row::kX, entry.y, form_row::kWidth, 40));
        button->setTitle(localized(entry.title));
        button->addTarget(self, entry.action, kit::ControlEventTouchUpInside);
        _ContentView->addSubview(button);
    }
    // Added after the scroll view, so when shown the busy overlay lies over the whole form and its
    // buttons.
    _LoadView = MainActivityView::create(root->bounds());
    root->addSubview(_LoadView);
    // Made here because viewDidLoad attaches it to both fields as their input accessory view.
    keyboardBar_ = makeKeyboardCloseBar(self, &LoginViewController::closeKeyboard);
}

void LoginViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Login"));
    // The overlay stays hidden until a login button is pressed.
    _LoadView->setHidden(true);
    // Empty is the mail way. The social buttons overwrite it, and nothing else here sets it back.
    _LoginType = "";
    login_mail_field_->setReturnKeyType(kit::ReturnKeyType::Next);
    login_password_field_->setReturnKeyType(kit::ReturnKeyType::Done);
    login_password_field_->setSecureTextEntry(true);
    for (const auto& field : {login_mail_field_, login_password_field_}) {
        field->setKeyboardType(kit::KeyboardType::ASCIICapable);
        // The fields get the screen only as a weak pointer, so they do not own it.
        field->setDelegate(weakSelf<kit::TextFieldDelegate>());
        field->setInputAccessoryView(keyboardBar_);
    }
    // Content size is the 320 by 400 content view, so the form scrolls whenever the visible bounds
    // are shorter than 400.
    _MainScrollView->setContentSize(_ContentView->frame().size);
    _MainScrollView->flashScrollIndicators();
}

// The form comes back at rest: a screen pushed over it took the keyboard away.
void LoginViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    restForm(false);
    // A sign-in that another screen took over while this one was away answers there: the wait ends.
    if (signIn_.takenFrom(*this)) hideLoadView();
    auto app = AppDelegate::shared();
    // Without an app delegate, neither the login menu nor the center button is touched.
    if (!app) return;
    app->setMainView(nullptr);
    // Opened from the top, the login menu is hidden. Otherwise the center button is hidden, and
    // viewWillDisappear shows it again in the same case.
    if (_isFromTop) {
        app->dispLoginMenu(false);
    } else {
        setCenterButtonHidden(true);
    }
}

void LoginViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    // The tab bar is hidden again each time the screen appears, not only on first load.
    if (auto tabs = tabBarController(); tabs && tabs->tabBar()) tabs->tabBar()->setHidden(true);
}

void LoginViewController::viewWillDisappear(bool animated) {
    // Undoes the hiding viewWillAppear did for a screen not opened from the top.
    if (!_isFromTop) setCenterButtonHidden(false);
    UVBaseViewController::viewWillDisappear(animated);
}

// The mail way.

void LoginViewController::pushLoginButton(kit::Button& /*sender*/) { sendMailLogin(true); }

// The return key in the password field sends the same request as the Login button, but without
// showing the overlay.
void LoginViewController::pushDidButton() { sendMailLogin(false); }

void LoginViewController::sendMailLogin(bool showBusy) {
    // Only emptiness is checked here. Format and length are left to the reply.
    if (login_mail_field_->text().empty() || login_password_field_->text().empty()) {
        showLocalizedAlert("Error", "Required items need to be entered.", "Yes");
        return;
    }
    if (showBusy) _LoadView->setHidden(false);
    // The field texts go as typed, under the account_type value as it stands.
    sendLogin(kit::Dict{{"account_type", "tavelin"},
                        {"mailaddress", login_mail_field_->text()},
                        {"password", login_password_field_->text()}});
}

void LoginViewController::sendLogin(kit::Dict params) {
    // _LoginType is read at send time, so the way chosen last decides the type. LoginCompletion's
    // constructor takes the screen as a weak pointer.
    LoginCompletion::send(strongSelf<LoginViewController>(), std::move(params), _LoginType);
}

void LoginViewController::pushPasswordForgetButton(kit::Button& /*sender*/) {
    auto reissue = PasswordRetransmissionViewController::create();
    reissue->setCheck_retransmissionmail_send_flag(false);
    // With no navigation controller, the reissue screen is created but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(reissue, true);
}

// Twitter.

void LoginViewController::pushTwitterButton(kit::Button& /*sender*/) {
    _LoginType = "twitter";
    auto& twitter = TwitterManager::sharedManager();
    // An existing Twitter authorization is logged out, so every press goes through the PIN page
    // again.
    if (twitter.isAuthorized()) twitter.logout();
    _LoadView->setHidden(false);
    // Sets this screen as the manager's main view before the PIN page opens.
    twitter.setMainView(strongSelf<LoginViewController>());
    showTwitterOAuthView();
}

void LoginViewController::showTwitterOAuthView() {
    auto page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), weakSelf<SA_OAuthTwitterControllerDelegate>(), 1);
    // Only a created page is presented.
    if (page) presentViewController(page, true);
}

void LoginViewController::OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& /*controller*/,
                                                                          const std::string& username) {
    auto& twitter = TwitterManager::sharedManager();
    // After the PIN page, the manager is pointed at this screen again and asked for the user's
    // information. The username from the page is stored at once.
    twitter.setMainView(strongSelf<LoginViewController>());
    twitter.dogetUserInformation();
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(username, "twitter_account_name");
    defaults.synchronize();
}

void LoginViewController::OAuthTwitterControllerFailed(SA_OAuthTwitterController& /*controller*/) {
    showLocalizedAlert("Error", "Twitter authentication failed.", "Yes");
    hideLoadView();
}

void LoginViewController::OAuthTwitterControllerCanceled(SA_OAuthTwitterController& /*controller*/) { hideLoadView(); }

void LoginViewController::TwitterLoginSucess() {
    auto& defaults = kit::UserDefaults::standard();
    // The stored account name is replaced with the manager's user name before the Twitter request
    // goes out.
    defaults.setString(TwitterManager::sharedManager().getUserName(), "twitter_account_name");
    defaults.synchronize();
    // Twitter sends a key and a secret where the other networks send one access_token. sns_id
    // comes from the stored "twitter_account_id".
    sendLogin(kit::Dict{{"account_type", "twitter"},
                        {"sns_id", social_tokens::storedText("twitter_account_id")},
                        {"token_key", social_tokens::read(social_tokens::kTwitterTokenKey)},
                        {"token_secret", social_tokens::read(social_tokens::kTwitterTokenSecret)}});
}

// Shows the welcome alert through LoginCompletion without sending a request.
void LoginViewController::showAlertView() { LoginCompletion::welcome(strongSelf<LoginViewController>()); }

// Facebook and Tencent Weibo: an earlier sign-in sends at once, else the manager signs in first.

template <class Manager>
void LoginViewController::startSocialWay(const char* type, Manager& manager, void (Manager::*signIn)(),
                                         void (LoginViewController::*send)()) {
    _LoginType = type;
    _LoadView->setHidden(false);
    // A still-valid session skips the network's sign-in and sends at once, without touching
    // signIn_.
    if (manager.isSessionValid()) {
        (this->*send)();
        return;
    }
    manager.setMainView(strongSelf<LoginViewController>());
    // The wait is recorded before the sign-in call. If the manager answered within that call,
    // sendSocialLogin's ended() then still comes after began().
    signIn_.began(manager);
    (manager.*signIn)();
}

void LoginViewController::sendSocialLogin(const char* type, const char* idKey, const char* tokenName) {
    // Ends the wait on both paths: the immediate send from startSocialWay and the manager's
    // success callback.
    signIn_.ended();
    sendLogin(kit::Dict{{"account_type", type}, {"sns_id", social_tokens::storedText(idKey)}, {"access_token", social_tokens::read(tokenName)}});
}

void LoginViewController::pushFacebookButton(kit::Button& /*sender*/) {
    startSocialWay("facebook", FacebookManager::sharedManager(), &FacebookManager::authorize,
                   &LoginViewController::FacebookLoginSucess);
}

void LoginViewController::FacebookLoginSucess() {
    sendSocialLogin("facebook", "facebook_account_id", social_tokens::kFacebookToken);
}

// Twitter never starts a signIn_ wait, so unlike the other failures there is none to end.
void LoginViewController::TwitterLoginFailed() {
    // Failures fade the overlay out, while a cancelled PIN page hides it at once.
    fadeOutLoadView();
    if (auto& twitter = TwitterManager::sharedManager(); twitter.isAuthorized()) twitter.logout();
}

void LoginViewController::FacebookLoginFailed() {
    signIn_.ended();
    fadeOutLoadView();
    if (auto& facebook = FacebookManager::sharedManager(); facebook.isSessionValid()) facebook.logout();
}

void LoginViewController::pushTencentButton(kit::Button& /*sender*/) {
    startSocialWay("tencent", TCWeiboManager::sharedManager(), &TCWeiboManager::onLogin,
                   &LoginViewController::TencentLoginSucess);
}

void LoginViewController::TencentLoginSucess() {
    sendSocialLogin("tencent", "tencent_account_id", social_tokens::kTencentToken);
}

void LoginViewController::TencentLoginFailed() {
    signIn_.ended();
    fadeOutLoadView();
    if (auto& weibo = TCWeiboManager::sharedManager(); weibo.isSessionValid()) weibo.onLogout();
}

// The busy overlay and the way back.

void LoginViewController::hideLoadView() {
    // Before loadView has run, _LoadView is null and nothing happens.
    if (_LoadView) _LoadView->setHidden(true);
}

void LoginViewController::fadeOutLoadView() {
    if (_LoadView) _LoadView->fadeOut();
}

// With no backClass_, returns to the root. With one, returns to the first matching screen in stack
// order. If none matches, nothing is popped.
void LoginViewController::returnAfterWelcome() {
    fadeOutLoadView();
    const auto navigation = navigationController();
    if (!navigation) return;
    if (!backClass_) {
        navigation->popToRootViewController(true);
        return;
    }
    for (const auto& controller : navigation->viewControllers())
        if (backClass_(*controller)) {
            navigation->popToViewController(controller, true);
            return;
        }
}

// The keyboard.

bool LoginViewController::textFieldShouldBeginEditing(kit::TextField& field) {
    // Every field switches to the e-mail keyboard when editing begins, which replaces the
    // ASCII-capable type set in viewDidLoad, the password field included.
    field.setKeyboardType(kit::KeyboardType::EmailAddress);
    // Scrolls so the field's top edge is at the top of the visible area: 20 for the mail field, 61
    // for the password.
    _MainScrollView->setContentOffset(kit::Point{0, field.frame().y()}, true);
    return true;
}

bool LoginViewController::textFieldShouldReturn(kit::TextField& field) {
    // Return in the mail field moves to the password. Return in the password field sends as
    // pushDidButton does. Any other field only returns true.
    if (&field == login_mail_field_.get())
        login_password_field_->becomeFirstResponder();
    else if (&field == login_password_field_.get())
        pushDidButton();
    return true;
}

void LoginViewController::closeKeyboard(kit::Button& /*sender*/) { restForm(true); }

// Both fields resign, whichever one was active.
void LoginViewController::restForm(bool animated) {
    login_mail_field_->resignFirstResponder();
    login_password_field_->resignFirstResponder();
    _MainScrollView->setContentOffset(kit::Point{0, 0}, animated);
}
