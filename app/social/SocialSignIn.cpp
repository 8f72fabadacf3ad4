#include "social/SocialSignIn.h"

#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"

bool socialSignInWaiting(std::string_view network) {
    if (network == "facebook") return FacebookManager::sharedManager().isSigningIn();
    if (network == "tencent") return TCWeiboManager::sharedManager().isSigningIn();
    return false;
}

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer) {
    if (!socialSignInWaiting(network)) return false;
    if (network == "facebook") {
        FacebookManager::sharedManager().answerSignIn(answer);
    } else {
        TCWeiboManager::sharedManager().answerSignIn(answer);
    }
    return true;
}
