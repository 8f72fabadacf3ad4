/*
 * Handles the reply to a login request and the welcome alert that follows. send creates a
 * completion and hands it to the connection with its two callbacks. A reply with status 1 and a
 * granted session shows the welcome, stores the session and marks the my page stale. A refused
 * reply shows the server's message. An unreadable reply or a failure shows the connection alert,
 * and both a refusal and an unreadable reply sign out Twitter and Facebook. Closing the welcome
 * alert returns the login screen and resets the tab menus.
 */
#include "account/LoginCompletion.h"

#include <vector>

#include "account/LoginSession.h"
#include "account/LoginViewController.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/MypageReload.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/LocalizedAlert.h"
#include "social/FacebookManager.h"
#include "social/TwitterManager.h"

namespace {

// Completions whose welcome alert is up (an alert holds its delegate weakly).
std::vector<std::shared_ptr<LoginCompletion>>& awaitingWelcome() {
    static std::vector<std::shared_ptr<LoginCompletion>> completions;
    return completions;
}

}  // namespace

LoginCompletion::LoginCompletion(std::weak_ptr<LoginViewController> screen, std::string loginType)
    : screen_(std::move(screen)), loginType_(std::move(loginType)) {}

void LoginCompletion::send(const std::shared_ptr<LoginViewController>& screen, kit::Dict params, std::string loginType) {
    auto completion = std::make_shared<LoginCompletion>(screen, std::move(loginType));
    UVConnection::instance().sendOwnedRequest<LoginCompletion>(
        AppSettings::shared().apiURL("/login/enter"), params, completion, &LoginCompletion::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &LoginCompletion::uVConnectionDidFailReceive, "uVConnectionDidReceivesError");
}

void LoginCompletion::welcome(const std::shared_ptr<LoginViewController>& screen) {
    std::make_shared<LoginCompletion>(screen, "")->showWelcome();
}

void LoginCompletion::showWelcome() {
    auto alert = kit::AlertView::create("", localized("Welcome to Tavelin!"), weakSelf<kit::AlertViewDelegate>(), "OK");
    alert->setTag(kWelcomeAlertTag);
    alert_ = alert;
    auto& awaiting = awaitingWelcome();
    // Entries whose alert is already gone are dropped first, so a welcome that never reported a
    // click does not stay in the list for good.
    std::erase_if(awaiting, [](const auto& completion) { return completion->alert_.expired(); });
    // This strong entry keeps the completion alive as the alert's weak delegate until the button
    // is pressed.
    awaiting.push_back(strongSelf<LoginCompletion>());
    alert->show();
    if (auto screen = screen_.lock()) screen->hideLoadView();
}

void LoginCompletion::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    const bool accepted = reply && (*reply)["status"].integerValue() == 1;
    const kit::Dict* result = accepted ? takeGrantedSession(*reply) : nullptr;
    // A reply with no dictionary, or one with status 1 but no session that takeGrantedSession
    // accepts, counts as a connection failure.
    if (!reply || (accepted && !result)) {
        uVConnectionDidReceivesError();
        signOutTwitterAndFacebook();
        return;
    }
    if (!accepted) {
        showLocalizedAlert("Error", replyMessageText(*reply), "OK");
        signOutTwitterAndFacebook();
        if (auto screen = screen_.lock()) screen->fadeOutLoadView();
        return;
    }
    // The welcome shows before the session is stored, and Facebook logins also fetch the friend
    // list.
    showWelcome();
    if (loginType_ == "facebook") {
        auto& facebook = FacebookManager::sharedManager();
        facebook.setMainView(nullptr);
        facebook.getFriendsList();
    }
    storeLogin(*result);
}

void LoginCompletion::storeLogin(const kit::Dict& result) {
    storeLoginSession(result);
    markMypageStale();
}

void LoginCompletion::uVConnectionDidFailReceive(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

void LoginCompletion::uVConnectionDidReceivesError() {
    // The load view is hidden before the alert and faded out after it; both steps go through the
    // weak screen, so a closed screen is skipped.
    if (auto screen = screen_.lock()) screen->hideLoadView();
    showConnectionFailedAlert("");
    if (auto screen = screen_.lock()) screen->fadeOutLoadView();
}

void LoginCompletion::signOutTwitterAndFacebook() {
    if (auto& twitter = TwitterManager::sharedManager(); twitter.isAuthorized()) twitter.logout();
    if (auto& facebook = FacebookManager::sharedManager(); facebook.isSessionValid()) facebook.logout();
}

void LoginCompletion::alertViewClickedButtonAtIndex(kit::AlertView& alert, int /*buttonIndex*/) {
    if (alert.tag() != kWelcomeAlertTag) return;
    // Holding self here keeps this object alive for the rest of the handler after it leaves the
    // awaiting list.
    const auto keep = strongSelf<LoginCompletion>();
    std::erase(awaitingWelcome(), keep);
    if (auto screen = screen_.lock()) screen->returnAfterWelcome();
    if (auto app = AppDelegate::shared()) {
        app->dispLoginMenu(false);
        app->NotConnectTabMenu(true);
    }
}
