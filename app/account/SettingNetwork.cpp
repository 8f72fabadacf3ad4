/*
 * Each operation dispatches on the row's account type. "twitter" and "facebook" go to their own
 * managers, and any other type falls through to the Tencent Weibo manager. sessionValid and
 * endSession check and end the session on the device. linkedDetail gives the detail text of a
 * linked row. linkParams builds the parameters for a link request from the stored account id and
 * tokens of that network.
 */
#include "account/SettingNetwork.h"

#include <string_view>

#include "foundation/Bundle.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"

namespace {

// The comparison is exact, so a type spelled with other capitals matches neither check and is
// handled as Tencent Weibo.
bool is(const SettingNetwork& net, std::string_view type) { return net.accountType == type; }

}  // namespace

bool SettingNetwork::sessionValid() const {
    if (is(*this, "twitter")) return TwitterManager::sharedManager().isAuthorized();
    if (is(*this, "facebook")) return FacebookManager::sharedManager().isSessionValid();
    return TCWeiboManager::sharedManager().isSessionValid();
}

void SettingNetwork::endSession() const {
    if (is(*this, "twitter"))
        TwitterManager::sharedManager().logout();
    else if (is(*this, "facebook"))
        FacebookManager::sharedManager().logout();
    else
        TCWeiboManager::sharedManager().onLogout();
}

std::string SettingNetwork::linkedDetail() const {
    if (is(*this, "twitter")) return social_tokens::storedText("twitter_account_name");
    if (is(*this, "facebook")) return kit::Bundle::main().localizedString("Logged In");
    return TCWeiboManager::userNameForDisplay();
}

kit::Dict SettingNetwork::linkParams() const {
    if (is(*this, "twitter"))
        return kit::Dict{{"account_type", "twitter"},
                         {"sns_id", social_tokens::storedText("twitter_account_id")},
                         {"token_key", social_tokens::read(social_tokens::kTwitterTokenKey)},
                         {"token_secret", social_tokens::read(social_tokens::kTwitterTokenSecret)}};
    if (is(*this, "facebook"))
        return kit::Dict{{"account_type", "facebook"},
                         {"sns_id", social_tokens::storedText("facebook_account_id")},
                         {"access_token", social_tokens::read(social_tokens::kFacebookToken)}};
    // Any type not matched above ends here too. Twitter sends a token key and secret pair, while
    // Facebook and Tencent send one access token each.
    return kit::Dict{{"account_type", "tencent"},
                     {"sns_id", social_tokens::storedText("tencent_account_id")},
                     {"access_token", social_tokens::read(social_tokens::kTencentToken)}};
}
