#include "social/FacebookManager.h"

#include "services/ServiceLog.h"

FacebookManager& FacebookManager::sharedManager() {
    static FacebookManager manager;
    return manager;
}

bool FacebookManager::handleOpenURL(const kit::URL& /*url*/) { return false; }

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
