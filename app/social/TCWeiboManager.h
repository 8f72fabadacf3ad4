#pragma once
// The Tencent Weibo account manager, made on first use: it owns the one TCWBEngine (the app key
// and secret from the settings, the service's web address ending in "/" as redirect address) and
// turns the engine's sign-in results into the callbacks of the screen set last with setMainView.
// A failed sign-in (except a page closed without a token) or a failed or refused broadcast shows the
// error's domain and code with "确定". A successful sign-in leaves "tencent_token" (keychain),
// "tencent_account_id" and "tencent_user_name" (the "nick", still percent-encoded) in the user
// defaults.
#include <memory>
#include <string>

#include "TCWeiBoSDK/TCWBError.h"
#include "social/SNSAccountCallbacks.h"
#include "social/SNSSignInAnswer.h"

class TCWBEngine;

class TCWeiboManager final {
public:
    static TCWeiboManager& sharedManager();

    TCWBEngine& weiboEngine() { return *weiboEngine_; }
    // A new engine, read from the current keychain (a new sandbox in tests, the shell's reset).
    void reloadEngine();

    // Whether the engine holds a user name, an access token and a refresh token.
    bool isSessionValid() const;

    // The screen to call back after a sign-in, over which the pages are presented (not kept alive).
    void setMainView(const std::shared_ptr<kit::Object>& screen);
    std::shared_ptr<kit::Object> mainView() const { return mainView_.get(); }

    // Presents the sign-in page over the main view.
    void onLogin();
    // Whether a sign-in page is up; answerSignIn acts on it as a person would on the network's
    // page: allows (the redirect with the answer's token, id and name), refuses (an error
    // redirect) or cancels.
    bool isSigningIn() const;
    void answerSignIn(const SNSSignInAnswer& answer);
    // Signs the engine out; the three user defaults go when that worked and "tencent_token" was set.
    void onLogout();

    // Opens the composer with `comment` and "Icon.png"; the address and the screen are not read.
    void sharePictURL(const std::string& pictURL, const std::string& comment, const kit::Object& mainView);

    // The signed-in user's nick as shown: "tencent_user_name" with its escapes decoded.
    static std::string userNameForDisplay();

    // The engine's callbacks.
    void onSuccessLogin();
    void onFailureLogin(const TCWBError& error);
    void onPostMsgStart() {}
    void onPostMsgSucceed(const kit::Value&) {}
    // A failed or refused post (the engine routes a refusal here): the failure alert.
    void onPostMsgFailed(const TCWBError& error);

private:
    TCWeiboManager();
    void showFailure(const TCWBError& error);

    std::shared_ptr<TCWBEngine> weiboEngine_;
    std::shared_ptr<kit::Object> self_;  // the engine's delegate handle for this manager
    SNSMainView mainView_;
};
