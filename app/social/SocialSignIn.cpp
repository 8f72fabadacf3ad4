/*
 * Routes a sign-in answer to the Tencent manager's open page; any other network, or no open page,
 * reports nothing waiting.
 */
#include "social/SocialSignIn.h"

#include "social/TCWeiboManager.h"

bool socialSignInWaiting(std::string_view network) {
    return network == "tencent" && TCWeiboManager::sharedManager().isSigningIn();
}

bool answerSocialSignIn(std::string_view network, const SNSSignInAnswer& answer) {
    if (!socialSignInWaiting(network)) return false;
    TCWeiboManager::sharedManager().answerSignIn(answer);
    return true;
}
