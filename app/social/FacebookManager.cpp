/*
 * Keeps one shared Facebook session: it restores a stored token at creation, authorizes, logs out,
 * posts feed dialogs, and asks the Graph API for the profile and the friends list. Each Graph
 * request gets a GraphReply that holds the manager weakly and remembers the main view of that
 * moment. Login, logout and token extension keep the token store and user defaults in step.
 */
#include "social/FacebookManager.h"

#include "core/AppSettings.h"
#include "core/Localized.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

constexpr const char* kExpirationDateKey = "FBExpirationDateKey";
constexpr const char* kFriendsListKey = "facebook_friends_list";

// The client is given this function itself, not its result: the app id, the dialog and graph
// bases, and the reply size limit.
kit::FacebookEndpoints endpoints() {
    const auto& settings = AppSettings::shared();
    return {settings.value("facebook_app_id"), settings.value("facebook_dialog_base"),
            settings.value("facebook_graph_base"), settings.largestReplyBytes()};
}

void networkIndicator(bool visible) { kit::Application::shared().setNetworkActivityIndicatorVisible(visible); }

void showAlert(const char* title, const char* message) {
    kit::AlertView::create(localized(title), localized(message), {}, localized("Yes"))->show();
}

}  // namespace

// Hands one Graph reply to the manager while it lives, telling a friends request from the profile
// one, for the screen that was the main view when it was asked.
class FacebookManager::GraphReply final : public kit::FacebookRequestDelegate {
public:
    // asker is a copy of mainView_ taken when the request was sent, so callbacks go to that
    // screen.
    GraphReply(std::weak_ptr<FacebookManager> manager, bool friends, SNSMainView asker)
        : manager_(std::move(manager)), friends_(friends), asker_(std::move(asker)) {}
    // A profile reply goes wholly to profileLoaded. A friends reply stores the list, then calls
    // every waiting caller with whether the reply held "data".
    void requestDidLoad(const kit::Dict& result) override {
        const auto manager = manager_.lock();
        if (!manager) return;
        if (!friends_) return manager->profileLoaded(result, asker_);
        manager->friendsLoaded(result);
        manager->endFriendsRequests(result.contains("data"));
    }
    // Either kind of failure shows the failure alert and tells the asker's screen; a friends
    // failure also calls the waiting callers with false.
    void requestDidFailWithError(const kit::Error&) override {
        const auto manager = manager_.lock();
        if (!manager) return;
        manager->requestFailed(asker_);
        if (friends_) manager->endFriendsRequests(false);
    }

private:
    std::weak_ptr<FacebookManager> manager_;
    bool friends_;
    SNSMainView asker_;
};

FacebookManager& FacebookManager::sharedManager() {
    static const std::shared_ptr<FacebookManager> manager = create();
    return *manager;
}

// The client is rebuilt here with the manager as its delegate, because a shared pointer to the
// manager exists only once construction is over.
std::shared_ptr<FacebookManager> FacebookManager::create() {
    std::shared_ptr<FacebookManager> manager(new FacebookManager);
    manager->facebook_ = kit::FacebookClient(endpoints, manager);
    // The session is restored only when a token is stored and the expiry is a date; otherwise the
    // client starts without one.
    const auto token = social_tokens::read(social_tokens::kFacebookAccessTokenKey);
    const auto expiry = kit::UserDefaults::standard().objectForKey(kExpirationDateKey);
    if (!token.empty() && expiry.isDate()) {
        manager->facebook_.setAccessToken(token);
        manager->facebook_.setExpirationDate(*expiry.asDate());
    }
    return manager;
}

FacebookManager::FacebookManager() : facebook_(endpoints, {}) {}

void FacebookManager::authorize() {
    facebook_.authorize({"publish_stream", "publish_actions", "read_stream", "read_friendlists"});
}

void FacebookManager::logout() { facebook_.logout(*this); }

void FacebookManager::getMyProfile() {
    facebook_.requestWithGraphPath("me", {{"fields", "name,picture"}},
                                   std::make_shared<GraphReply>(weak_from_this(), false, mainView_));
}

// Each call sends its own request, and the first answer runs the whole queue: two calls before any
// answer both hear the first, and the second answer finds no one waiting.
void FacebookManager::getFriendsList(std::function<void(bool stored)> done) {
    if (done) friendsWaiting_.push_back(std::move(done));
    facebook_.requestWithGraphPath("me/friends", {}, std::make_shared<GraphReply>(weak_from_this(), true, mainView_));
}

void FacebookManager::shareIcon(const kit::Object&, const std::string& postLink, const std::string& iconURL) {
    share("I found the icon of the recommended.", postLink, iconURL);
}

void FacebookManager::shareWP(const kit::Object&, const std::string& postLink, const std::string& wpURL) {
    share("I found a cute wallpaper", postLink, wpURL);
}

void FacebookManager::shareST(const kit::Object&, const std::string& postLink, const std::string& stURL) {
    share("I found a cute Stamp.", postLink, stURL);
}

void FacebookManager::shareCapture(const kit::Object&, const std::string& postLink, const std::string& captureURL) {
    share("Capture on my home screen", postLink, captureURL);
}

// Without a valid session it starts authorization and returns, so this share is not posted.
void FacebookManager::share(const char* nameKey, const std::string& link, const std::string& picture) {
    if (!isSessionValid()) return authorize();
    facebook_.dialog("feed",
                     {{"app_id", AppSettings::shared().value("facebook_app_id")},
                      {"link", link},
                      {"picture", picture},
                      {"name", localized(nameKey)},
                      {"caption", "By Tavelin"}},
                     shared_from_this());
    networkIndicator(true);
}

// The token goes under two keys and the expiry goes to user defaults, which is where create reads
// them back.
void FacebookManager::storeToken(const std::string& token, kit::Date expiresAt) {
    social_tokens::write(social_tokens::kFacebookAccessTokenKey, token);
    social_tokens::write(social_tokens::kFacebookToken, token);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(expiresAt, kExpirationDateKey);
    defaults.synchronize();
}

void FacebookManager::fbDidLogin() {
    getMyProfile();
    storeToken(facebook_.accessToken(), facebook_.expirationDate().value_or(kit::Date()));
    // The screens that link the account hear SucusessAddFacebookAccount with the profile reply,
    // once its id is stored.
    networkIndicator(false);
}

void FacebookManager::fbDidNotLogin(bool) {
    showAlert("Error", "Failed to connection, or connection was canceled in the middle.");
    if (auto screen = mainView_.callbacks()) screen->FacebookLoginFailed();
    networkIndicator(false);
}

// Stored data, including the saved friends list, is cleared only if a token was stored; the
// indicator turns off either way.
void FacebookManager::fbDidLogout() {
    if (!social_tokens::read(social_tokens::kFacebookAccessTokenKey).empty()) {
        social_tokens::remove(social_tokens::kFacebookAccessTokenKey);
        social_tokens::remove(social_tokens::kFacebookToken);
        auto& defaults = kit::UserDefaults::standard();
        defaults.removeObjectForKey(kExpirationDateKey);
        defaults.removeObjectForKey(kFriendsListKey);
        defaults.synchronize();
    }
    networkIndicator(false);
}

void FacebookManager::fbDidExtendToken(const std::string& accessToken, kit::Date expiresAt) {
    storeToken(accessToken, expiresAt);
}

// Nothing is stored without "data"; a "data" that is not an array stores an empty list.
void FacebookManager::friendsLoaded(const kit::Dict& result) {
    if (const auto* data = result.find("data")) {
        kit::Array friends;
        if (const auto* list = data->asArray())
            for (const auto& entry : *list) friends.push_back(entry);
        auto& defaults = kit::UserDefaults::standard();
        defaults.setObject(std::move(friends), kFriendsListKey);
        defaults.synchronize();
    }
    networkIndicator(false);
}

// A missing or inexact id counts as a failed request. The id is kept as decimal text, then the
// screen hears success, its name if given, login success and the second step, in that order.
void FacebookManager::profileLoaded(const kit::Dict& result, const SNSMainView& asker) {
    const auto id = result["id"].exactId();
    if (!id) return requestFailed(asker);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(std::to_string(*id), "facebook_account_id");
    defaults.synchronize();
    if (auto screen = asker.callbacks()) {
        screen->SucusessAddFacebookAccount();
        if (const auto* name = result.find("name")) screen->setMyname(name->stringValue());
        screen->FacebookLoginSucess();
        screen->GoSecondStep();
    }
    networkIndicator(false);
}

void FacebookManager::requestFailed(const SNSMainView& asker) {
    showAlert("Error", "Facebook consolidation failed.");
    if (auto screen = asker.callbacks()) screen->FacebookLoginFailed();
    networkIndicator(false);
}

// The queue is taken out before the calls, so a callback that asks for friends again waits for the
// next answer instead of this one.
void FacebookManager::endFriendsRequests(bool stored) {
    auto waiting = std::move(friendsWaiting_);
    friendsWaiting_.clear();
    for (auto& done : waiting) done(stored);
}

// No URL, or one containing "post_id=", counts as done and shows the confirmation; any other URL
// only turns the indicator off.
void FacebookManager::dialogCompleteWithUrl(const std::optional<kit::URL>& url) {
    if (!url || url->absoluteString().find("post_id=") != std::string::npos)
        showAlert("Confirmation", "Transaction has completed.");
    networkIndicator(false);
}

void FacebookManager::dialogDidNotComplete() { networkIndicator(false); }

void FacebookManager::dialogDidFailWithError(const kit::Error&) { networkIndicator(false); }
