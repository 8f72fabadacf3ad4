#pragma once
// The Tencent Weibo account manager, made on first use.
// A stand-in until the social network clients are built: onLogin() waits for the answer of the
// driver or the shell (answerSignIn); whether a session is valid is also settable (tests). Each
// share is recorded in the service log as ("TencentWeibo", "sharePictURL", the text).
#include <memory>
#include <string>

#include "social/SNSAccountCallbacks.h"
#include "social/SNSSignInAnswer.h"

namespace kit {
class Object;
}

class TCWeiboManager final {
public:
    static TCWeiboManager& sharedManager();

    bool isSessionValid() const { return sessionValid_; }
    void setSessionValid(bool valid) { sessionValid_ = valid; }

    // The screen to call back after a sign-in or share (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_.set(screen); }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Starts a sign-in. On success the token, id and name are stored and the screen called back;
    // a failure shows the error's domain and code, and a failure or cancel calls TencentLoginFailed.
    void onLogin();
    bool isSigningIn() const { return signingIn_; }
    void answerSignIn(const SNSSignInAnswer& answer);
    void onLogout();

    // Opens the composer with `comment`; the address and the screen are not read.
    void sharePictURL(const std::string& pictURL, const std::string& comment, const kit::Object& mainView);

private:
    TCWeiboManager() = default;
    bool sessionValid_ = false;
    bool signingIn_ = false;
    SNSMainView mainView_;
};
