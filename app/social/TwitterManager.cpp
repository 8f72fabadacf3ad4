#include "social/TwitterManager.h"

#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/SocialTokens.h"

TwitterManager& TwitterManager::sharedManager() {
    static TwitterManager manager;
    return manager;
}

void TwitterManager::logout() {
    engine_ = {};
    social_tokens::remove(social_tokens::kTwitterTokenKey);
    social_tokens::remove(social_tokens::kTwitterTokenSecret);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("twitter_account_id");
    defaults.synchronize();
}

void TwitterManager::dogetUserInformation() {
    if (!engine_.authorized) return;
    social_tokens::write(social_tokens::kTwitterTokenKey, engine_.tokenKey);
    social_tokens::write(social_tokens::kTwitterTokenSecret, engine_.tokenSecret);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(engine_.accountID, "twitter_account_id");
    defaults.synchronize();
    if (auto screen = mainView_.callbacks()) {
        screen->TwitterLoginSucess();
        screen->TwitterGoSecondStep();
        screen->SucusessAddTwitterAccount();
    }
}

void TwitterManager::isFollowed() { kit::ServiceLog::record({"Twitter", "isFollowed", engine_.username, {}}); }
