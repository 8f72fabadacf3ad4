#pragma once
// Sessions the screen tests start from, set on the shared social managers without a sign-in.
#include <optional>
#include <string>

#include "TCWeiBoSDK/TCWBEngine.h"
#include "foundation/Date.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/SocialTokens.h"
#include "social/TCWeiboManager.h"

namespace support {

// A Facebook session of the stored token (or a made-up one) valid for an hour, or none; nothing
// stored changes.
inline void setFacebookSessionValid(bool valid) {
    auto& client = FacebookManager::sharedManager().facebook();
    if (!valid) {
        client.setAccessToken("");
        client.setExpirationDate(std::nullopt);
        return;
    }
    const auto stored = social_tokens::read(social_tokens::kFacebookAccessTokenKey);
    client.setAccessToken(stored.empty() ? "session-token" : stored);
    client.setExpirationDate(kit::Date::now().addingTimeInterval(3600));
}

// A Tencent Weibo session kept from an earlier run (keychain items for a day, read back, the
// openid "tencent_account_id" when stored), or signed out.
inline void setTencentWeiboSessionValid(bool valid) {
    TCWBEngine& engine = TCWeiboManager::sharedManager().weiboEngine();
    if (!valid) {
        engine.logOut();
        return;
    }
    auto& keychain = kit::Keychain::shared();
    const std::string service = engine.keychainServiceName();
    const std::string id = kit::UserDefaults::standard().stringForKey("tencent_account_id");
    for (const char* account : {"WeiBoAccessToken", "WeiBoOpenKey", "WeiBoRefreshToken", "WeiBoName"})
        keychain.write(service, account, "session");
    keychain.write(service, "WeiBoOpenId", id.empty() ? "session" : id);
    keychain.write(service, "WeiBoExpireTime", std::to_string(kit::Clock::now() + 86400));
    engine.readAuthorizeDataFromKeychain();
}

}  // namespace support
