#pragma once
// The Facebook account manager, made on first use: wraps the Facebook client (the app id and the
// dialog and Graph base addresses from the settings), keeps the session in the user defaults
// (the tokens "FBAccessTokenKey" and "facebook_token" in the keychain, social_tokens; the expiry
// "FBExpirationDateKey", "facebook_account_id" and "facebook_friends_list" in the preferences),
// shares items and captures through the feed dialog and reads the profile ("me") and the friends
// ("me/friends"). Events call the main view back (SNSAccountCallbacks): a profile reply with an
// id, once the id is stored, SucusessAddFacebookAccount, setMyname (when it has a name),
// FacebookLoginSucess and GoSecondStep in this order (each screen answers the ones of its role); a
// sign-in that did not complete, a failed Graph request or a profile without an exact id (a whole
// number 0 or more within 64 bits, as a number or decimal text) FacebookLoginFailed after its alert.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/URL.h"
#include "services/FacebookClient.h"
#include "social/SNSAccountCallbacks.h"

namespace kit {
class Object;
}

class FacebookManager final : public kit::FacebookSessionDelegate,
                              public kit::FacebookDialogDelegate,
                              public std::enable_shared_from_this<FacebookManager> {
public:
    static FacebookManager& sharedManager();
    // A manager restoring the session stored now (the shared one is made on first use); the client
    // and the Graph replies hold it weakly.
    static std::shared_ptr<FacebookManager> create();

    kit::FacebookClient& facebook() { return facebook_; }
    // Takes the sign-in return link of the sign-in under way; any other link: false.
    bool handleOpenURL(const kit::URL& url) { return facebook_.handleOpenURL(url); }
    bool isSessionValid() const { return facebook_.isSessionValid(); }

    // The screen called back (not kept alive); a Graph reply calls back the one that was the main
    // view when its request went.
    void setMainView(const std::shared_ptr<kit::Object>& screen) { mainView_.set(screen); }
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Opens the sign-in page in the browser; the return link ends it.
    void authorize();
    bool isSigningIn() const { return facebook_.isAuthorizing(); }
    void getMyProfile();
    // The client forgets the token; the stored keys go when it reports the log-out.
    void logout();
    // Stores the friends under "facebook_friends_list"; `done` hears whether they were stored.
    void getFriendsList(std::function<void(bool stored)> done = {});

    // The feed dialog of the item or capture; without a valid session, a sign-in instead. The
    // screen argument is not read.
    void shareIcon(const kit::Object& screen, const std::string& postLink, const std::string& iconURL);
    void shareWP(const kit::Object& screen, const std::string& postLink, const std::string& wpURL);
    void shareST(const kit::Object& screen, const std::string& postLink, const std::string& stURL);
    void shareCapture(const kit::Object& screen, const std::string& postLink, const std::string& captureURL);

    // The client's session events.
    void fbDidLogin() override;
    void fbDidNotLogin(bool cancelled) override;
    void fbDidLogout() override;
    void fbDidExtendToken(const std::string& accessToken, kit::Date expiresAt) override;

    // The feed dialog's ends.
    void dialogCompleteWithUrl(const std::optional<kit::URL>& url) override;
    void dialogDidNotComplete() override;
    void dialogDidFailWithError(const kit::Error& error) override;

private:
    FacebookManager();
    class GraphReply;
    void share(const char* nameKey, const std::string& link, const std::string& picture);
    void storeToken(const std::string& token, kit::Date expiresAt);
    void friendsLoaded(const kit::Dict& result);
    // The id links the account (the name is told when given); a profile without one is a failure.
    void profileLoaded(const kit::Dict& result, const SNSMainView& asker);
    void requestFailed(const SNSMainView& asker);
    void endFriendsRequests(bool stored);

    kit::FacebookClient facebook_;
    SNSMainView mainView_;
    std::vector<std::function<void(bool)>> friendsWaiting_;
};
