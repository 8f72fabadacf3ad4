#pragma once
// What the social network managers call on the screen registered with their setMainView. Every
// method does nothing by default: a screen implements the ones its role answers, and a manager
// calls the ones of its event, so a screen without a method (or a screen that is gone) hears nothing.
#include <memory>
#include <string>

#include "foundation/Object.h"

class SNSAccountCallbacks {
public:
    virtual ~SNSAccountCallbacks() = default;

    // Twitter: the account's keys are stored (or its lookup failed); a tweet has ended.
    virtual void TwitterLoginSucess() {}
    virtual void TwitterGoSecondStep() {}
    virtual void SucusessAddTwitterAccount() {}
    virtual void TwitterLoginFailed() {}
    virtual void tweetSuccess() {}
    virtual void tweetFailed() {}
    virtual void showAlertView() {}

    // Facebook: the token and the profile's id are stored.
    virtual void FacebookLoginSucess() {}
    virtual void GoSecondStep() {}
    virtual void SucusessAddFacebookAccount() {}
    virtual void setMyname(const std::string& /*name*/) {}
    virtual void FacebookLoginFailed() {}

    // Tencent Weibo: the token, id and name are stored.
    virtual void TencentLoginSucess() {}
    virtual void goTencentSecondStep() {}
    virtual void SucusessAddTencentAccount() {}
    virtual void TencentLoginFailed() {}
};

// The screen a manager calls back, held weakly; one that does not implement the callbacks hears
// nothing.
class SNSMainView {
public:
    void set(const std::shared_ptr<kit::Object>& screen) { screen_ = screen; }
    std::shared_ptr<kit::Object> get() const { return screen_.lock(); }
    std::shared_ptr<SNSAccountCallbacks> callbacks() const {
        return std::dynamic_pointer_cast<SNSAccountCallbacks>(screen_.lock());
    }

private:
    std::weak_ptr<kit::Object> screen_;
};
