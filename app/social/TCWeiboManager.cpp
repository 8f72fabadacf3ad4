#include "social/TCWeiboManager.h"

#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"

namespace {

// The engine's error of a refused sign-in (a cancelled one, code 101, shows nothing).
constexpr const char* kErrorDomain = "TCWBErrorDomain";
constexpr int kRefusedCode = 100;

}  // namespace

TCWeiboManager& TCWeiboManager::sharedManager() {
    static TCWeiboManager manager;
    return manager;
}

void TCWeiboManager::onLogin() { signingIn_ = true; }

void TCWeiboManager::answerSignIn(const SNSSignInAnswer& answer) {
    signingIn_ = false;
    const auto screen = mainView_.callbacks();
    if (answer.kind != SNSSignInAnswer::Kind::Success) {
        if (answer.kind == SNSSignInAnswer::Kind::Failure)
            kit::AlertView::create(kErrorDomain, std::to_string(kRefusedCode), {}, "OK")->show();
        if (screen) screen->TencentLoginFailed();
        return;
    }
    sessionValid_ = true;
    social_tokens::write(social_tokens::kTencentToken, answer.token);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(answer.id, "tencent_account_id");
    defaults.setString(answer.name, "tencent_user_name");
    defaults.synchronize();
    if (screen) {
        screen->TencentLoginSucess();
        screen->goTencentSecondStep();
        screen->SucusessAddTencentAccount();
    }
}

void TCWeiboManager::onLogout() {
    const bool hadToken = !social_tokens::read(social_tokens::kTencentToken).empty();
    sessionValid_ = false;
    if (!hadToken) return;
    social_tokens::remove(social_tokens::kTencentToken);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("tencent_account_id");
    defaults.removeObjectForKey("tencent_user_name");
    defaults.synchronize();
}

void TCWeiboManager::sharePictURL(const std::string& /*pictURL*/, const std::string& comment,
                                  const kit::Object& /*mainView*/) {
    kit::ServiceLog::record({"TencentWeibo", "sharePictURL", comment, {}});
}
