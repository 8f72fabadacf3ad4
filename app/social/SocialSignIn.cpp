#include "social/SocialSignIn.h"

#include "social/FacebookManager.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/TCWeiboManager.h"

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer) {
    if (network == "twitter") {
        const auto page = SA_OAuthTwitterController::waiting();
        if (!page) return false;
        page->answer(answer);
        return true;
    }
    if (network == "facebook") {
        auto& facebook = FacebookManager::sharedManager();
        if (!facebook.isSigningIn()) return false;
        facebook.answerSignIn(answer);
        return true;
    }
    if (network == "tencent") {
        auto& weibo = TCWeiboManager::sharedManager();
        if (!weibo.isSigningIn()) return false;
        weibo.answerSignIn(answer);
        return true;
    }
    return false;
}
