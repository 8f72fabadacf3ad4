#pragma once
// The Twitter account manager, made on first use.
// A stand-in until the social network clients are built: the PIN page (SA_OAuthTwitterController)
// is answered by the driver or the shell, which puts the account into the engine; whether it is
// authorized is also settable (tests). isFollowed is recorded in the service log as
// ("Twitter", "isFollowed").
#include <memory>
#include <string>

#include "social/SNSAccountCallbacks.h"

// The OAuth engine the PIN page works on: the account it signed in, once authorized.
struct SA_OAuthTwitterEngine {
    bool authorized = false;
    std::string username;
    std::string accountID;
    std::string tokenKey;
    std::string tokenSecret;
};

class TwitterManager final {
public:
    static TwitterManager& sharedManager();

    bool isAuthorized() const { return engine_.authorized; }
    void setAuthorized(bool authorized) { engine_.authorized = authorized; }
    SA_OAuthTwitterEngine& engine() { return engine_; }

    // The screen called back (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_.set(screen); }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Clears the engine's token and the stored keys and id.
    void logout();
    // Stores the signed-in account's keys and id, then calls the screen back.
    void dogetUserInformation();
    std::string getUserName() const { return engine_.username; }
    void isFollowed();

private:
    TwitterManager() = default;
    SA_OAuthTwitterEngine engine_;
    SNSMainView mainView_;
};
