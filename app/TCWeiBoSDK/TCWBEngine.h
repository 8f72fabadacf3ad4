#pragma once
// The Tencent Weibo open-platform client. Sign-in: the OAuth 2 page (implicit grant, a random
// "state" for each sign-in) presented over rootViewController; its token text fills the fields,
// the user defaults "tencent_token" (a secret key), "tencent_account_id" and "tencent_user_name",
// and six keychain items under "TC_<app key>_WeiBoServiceName". Calls: "/api/<method>?" with the
// six common pairs; an expired token is first refreshed synchronously (written back to the
// keychain); each call's report goes to its own delegate and callbacks through the request table,
// a reply the platform refuses (tcwbRefusalOf) to the failure callback.
// No call is sent without an access token and an openid. One engine, owned by TCWeiboManager.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TCWeiBoSDK/TCWBAuthorizeViewController.h"
#include "TCWeiBoSDK/TCWBError.h"
#include "TCWeiBoSDK/TCWBRequest.h"

namespace kit {
class Image;
class ViewController;
}  // namespace kit

class TCWBEngine final : public kit::Object, public WBRequestDelegate, public TCWBAuthorizeViewControllerDelegate {
public:
    static std::shared_ptr<TCWBEngine> create(std::string appKey, std::string appSecret, std::string redirectURI);
    // The service's web address ending in "/": the redirect address registered with the platform.
    static std::string defaultRedirectURI();

    // Sign-in and tokens.
    void logInWithDelegate(std::weak_ptr<kit::Object> delegate, TCWBPlainSelector onSuccess, TCWBErrorSelector onFailure);
    bool isLoggedIn() const;
    bool isAuthorizeExpired();  // now later than expireTime; then the keychain items and access token go
    bool logOut();
    // Applies a token text that grants a token (TCWBTokenGrant); false, changing nothing, for any other.
    bool saveAccessTokenInfo(const std::string& tokenText);
    bool saveAuthorizeDataToKeychain();
    void readAuthorizeDataFromKeychain();
    bool deleteAuthorizeDataInKeychain();
    std::string urlSchemeString() const { return "TC_" + appKey_; }
    std::string keychainServiceName() const { return urlSchemeString() + "_WeiBoServiceName"; }
    // The reply of a synchronous GET of "/cgi-bin/oauth2/access_token"; nothing without a reply
    // in 2xx.
    std::optional<std::string> refreshAccessToken(const std::string& clientId, const std::string& grantType,
                                                  const std::string& refreshToken);
    // Opens the broadcast composer, after a sign-in page in a nested run of the main loop when
    // signed out (a page closed without a token returns with nothing opened and no callback).
    void UIBroadCastMsgWithContent(const std::string& content, std::shared_ptr<const kit::Image> image,
                                   std::optional<kit::Dict> reserved, std::weak_ptr<kit::Object> delegate,
                                   TCWBPlainSelector onPostStart, TCWBResultSelector onPostSuccess,
                                   TCWBErrorSelector onPostFailure);

    // Open-API calls.
    void initRequestWithMethodName(const std::string& methodName, const std::string& httpMethod, kit::Dict params,
                                   TCWBPostDataType postDataType, std::weak_ptr<kit::Object> delegate,
                                   TCWBResultSelector onSuccess, TCWBErrorSelector onFailure);
    void cancelSpecifiedDelegateAllRequest(const kit::Object* delegate);
    void cancelAllRequest();
    std::string deviceIPAdress() const;

    struct Location {
        double longitude = 0;
        double latitude = 0;
    };
    void postTextTweetWithFormat(const std::string& format, const std::optional<std::string>& content,
                                 const std::optional<std::string>& clientIP, const std::optional<Location>& location,
                                 const std::optional<kit::Dict>& reserved, std::weak_ptr<kit::Object> delegate,
                                 TCWBResultSelector onSuccess, TCWBErrorSelector onFailure);
    // `pic` is an image or data.
    void postPictureTweetWithFormat(const std::string& format, const std::optional<std::string>& content,
                                    const std::optional<std::string>& clientIP, const std::optional<kit::Value>& pic,
                                    const std::optional<std::string>& compatibleFlag,
                                    const std::optional<Location>& location, const std::optional<kit::Dict>& reserved,
                                    std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                    TCWBErrorSelector onFailure);
    void getFriendMutualListWithFormat(const std::string& format, const std::optional<std::string>& name,
                                       const std::optional<std::string>& fopenID, int reqNum, int startIndex,
                                       int install, std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                       TCWBErrorSelector onFailure);
    void getFriendIntimateListWithFormat(const std::string& format, int reqNum, std::weak_ptr<kit::Object> delegate,
                                         TCWBResultSelector onSuccess, TCWBErrorSelector onFailure);
    void gethtRecentUsedWithFormat(const std::string& format, int reqNum, int page, int sortType,
                                   std::weak_ptr<kit::Object> delegate, TCWBResultSelector onSuccess,
                                   TCWBErrorSelector onFailure);

    // Fields.
    const std::string& appKey() const { return appKey_; }
    const std::string& appSecret() const { return appSecret_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& name() const { return name_; }
    const std::string& openId() const { return openId_; }
    const std::string& openKey() const { return openKey_; }
    const std::string& refreshToken() const { return refreshToken_; }
    const std::string& redirectURI() const { return redirectURI_; }
    void setRedirectURI(std::string uri) { redirectURI_ = std::move(uri); }
    const std::string& ip_iphone() const { return ip_iphone_; }
    double expireTime() const { return expireTime_; }
    bool isRefreshTokenSuccess() const { return isRefreshTokenSuccess_; }
    std::shared_ptr<kit::ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<kit::ViewController> root) { rootViewController_ = std::move(root); }
    std::size_t requestCount() const { return httpRequests_.size(); }
    // The sign-in page presented last, while it has not reported.
    std::shared_ptr<TCWBAuthorizeViewController> signInPage() const;
    static bool keychainReloadPending();

    // The sign-in page's and the requests' reports.
    void authorizeDidSucceedWithAccessToken(TCWBAuthorizeViewController&, const std::string& tokenText) override;
    void authorizeDidFailuredWithError(TCWBAuthorizeViewController&, const TCWBError& error) override;
    void requestDidFinishLoadingWithResult(TCWBRequest& request, const kit::Value& result) override;
    void requestDidFailWithError(TCWBRequest& request, const TCWBError& error) override;

    TCWBEngine() = default;

private:
    struct Entry {
        std::shared_ptr<TCWBRequest> request;
        DelegateObject delegate;
        TCWBResultSelector success;
        TCWBErrorSelector failure;
    };
    // The sign-in page for a new sign-in, over rootViewController; nothing without one.
    std::shared_ptr<TCWBAuthorizeViewController> presentSignInPage(std::weak_ptr<TCWBAuthorizeViewControllerDelegate> delegate);
    // Stores a token text; the failure it gives (tokenTextError) when it grants nothing.
    std::optional<TCWBError> applySignIn(const std::string& tokenText);
    void saveToKeychainWithRetry();
    void managerRequestWithRequest(std::shared_ptr<TCWBRequest> request, std::weak_ptr<kit::Object> delegate,
                                   TCWBResultSelector success, TCWBErrorSelector failure);
    Entry* entryOf(const TCWBRequest& request);
    static void fail(const std::weak_ptr<kit::Object>& delegate, const TCWBErrorSelector& failure, const TCWBError& error);

    std::string appKey_;
    std::string appSecret_;
    std::string accessToken_;
    std::string name_;
    std::string openId_;
    std::string openKey_;
    std::string refreshToken_;
    std::string redirectURI_;
    std::string ip_iphone_;
    double expireTime_ = 0;
    bool isRefreshTokenSuccess_ = true;
    std::optional<TCWBError> refreshError_;  // of the refresh that turned isRefreshTokenSuccess_ off
    std::weak_ptr<kit::Object> temp_delegate_;
    TCWBPlainSelector onLoginSuccess_;
    TCWBErrorSelector onLoginFailure_;
    std::vector<Entry> httpRequests_;
    std::weak_ptr<kit::ViewController> rootViewController_;
    std::weak_ptr<TCWBAuthorizeViewController> signInPage_;
};
