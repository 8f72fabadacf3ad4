#include "social/FacebookManager.h"

#include "core/Localized.h"
#include "foundation/UserDefaults.h"
#include "services/ServiceLog.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"

FacebookManager& FacebookManager::sharedManager() {
    static FacebookManager manager;
    return manager;
}

bool FacebookManager::handleOpenURL(const kit::URL& /*url*/) { return false; }

void FacebookManager::authorize() { signingIn_ = true; }

void FacebookManager::answerSignIn(const SNSSignInAnswer& answer) {
    signingIn_ = false;
    if (answer.kind != SNSSignInAnswer::Kind::Success) {
        kit::AlertView::create(localized("Error"),
                               localized("Failed to connection, or connection was canceled in the middle."), {},
                               localized("Yes"))
            ->show();
        if (auto screen = mainView_.callbacks()) screen->FacebookLoginFailed();
        return;
    }
    sessionValid_ = true;
    social_tokens::write(social_tokens::kFacebookToken, answer.token);
    profile_ = answer;
    getMyProfile();
}

void FacebookManager::getMyProfile() {
    if (!sessionValid_) {
        kit::AlertView::create(localized("Error"), localized("Facebook consolidation failed."), {}, localized("Yes"))
            ->show();
        if (auto screen = mainView_.callbacks()) screen->FacebookLoginFailed();
        return;
    }
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(profile_.id, "facebook_account_id");
    defaults.synchronize();
    if (auto screen = mainView_.callbacks()) {
        screen->SucusessAddFacebookAccount();
        screen->setMyname(profile_.name);
        screen->FacebookLoginSucess();
        screen->GoSecondStep();
    }
}

void FacebookManager::logout() {
    sessionValid_ = false;
    profile_ = {};
    social_tokens::remove(social_tokens::kFacebookToken);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("facebook_friends_list");
    defaults.synchronize();
}

void FacebookManager::getFriendsList(std::function<void(bool stored)> done) {
    kit::ServiceLog::record({"Facebook", "getFriendsList", "", {}});
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(kit::Array(), "facebook_friends_list");
    const bool stored = defaults.synchronize();
    if (done) done(stored);
}

void FacebookManager::shareIcon(const kit::Object& /*screen*/, const std::string& postLink, const std::string& iconURL) {
    share("shareIcon", postLink, iconURL);
}

void FacebookManager::shareWP(const kit::Object& /*screen*/, const std::string& postLink, const std::string& wpURL) {
    share("shareWP", postLink, wpURL);
}

void FacebookManager::shareST(const kit::Object& /*screen*/, const std::string& postLink, const std::string& stURL) {
    share("shareST", postLink, stURL);
}

void FacebookManager::share(const char* action, const std::string& link, const std::string& picture) {
    if (!sessionValid_) {
        kit::ServiceLog::record({"Facebook", "signIn", "", {}});
        return;
    }
    kit::ServiceLog::record({"Facebook", action, link, kit::Dict{{"picture", picture}}});
}
