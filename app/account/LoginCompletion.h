#pragma once
// One "/login/enter" request and what follows it. The request keeps it alive until its reply is
// handled, and the welcome alert until its button is pressed; the screen is held weakly. A success
// stores the session, "User_ID", "Login_Status" and "isNeedMypageReload" before the alert is
// dismissed; its button returns the screen (when it is still shown) to where it came from, hides the
// login toolbar and enables the tabs. A refusal or an unreadable reply signs Twitter and Facebook
// out; a failed connection signs nothing out.
#include <memory>
#include <string>

#include "foundation/NotificationCenter.h"
#include "foundation/Object.h"
#include "foundation/Value.h"
#include "ui/AlertView.h"

class LoginViewController;

class LoginCompletion final : public kit::Object, public kit::AlertViewDelegate {
public:
    static constexpr int kWelcomeAlertTag = 1;

    // Sends the request with `params`; `loginType` is the way ("", "twitter", "facebook", "tencent").
    static void send(const std::shared_ptr<LoginViewController>& screen, kit::Dict params, std::string loginType);
    // The welcome alert without a request (the Twitter manager's showAlertView).
    static void welcome(const std::shared_ptr<LoginViewController>& screen);

    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    LoginCompletion(std::weak_ptr<LoginViewController> screen, std::string loginType);

private:
    void showWelcome();
    void uVConnectionDidReceivesError();
    void signOutTwitterAndFacebook();
    void storeLogin(const kit::Dict& result);

    std::weak_ptr<LoginViewController> screen_;
    std::string loginType_;
    std::weak_ptr<kit::AlertView> alert_;
};
