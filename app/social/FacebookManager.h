#pragma once
// The Facebook account manager, made on first use.
// A stand-in until the social network clients are built: authorize() waits for the answer of the
// driver or the shell (answerSignIn); whether a session is valid is also settable (tests). Each
// share is recorded in the service log as ("Facebook", "shareIcon", "shareWP" or "shareST", the
// link, {"picture"}); without a valid session a share records "signIn" instead. getFriendsList is
// recorded as ("Facebook", "getFriendsList").
#include <functional>
#include <memory>
#include <string>

#include "foundation/URL.h"
#include "social/SNSAccountCallbacks.h"
#include "social/SNSSignInAnswer.h"

namespace kit {
class Object;
}

class FacebookManager final {
public:
    static FacebookManager& sharedManager();

    bool handleOpenURL(const kit::URL& url);  // no sign-in return is handled yet: NO
    bool isSessionValid() const { return sessionValid_; }
    void setSessionValid(bool valid) { sessionValid_ = valid; }

    // The screen called back (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_.set(screen); }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Starts a sign-in. On success the token is stored and the profile fetched; the screen is
    // called back once the profile's id is stored. On failure or cancel: an alert and
    // FacebookLoginFailed.
    void authorize();
    bool isSigningIn() const { return signingIn_; }
    void answerSignIn(const SNSSignInAnswer& answer);
    // Reads the signed-in profile again: stores its id and calls the screen back; without a
    // session, the "Facebook consolidation failed." alert and FacebookLoginFailed.
    void getMyProfile();
    // Forgets the token and the stored friends.
    void logout();
    // Stores the friends under "facebook_friends_list"; `done` hears whether they were stored.
    void getFriendsList(std::function<void(bool stored)> done = {});

    // The screen argument is not read.
    void shareIcon(const kit::Object& screen, const std::string& postLink, const std::string& iconURL);
    void shareWP(const kit::Object& screen, const std::string& postLink, const std::string& wpURL);
    void shareST(const kit::Object& screen, const std::string& postLink, const std::string& stURL);

private:
    FacebookManager() = default;
    void share(const char* action, const std::string& link, const std::string& picture);
    bool sessionValid_ = false;
    bool signingIn_ = false;
    SNSSignInAnswer profile_;  // of the latest sign-in
    SNSMainView mainView_;
};
