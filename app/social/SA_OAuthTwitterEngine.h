#pragma once
// The Twitter REST engine with OAuth 1.0a sign-in: fetches a request token, gives the PIN page the
// authorize address, exchanges the request token and the PIN for an access token (both exchanges
// synchronous, at most the signer's 10 s), keeps the access token (its delegate may cache the token
// reply) and signs every REST request with the consumer and the access token. Twitter's host is
// the setting "twitter_api_host"; connections verify TLS as every other one does.
// Every token reply is read once by kit::readFormReply, and one that repeats a key is refused. A
// request token is taken only with its key and secret; an access token only with its key and
// secret, a screen name and a user id (an exact id), all of the same reply. A token exchange that
// fails, or whose reply is refused, keeps nothing: no token, no cache, no name, and no consumer
// after a failed request token, so that the next sign-in starts again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/OAuthSigner.h"
#include "social/ZKTwitterEngine.h"

// The error of an exchange whose request could not be signed (no nonce could be drawn).
inline constexpr const char* kOAuthSigningErrorDomain = "OAuthSigning";

// What the OAuth engine asks of its delegate, when the delegate is one of these.
class SA_OAuthTwitterEngineDelegate {
public:
    virtual ~SA_OAuthTwitterEngineDelegate() = default;
    virtual void storeCachedTwitterOAuthData(const std::string& /*data*/, const std::string& /*username*/) {}
    virtual std::string cachedTwitterOAuthDataForUsername(const std::string& /*username*/) { return {}; }
    virtual void twitterOAuthConnectionFailedWithData(const kit::Error& /*error*/) {}
};

class SA_OAuthTwitterEngine final : public ZKTwitterEngine {
public:
    explicit SA_OAuthTwitterEngine(std::weak_ptr<ZKTwitterEngineDelegate> delegate);

    void setConsumerKey(std::string key) { consumerKey_ = std::move(key); }
    void setConsumerSecret(std::string secret) { consumerSecret_ = std::move(secret); }
    // On the host the settings name now.
    std::string requestTokenURL() const { return tokenURL("/oauth/request_token"); }
    std::string accessTokenURL() const { return tokenURL("/oauth/access_token"); }
    std::string authorizeURL() const { return tokenURL("/oauth/authorize"); }

    // Made from the key and secret on first use.
    const kit::OAuthConsumer& consumer();
    bool OAuthSetup() const { return consumer_.has_value(); }
    // Whether an access token with a key and a secret is held, restored from the cache when none is.
    bool isAuthorized();
    // Takes the access token and the user name from the delegate's cached token reply (an empty
    // cache leaves a token without key and secret); whether the token has a key and a secret.
    bool restoreCachedAccessToken();
    // The authorize page for the request token; none without a request token.
    std::optional<kit::URLRequest> authorizeURLRequest() const;

    void requestRequestToken();
    void requestAccessToken();
    // Also the verifier of the request and access tokens.
    void setPin(std::string pin);
    const std::string& pin() const { return pin_; }

    // The user id the access token was given for; none without an access token.
    std::optional<std::int64_t> userID() const { return userID_; }
    std::string getTokenKey() const { return accessToken_ ? accessToken_->key : std::string(); }
    std::string getTokenSecret() const { return accessToken_ ? accessToken_->secret : std::string(); }
    // Signs out: the cache gets "", and the consumer, the PIN and both tokens go. The user name stays.
    void clearAccessToken();

protected:
    std::optional<std::string> sendRequest(const std::string& method, const std::string& path,
                                           const std::optional<std::string>& body, TwitterRequestType requestType,
                                           TwitterResponseKind responseType) override;

private:
    std::shared_ptr<SA_OAuthTwitterEngineDelegate> oauthDelegate() const;
    // A signed POST run to its end; the body of a reply in 2xx, none otherwise.
    std::optional<std::string> exchange(const std::string& url, std::optional<kit::OAuthToken> token, bool callback);

    std::string tokenURL(std::string_view path) const;
    // Takes the account of an access-token reply (fresh or cached); false, keeping nothing, when
    // the reply is refused or lacks any part of the account.
    bool takeAccessTokenReply(const kit::FormReply& reply);

    std::string consumerKey_;
    std::string consumerSecret_;
    std::optional<kit::OAuthConsumer> consumer_;
    std::optional<kit::OAuthToken> requestToken_;
    std::optional<kit::OAuthToken> accessToken_;
    std::optional<std::int64_t> userID_;
    std::string pin_;
};
