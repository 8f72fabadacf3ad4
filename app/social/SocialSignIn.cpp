#include "social/SocialSignIn.h"

#include "social/FacebookManager.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/TCWeiboManager.h"

bool socialSignInWaiting(std::string_view network) {
    if (network == "twitter") return SA_OAuthTwitterController::waiting() != nullptr;
    if (network == "facebook") return FacebookManager::sharedManager().isSigningIn();
    if (network == "tencent") return TCWeiboManager::sharedManager().isSigningIn();
    return false;
}

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer) {
    if (!socialSignInWaiting(network)) return false;
    if (network == "twitter") {
        SA_OAuthTwitterController::waiting()->answer(answer);
    } else if (network == "facebook") {
        FacebookManager::sharedManager().answerSignIn(answer);
    } else {
        TCWeiboManager::sharedManager().answerSignIn(answer);
    }
    return true;
}
