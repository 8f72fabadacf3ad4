#pragma once
// The Twitter account signed in as a later launch finds it: from the token reply kept in the
// keychain, without an exchange. Signing out is the manager's logout.
#include <string>

#include "social/SocialTokens.h"
#include "social/TwitterManager.h"

namespace servicetest {

inline void signInTwitterFromKeptReply(const std::string& screenName = "demo_tw") {
    social_tokens::write(social_tokens::kTwitterAuthData,
                         "oauth_token=kept-key&oauth_token_secret=kept-secret&user_id=783214&screen_name=" + screenName);
    TwitterManager::sharedManager().isAuthorized();
}

}  // namespace servicetest
