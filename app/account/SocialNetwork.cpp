/*
 * Ties each of the three social networks to its sign-in manager and stored tokens. Each network is
 * one function-local static, built on first use with its account type and its notification name
 * stems. Session checks, sign-out, the row's linked detail and the /account/create parameters
 * switch on the kind to reach the matching manager or stored values.
 */
#include "account/SocialNetwork.h"

#include "foundation/Bundle.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"

const SocialNetwork& SocialNetwork::twitter() {
    // "twitter" is the account_type sent to the service. The two stems get "DidReceivesData" or
    // "DidReceivesError" appended by the settings screen.
    static const SocialNetwork network(Kind::Twitter, "twitter", "TwitterRegist", "TwitterStopAccount");
    return network;
}

const SocialNetwork& SocialNetwork::facebook() {
    static const SocialNetwork network(Kind::Facebook, "facebook", "FacebookRegist", "FacebookStopAccount");
    return network;
}

const SocialNetwork& SocialNetwork::tencent() {
    static const SocialNetwork network(Kind::Tencent, "tencent", "TencentRegist", "TencentStopAccount");
    return network;
}

bool SocialNetwork::sessionValid() const {
    switch (kind_) {
    case Kind::Twitter:
        return TwitterManager::sharedManager().isAuthorized();
    case Kind::Facebook:
        return FacebookManager::sharedManager().isSessionValid();
    case Kind::Tencent:
        return TCWeiboManager::sharedManager().isSessionValid();
    }
    // Reached only for a kind outside the three cases.
    return false;
}

void SocialNetwork::endSession() const {
    switch (kind_) {
    case Kind::Twitter:
        return TwitterManager::sharedManager().logout();
    case Kind::Facebook:
        return FacebookManager::sharedManager().logout();
    case Kind::Tencent:
        return TCWeiboManager::sharedManager().onLogout();
    }
}

std::string SocialNetwork::linkedDetail() const {
    switch (kind_) {
    case Kind::Twitter:
        // The name that OAuthTwitterControllerAuthenticatedWithUsername stores under the same key.
        return social_tokens::storedText("twitter_account_name");
    case Kind::Facebook:
        return kit::Bundle::main().localizedString("Logged In");
    case Kind::Tencent:
        return TCWeiboManager::userNameForDisplay();
    }
    return {};
}

// Every network sends account_type and a stored sns_id. Twitter adds a token key and secret, while
// the others each add one access token.
kit::Dict SocialNetwork::linkParams() const {
    switch (kind_) {
    case Kind::Twitter:
        return kit::Dict{{"account_type", accountType_},
                         {"sns_id", social_tokens::storedText("twitter_account_id")},
                         {"token_key", social_tokens::read(social_tokens::kTwitterTokenKey)},
                         {"token_secret", social_tokens::read(social_tokens::kTwitterTokenSecret)}};
    case Kind::Facebook:
        return kit::Dict{{"account_type", accountType_},
                         {"sns_id", social_tokens::storedText("facebook_account_id")},
                         {"access_token", social_tokens::read(social_tokens::kFacebookToken)}};
    case Kind::Tencent:
        return kit::Dict{{"account_type", accountType_},
                         {"sns_id", social_tokens::storedText("tencent_account_id")},
                         {"access_token", social_tokens::read(social_tokens::kTencentToken)}};
    }
    // Reached only for a kind outside the three cases; it gives an empty dictionary.
    return {};
}
