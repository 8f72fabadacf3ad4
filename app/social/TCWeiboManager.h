#pragma once
// The Tencent Weibo account manager, made on first use.
// A stand-in until the social network clients are built: whether a session is valid is settable,
// and each share is recorded in the service log as ("TencentWeibo", "sharePictURL", the text).
#include <memory>
#include <string>

#include "foundation/Object.h"

class TCWeiboManager final {
public:
    static TCWeiboManager& sharedManager();

    bool isSessionValid() const { return sessionValid_; }
    void setSessionValid(bool valid) { sessionValid_ = valid; }

    // The screen to call back after a sign-in or share (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_ = screen; }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.lock(); }

    // Opens the composer with `comment`; the address and the screen are not read.
    void sharePictURL(const std::string& pictURL, const std::string& comment, const kit::Object& mainView);

private:
    TCWeiboManager() = default;
    bool sessionValid_ = false;
    std::weak_ptr<kit::Object> mainView_;
};
