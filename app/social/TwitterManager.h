#pragma once
// The Twitter account manager, made on first use: owns the OAuth engine (the consumer from the
// settings), keeps the token reply ("authData") and the account's token in the keychain
// (social_tokens) and its id under "twitter_account_id", looks the user up after a sign-in, posts
// one tweet at a time for the composer, and checks and offers to follow the official account.
// Replies call the main view back (SNSAccountCallbacks): a user lookup TwitterLoginSucess,
// TwitterGoSecondStep and SucusessAddTwitterAccount (each screen answers the one of its role), a
// failed lookup, or one whose first record's "id" is not the integer id the token was given for,
// TwitterLoginFailed after the "Twitter authentication failed." alert, a tweet
// tweetSuccess or tweetFailed. Each request is answered once: a failure reported is never followed
// by the records of a reply read in part. The token is stored with the lookup's reply.
#include <memory>
#include <optional>
#include <string>

#include "social/SA_OAuthTwitterEngine.h"
#include "social/SNSAccountCallbacks.h"

namespace kit {
class AlertViewDelegate;
}

class TwitterManager final : public ZKTwitterEngineDelegate, public SA_OAuthTwitterEngineDelegate {
public:
    static TwitterManager& sharedManager();

    SA_OAuthTwitterEngine& engine() { return *engine_; }
    bool isAuthorized() { return engine_->isAuthorized(); }
    std::string getUserName() const { return engine_->username().value_or(""); }
    std::string getTokenKey() const { return engine_->getTokenKey(); }
    std::string getTokenSecret() const { return engine_->getTokenSecret(); }

    // The screen called back (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_.set(screen); }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Clears the engine's token ("authData" becomes "") and the stored keys and id, and ends the
    // account's requests (a tweet in flight fails); the account name the screens keep stays.
    void logout();
    void dogetUserInformation();
    void isFollowed();
    // Sends the tweet and makes `composer` the main view; false, sending nothing, while a tweet is
    // in flight, for an empty text, when not signed in or when the engine started nothing.
    bool postTweetView(const std::shared_ptr<kit::Object>& composer, const std::string& text);
    bool tweeted() const { return tweetInFlight_.has_value(); }

    // The follow offer's answer: any button but "No" follows the official account.
    void followOfferAnswered(bool follow);

    // The engine's reports.
    void requestSucceeded(const std::string& identifier) override;
    void requestFailed(const std::string& identifier, const kit::Error& error) override;
    void userInfoReceived(const kit::Array& users, const std::string& identifier) override;
    void miscInfoReceived(const kit::Array& objects, const std::string& identifier) override;
    void storeCachedTwitterOAuthData(const std::string& data, const std::string& username) override;
    std::string cachedTwitterOAuthDataForUsername(const std::string& username) override;

private:
    TwitterManager();
    // Ends the tweet in flight once, on the first report under its identifier.
    void endTweet(bool succeeded);
    // Ends the user lookup as failed: nothing of the account is stored.
    void lookupFailed();

    std::shared_ptr<SA_OAuthTwitterEngine> engine_;  // holds the manager weakly as its delegate
    SNSMainView mainView_;
    std::optional<std::string> tweetInFlight_;
    std::optional<std::string> isFollowAPI_;
    std::optional<std::string> followThx_;
    std::optional<std::string> getUserInformationAPI_;
    std::shared_ptr<kit::AlertViewDelegate> followOffer_;
};
