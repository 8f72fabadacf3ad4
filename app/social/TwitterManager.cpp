/*
 * Keeps one TwitterManager for the process with its OAuth engine, set up from the settings'
 * consumer key and secret and the restored access token. Each request gives a string identifier
 * kept in an optional member, and the answer handlers match an identifier against those members to
 * tell which request answered; unmatched answers are ignored. A checked user lookup stores the
 * token and account id and calls the screen held weakly in mainView_; logout cancels requests and
 * removes the token key, secret and account id.
 */
#include "social/TwitterManager.h"

#include "core/AppSettings.h"
#include "core/Localized.h"
#include "foundation/AsciiCase.h"
#include "foundation/UserDefaults.h"
#include "social/SocialTokens.h"
#include "ui/AlertView.h"

namespace {

// Tells the manager which button of the follow offer was pressed.
class FollowOffer final : public kit::AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(kit::AlertView&, int buttonIndex) override {
        TwitterManager::sharedManager().followOfferAnswered(buttonIndex != 0);
    }
};

bool sameName(const std::string& a, const std::string& b) { return kit::asciiLowercase(a) == kit::asciiLowercase(b); }

void showAlert(const std::string& title, const std::string& message) {
    kit::AlertView::create(title, message, {}, "OK")->show();
}

}  // namespace

TwitterManager& TwitterManager::sharedManager() {
    // new is used because the constructor is private; the manager exists before the engine, which
    // takes the shared_ptr to it.
    static const std::shared_ptr<TwitterManager> manager = [] {
        std::shared_ptr<TwitterManager> made(new TwitterManager);
        made->engine_ = std::make_shared<SA_OAuthTwitterEngine>(made);
        const auto& settings = AppSettings::shared();
        made->engine_->setConsumerKey(settings.value("twitter_consumer_key"));
        made->engine_->setConsumerSecret(settings.value("twitter_consumer_secret"));
        made->engine_->restoreCachedAccessToken();
        return made;
    }();
    return *manager;
}

TwitterManager::TwitterManager() : followOffer_(std::make_shared<FollowOffer>()) {}

void TwitterManager::logout() {
    engine_->clearAccessToken();
    // The account's requests end with it: none of them answers afterwards.
    engine_->cancelRequests();
    // With the identifiers forgotten, any late answer matches no member and is ignored.
    isFollowAPI_.reset();
    followThx_.reset();
    getUserInformationAPI_.reset();
    // A tweet still in flight ends as failed, so its composer hears tweetFailed.
    if (tweeted()) endTweet(false);
    social_tokens::remove(social_tokens::kTwitterTokenKey);
    social_tokens::remove(social_tokens::kTwitterTokenSecret);
    auto& defaults = kit::UserDefaults::standard();
    defaults.removeObjectForKey("twitter_account_id");
    defaults.synchronize();
}

void TwitterManager::dogetUserInformation() { getUserInformationAPI_ = engine_->getUserInformationFor(engine_->username()); }

void TwitterManager::isFollowed() {
    isFollowAPI_ = engine_->isUserTarget(engine_->username(), AppSettings::shared().value("twitter_official_id"));
}

bool TwitterManager::postTweetView(const std::shared_ptr<kit::Object>& composer, const std::string& text) {
    // One tweet at a time: a pending tweet, empty text, an unauthorized engine or a send with no
    // identifier all return false with nothing changed.
    if (tweeted() || text.empty() || !engine_->isAuthorized()) return false;
    const auto identifier = engine_->sendUpdate(text);
    if (!identifier) return false;
    tweetInFlight_ = identifier;
    // The composer becomes the screen that hears the tweet's end, held weakly.
    mainView_.set(composer);
    return true;
}

void TwitterManager::followOfferAnswered(bool follow) {
    // Declining sends nothing; the follow request's identifier later decides between the thanks
    // and the failure alert.
    if (follow) followThx_ = engine_->enableUpdatesFor(AppSettings::shared().value("twitter_official_id"));
}

void TwitterManager::endTweet(bool succeeded) {
    tweetInFlight_.reset();
    if (auto screen = mainView_.callbacks()) succeeded ? screen->tweetSuccess() : screen->tweetFailed();
}

void TwitterManager::requestSucceeded(const std::string& identifier) {
    if (identifier == tweetInFlight_) endTweet(true);
}

void TwitterManager::requestFailed(const std::string& identifier, const kit::Error& error) {
    // A failed follow check shows nothing and leaves isFollowAPI_ set.
    if (identifier == isFollowAPI_) return;
    // A failure is the request's one answer: the records of a reply read in part come to nothing.
    if (identifier == followThx_) {
        followThx_.reset();
        showAlert(localized("Following failed."), error.description);
    } else if (identifier == getUserInformationAPI_) {
        lookupFailed();
    } else if (identifier == tweetInFlight_) {
        showAlert(localized("Your tweeting was failed."), error.description);
        endTweet(false);
    }
}

void TwitterManager::userInfoReceived(const kit::Array& users, const std::string& identifier) {
    if (identifier == followThx_) {
        followThx_.reset();
        kit::AlertView::create("", localized("Thank you for following!"), {}, "OK")->show();
        return;
    }
    if (identifier != getUserInformationAPI_) return;
    // The lookup asks for the user the token was given for: any other id, or none, links nothing.
    const kit::Value& id = users.empty() ? kit::Value::null() : users.front()["id"];
    const auto userID = id.isInteger() ? id.exactId() : std::nullopt;
    if (!userID || userID != engine_->userID()) return lookupFailed();
    getUserInformationAPI_.reset();
    // Nothing is stored until the id check passes, so a failed lookup leaves the keychain items
    // and account id as they were.
    social_tokens::write(social_tokens::kTwitterTokenKey, engine_->getTokenKey());
    social_tokens::write(social_tokens::kTwitterTokenSecret, engine_->getTokenSecret());
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(static_cast<long long>(*userID), "twitter_account_id");
    defaults.synchronize();
    if (auto screen = mainView_.callbacks()) {
        screen->TwitterLoginSucess();
        screen->TwitterGoSecondStep();
        screen->SucusessAddTwitterAccount();
    }
}

// Clearing the identifier first makes any later answer to the lookup be ignored.
void TwitterManager::lookupFailed() {
    getUserInformationAPI_.reset();
    kit::AlertView::create(localized("Error"), localized("Twitter authentication failed."), {}, localized("Yes"))
        ->show();
    if (auto screen = mainView_.callbacks()) screen->TwitterLoginFailed();
}

void TwitterManager::miscInfoReceived(const kit::Array& objects, const std::string& identifier) {
    // The record whose screen_name matches the signed-in user decides: already following ends
    // silently, otherwise the offer is shown once; no matching record shows nothing.
    if (identifier != isFollowAPI_) return;
    const auto user = getUserName();
    for (const auto& record : objects) {
        if (!sameName(record["screen_name"].stringValue(), user)) continue;
        if (record["following"].boolValue()) return;
        kit::AlertView::create(localized("You succeeded in cooperating with Twitter."),
                               localized("Would you like to follow Tavelin's official account which gives you "
                                         "updated icon information and discount information?"),
                               followOffer_, localized("No"), {localized("Follow")})
            ->show();
        return;
    }
}

void TwitterManager::storeCachedTwitterOAuthData(const std::string& data, const std::string& /*username*/) {
    // The username is not read: one keychain item holds the token reply of whichever account
    // stored it last.
    social_tokens::write(social_tokens::kTwitterAuthData, data);
}

std::string TwitterManager::cachedTwitterOAuthDataForUsername(const std::string& /*username*/) {
    return social_tokens::read(social_tokens::kTwitterAuthData);
}
