// The settings' linked social network accounts: the taps of section 1, their confirmations, the
// managers' callbacks and the link and unlink requests.
#include "account/SettingViewController.h"

#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"

namespace {

// The refusal wording that linkReply compares exactly against the service's message; only on an
// exact match is the row marked not registered and its device session ended, while any other
// refusal is only shown.
constexpr const char* kAlreadyUsed = "This sns account has already been used.";
// Positions in networks_, and so the rows of section 1. The handler tables in sendLink and
// sendUnlink are indexed the same way, so all three orders must stay Twitter, Facebook, Tencent.
constexpr int kTwitter = 0;
constexpr int kFacebook = 1;
constexpr int kTencent = 2;

}  // namespace

// Rows outside networks_ are ignored. Without a device session the user is asked to sign in. A
// session that is the main login cannot be unlinked and only gets an error. Any other row asks to
// unlink. The alert's tag brings the answer back through answerNetworkAlert.
void SettingViewController::selectNetworkRow(int row) {
    if (row < 0 || row >= static_cast<int>(networks_.size())) return;
    const SettingNetwork& net = network(row);
    if (!net.network->sessionValid())
        confirm(localized("Confirmation"), localized(net.signInMessage), net.signInTag);
    else if (net.isMainLogin)
        showLocalizedAlert("Error", net.inUseMessage, "Yes");
    else
        confirm(localized("Confirmation"), localized(net.unlinkMessage), net.unlinkTag);
    kit::Analytics::tagEvent("共有設定_設定P", kit::Dict{{"選択項目", net.analyticsName}});
}

// Routes a confirmed alert by its tag. Twitter's unlink does not raise the busy overlay, while the
// other two do. Facebook and Tencent make this screen their manager's main view before signing in,
// so the manager's callbacks come back here.
void SettingViewController::answerNetworkAlert(int tag) {
    switch (tag) {
    case kTwitterUnlinkAlert:
        sendUnlink(network(kTwitter));
        break;
    case kFacebookUnlinkAlert:
    case kTencentUnlinkAlert:
        _LoadView->setHidden(false);
        sendUnlink(network(tag == kFacebookUnlinkAlert ? kFacebook : kTencent));
        break;
    case kTwitterSignInAlert:
        // Dismissing the PIN page makes the screen appear again. The flag keeps that appearance
        // from running the account search, which could end the fresh session before it is linked.
        isNotNeedReload_ = true;
        showTwitterOAuthView();
        break;
    case kFacebookSignInAlert:
        _LoadView->setHidden(false);
        FacebookManager::sharedManager().setMainView(strongSelf<SettingViewController>());
        FacebookManager::sharedManager().authorize();
        break;
    case kTencentSignInAlert:
        isNotNeedReload_ = true;
        _LoadView->setHidden(false);
        TCWeiboManager::sharedManager().setMainView(strongSelf<SettingViewController>());
        TCWeiboManager::sharedManager().onLogin();
        break;
    default:
        break;
    }
}

// Twitter's PIN page.

void SettingViewController::showTwitterOAuthView() {
    // The page holds this screen only weakly as its delegate. When no page is made, nothing is
    // presented.
    auto page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), weakSelf<SA_OAuthTwitterControllerDelegate>(), 1);
    if (page) presentViewController(page, true);
}

// The name is stored under "twitter_account_name", which SocialNetwork::linkedDetail reads back
// for the row. The user information is then fetched with this screen as the manager's main view.
void SettingViewController::OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& /*controller*/,
                                                                            const std::string& username) {
    network(kTwitter).detail = username;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(username, "twitter_account_name");
    defaults.synchronize();
    auto& twitter = TwitterManager::sharedManager();
    twitter.setMainView(strongSelf<SettingViewController>());
    twitter.dogetUserInformation();
}

void SettingViewController::OAuthTwitterControllerFailed(SA_OAuthTwitterController& /*controller*/) {
    showLocalizedAlert("Error", "Twitter authentication failed.", "Yes");
    hideLoadView();
}

void SettingViewController::OAuthTwitterControllerCanceled(SA_OAuthTwitterController& /*controller*/) { hideLoadView(); }

// The managers' callbacks: an account already linked at the service only needs its session.

void SettingViewController::SucusessAddTwitterAccount() { signedIn(network(kTwitter)); }

void SettingViewController::SucusessAddFacebookAccount() { signedIn(network(kFacebook)); }

void SettingViewController::SucusessAddTencentAccount() { signedIn(network(kTencent)); }

// isGet tells whether the service already holds the account. If it does not, the account is
// registered through sendLink, and the overlay stays up until linkReply. If it does, only the row
// is marked linked and redrawn. Facebook then fetches its friends list with no main view set.
void SettingViewController::signedIn(SettingNetwork& net) {
    if (!net.isGet) {
        sendLink(net);
        return;
    }
    hideLoadView();
    net.isLink = true;
    net.detail = net.network->linkedDetail();
    setting_table_->reloadData();
    if (&net == &network(kFacebook)) {
        FacebookManager::sharedManager().setMainView(nullptr);
        FacebookManager::sharedManager().getFriendsList();
    }
}

void SettingViewController::TwitterLoginFailed() { signInFailed(network(kTwitter)); }

void SettingViewController::FacebookLoginFailed() { signInFailed(network(kFacebook)); }

void SettingViewController::TencentLoginFailed() { signInFailed(network(kTencent)); }

// Ends any partial device session, so that the next tap on the row takes selectNetworkRow's
// sign-in branch again.
void SettingViewController::signInFailed(SettingNetwork& net) {
    fadeOutLoadView();
    if (net.network->sessionValid()) net.network->endSession();
}

// Linking.

void SettingViewController::sendLink(SettingNetwork& net) {
    // The notification names are the network's stem plus a suffix. For example, "TwitterRegist"
    // gives "TwitterRegistDidReceivesData" and "TwitterRegistDidReceivesError".
    static constexpr Handler finish[] = {&SettingViewController::TwitterRegistDidReceivesData,
                                         &SettingViewController::FacebookRegistDidReceivesData,
                                         &SettingViewController::TencentRegistDidReceivesData};
    static constexpr Handler fail[] = {&SettingViewController::TwitterRegistDidReceivesError,
                                       &SettingViewController::FacebookRegistDidReceivesError,
                                       &SettingViewController::TencentRegistDidReceivesError};
    // Pointer subtraction gives the row; `net` must be an element of networks_.
    const auto index = static_cast<std::size_t>(&net - networks_.data());
    send("/account/create", net.network->linkParams(), finish[index], std::string(net.network->registName()) + "DidReceivesData",
         fail[index], std::string(net.network->registName()) + "DidReceivesError");
}

void SettingViewController::TwitterRegistDidReceivesData(const kit::Notification& n) { linkReply(network(kTwitter), n); }

void SettingViewController::FacebookRegistDidReceivesData(const kit::Notification& n) { linkReply(network(kFacebook), n); }

void SettingViewController::TencentRegistDidReceivesData(const kit::Notification& n) { linkReply(network(kTencent), n); }

void SettingViewController::TwitterRegistDidReceivesError(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

void SettingViewController::FacebookRegistDidReceivesError(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

void SettingViewController::TencentRegistDidReceivesError(const kit::Notification& /*n*/) { uVConnectionDidReceivesError(); }

// The overlay is hidden first, whatever the outcome. successfulReply returns null on a failed or
// refused reply and calls the matching callback.
void SettingViewController::linkReply(SettingNetwork& net, const kit::Notification& n) {
    hideLoadView();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this, &net] {
            // After a failure, a row whose device session is gone is shown as not registered.
            uVConnectionDidReceivesError();
            if (!net.network->sessionValid()) notRegistered(net);
        },
        [this, &net](const std::string& message) {
            showRefused(message);
            if (message == kAlreadyUsed) notRegistered(net);
        });
    if (!reply) return;
    // Setting isGet makes later sign-ins of this network skip registration in signedIn.
    net.isGet = true;
    net.isLink = true;
    net.detail = net.network->linkedDetail();
    if (&net == &network(kTwitter)) TwitterManager::sharedManager().isFollowed();
    setting_table_->reloadData();
    if (&net == &network(kFacebook)) {
        FacebookManager::sharedManager().setMainView(nullptr);
        FacebookManager::sharedManager().getFriendsList();
    }
}

// Ends the device session of a network whose account the service does not hold for this user.
void SettingViewController::notRegistered(SettingNetwork& net) {
    if (net.network->sessionValid()) net.network->endSession();
    net.isLink = false;
    net.detail = localized("Not registered");
    setting_table_->reloadData();
}

// Unlinking: every network's session ends only once the service has confirmed.

void SettingViewController::sendUnlink(SettingNetwork& net) {
    // All three networks share uVConnectionDidFailReceive for failures. Their names follow the
    // stop stem, for example "FacebookStopAccountDidReceivesData".
    static constexpr Handler finish[] = {&SettingViewController::TwitterStopAccountDidReceivesData,
                                         &SettingViewController::FacebookStopAccountDidReceivesData,
                                         &SettingViewController::TencentStopAccountDidReceivesData};
    const auto index = static_cast<std::size_t>(&net - networks_.data());
    send("/account/stop", kit::Dict{{"account_type", net.network->accountType()}}, finish[index],
         std::string(net.network->stopName()) + "DidReceivesData", &SettingViewController::uVConnectionDidFailReceive,
         std::string(net.network->stopName()) + "DidReceivesError");
}

void SettingViewController::TwitterStopAccountDidReceivesData(const kit::Notification& n) {
    unlinkReply(network(kTwitter), n);
}

void SettingViewController::FacebookStopAccountDidReceivesData(const kit::Notification& n) {
    unlinkReply(network(kFacebook), n);
}

void SettingViewController::TencentStopAccountDidReceivesData(const kit::Notification& n) {
    unlinkReply(network(kTencent), n);
}

// accepted() reads the reply into analyzed_. On a failure or refusal it returns null, and the
// session and row stay as they were. Only after acceptance is the session ended and isGet cleared,
// so the next sign-in registers the account again.
void SettingViewController::unlinkReply(SettingNetwork& net, const kit::Notification& n) {
    hideLoadView();
    if (!accepted(n)) return;
    net.network->endSession();
    net.isGet = false;
    net.isLink = false;
    net.detail = localized("Not registered");
    setting_table_->reloadData();
}
