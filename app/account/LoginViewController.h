#pragma once
// The login screen: the service's own account (mail address and password) or a Twitter, Facebook
// or Tencent Weibo sign-in, each ending in one "/login/enter" request. The login toolbar pushes it
// with isFromTOP; a screen that needs a login pushes it with its own class as backClass, and the
// welcome alert's button pops back to the first screen of that class (to the root without one).
// The reply is handled by the request's own completion (LoginCompletion), so a reply that comes
// after the screen has gone still stores the login.
#include <memory>
#include <string>

#include "account/ScreenClass.h"
#include "account/SignInWait.h"
#include "core/ui/UVBaseViewController.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SNSAccountCallbacks.h"
#include "ui/TextField.h"

class MainActivityView;

namespace kit {
class Button;
class ScrollView;
}  // namespace kit

class LoginViewController final : public UVBaseViewController,
                                  public kit::TextFieldDelegate,
                                  public SNSAccountCallbacks,
                                  public SA_OAuthTwitterControllerDelegate {
public:
    static std::shared_ptr<LoginViewController> create() { return std::make_shared<LoginViewController>(); }

    void setIsFromTOP(bool fromTop) { _isFromTop = fromTop; }
    bool isFromTOP() const { return _isFromTop; }
    void setBackClass(ScreenClass backClass) { backClass_ = std::move(backClass); }
    const ScreenClass& backClass() const { return backClass_; }
    const std::string& loginType() const { return _LoginType; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout actions.
    void pushLoginButton(kit::Button& sender);
    void pushPasswordForgetButton(kit::Button& sender);
    void pushTwitterButton(kit::Button& sender);
    void pushFacebookButton(kit::Button& sender);
    void pushTencentButton(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);
    void pushDidButton();

    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textFieldShouldBeginEditing(kit::TextField& field) override;

    // The managers' callbacks.
    void TwitterLoginSucess() override;
    void FacebookLoginSucess() override;
    void TencentLoginSucess() override;
    void TwitterLoginFailed() override;
    void FacebookLoginFailed() override;
    void TencentLoginFailed() override;
    void showAlertView() override;

    // The PIN page's answers.
    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                         const std::string& username) override;
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) override;
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) override;
    void showTwitterOAuthView();

    // What the login's completion does with the screen, while it exists.
    void hideLoadView();
    void fadeOutLoadView();
    void returnAfterWelcome();

    const std::shared_ptr<kit::TextField>& mailField() const { return login_mail_field_; }
    const std::shared_ptr<kit::TextField>& passwordField() const { return login_password_field_; }
    const std::shared_ptr<MainActivityView>& loadView_() const { return _LoadView; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return _MainScrollView; }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }

private:
    void sendLogin(kit::Dict params);
    void sendMailLogin(bool showBusy);
    template <class Manager>
    void startSocialWay(const char* type, Manager& manager, void (Manager::*signIn)(),
                        void (LoginViewController::*send)());
    void sendSocialLogin(const char* type, const char* idKey, const char* tokenName);
    void restForm(bool animated);  // both fields resigned, the form scrolled to its top

    std::shared_ptr<kit::TextField> login_mail_field_;
    std::shared_ptr<kit::TextField> login_password_field_;
    std::shared_ptr<MainActivityView> _LoadView;
    std::shared_ptr<kit::ScrollView> _MainScrollView;
    std::shared_ptr<kit::View> _ContentView;
    std::shared_ptr<kit::View> keyboardBar_;
    std::string _LoginType;
    bool _isFromTop = false;
    ScreenClass backClass_;
    // While a network's sign-in begun here is out: the screen its answer goes to.
    SignInWait signIn_;
};
