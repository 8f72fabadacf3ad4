/*
 * Adds OAuth 1.0a to the Twitter engine. It makes the consumer from the key and secret on first
 * use, and runs the request-token and access-token exchanges as synchronous signed POSTs. An
 * accepted access-token reply is cached through the delegate, and the cache is read back when no
 * token is held. The consumer and access token then sign each REST request.
 */
#include "social/SA_OAuthTwitterEngine.h"

#include "core/AppSettings.h"
#include "social/ZKTwitterHTTPURLConnection.h"

SA_OAuthTwitterEngine::SA_OAuthTwitterEngine(std::weak_ptr<ZKTwitterEngineDelegate> delegate)
    : ZKTwitterEngine(std::move(delegate)) {}

// The host setting is read on every call, so a changed setting applies to the next URL built.
std::string SA_OAuthTwitterEngine::tokenURL(std::string_view path) const {
    return "https://" + AppSettings::shared().value("twitter_api_host") + std::string(path);
}

// Returns null when the delegate has expired or does not implement the OAuth delegate interface;
// callers then skip caching and error reports.
std::shared_ptr<SA_OAuthTwitterEngineDelegate> SA_OAuthTwitterEngine::oauthDelegate() const {
    return std::dynamic_pointer_cast<SA_OAuthTwitterEngineDelegate>(delegate());
}

// Key and secret changes after first use take effect only once consumer_ is reset, which happens
// in clearAccessToken or after a failed request-token fetch.
const kit::OAuthConsumer& SA_OAuthTwitterEngine::consumer() {
    if (!consumer_) consumer_ = kit::OAuthConsumer{consumerKey_, consumerSecret_};
    return *consumer_;
}

bool SA_OAuthTwitterEngine::isAuthorized() {
    // Restoring from the cache happens as a side effect whenever no usable token is held.
    return (accessToken_ && accessToken_->hasKeyAndSecret()) || restoreCachedAccessToken();
}

bool SA_OAuthTwitterEngine::restoreCachedAccessToken() {
    const auto cache = oauthDelegate();
    const auto cached = cache ? cache->cachedTwitterOAuthDataForUsername(username().value_or("")) : std::string();
    const auto reply = kit::readFormReply(cached, kit::FormDecoding::Escaped);
    // An empty cache, including the one given when there is no delegate, fails even if the parser
    // accepts it. Failure leaves an access token with no key and clears the user id, but keeps the
    // user name.
    if (!cached.empty() && reply && takeAccessTokenReply(*reply)) return true;
    accessToken_ = kit::OAuthToken{};
    userID_.reset();
    return false;
}

bool SA_OAuthTwitterEngine::takeAccessTokenReply(const kit::FormReply& reply) {
    const auto token = kit::OAuthToken::fromReply(reply);
    const auto name = reply.find("screen_name");
    const auto id = reply.find("user_id");
    // Every part is checked before anything is stored, so a refused reply changes no state.
    if (!token.hasKeyAndSecret() || name == reply.end() || name->second.empty() || id == reply.end()) return false;
    const auto userID = kit::Value(id->second).exactId();
    if (!userID) return false;
    setUsername(name->second);
    userID_ = userID;
    accessToken_ = token;
    return true;
}

std::optional<kit::URLRequest> SA_OAuthTwitterEngine::authorizeURLRequest() const {
    if (!requestToken_ || requestToken_->key.empty()) return std::nullopt;
    // The request-token key is percent-escaped into the query.
    const auto url = kit::URL::parse(authorizeURL() + "?oauth_token=" + kit::percentEscape(requestToken_->key));
    if (!url) return std::nullopt;
    kit::URLRequest request;
    request.url = *url;
    return request;
}

std::optional<std::string> SA_OAuthTwitterEngine::exchange(const std::string& address,
                                                           std::optional<kit::OAuthToken> token, bool callback) {
    const auto url = kit::URL::parse(address);
    if (!url) return std::nullopt;
    // The verifier is set on this copy of the token only; the held token is not changed.
    if (token && !pin_.empty()) token->verifier = pin_;
    kit::OAuthSignedRequest request(*url, consumer(), std::move(token));
    request.setMethod("POST");
    request.setMaximumBodyLength(AppSettings::shared().largestReplyBytes());
    // "oob" asks for the out-of-band PIN flow; only the request-token fetch sets it.
    if (callback) request.setProtocolParameter("oauth_callback", "oob");
    // A signing that fails is told as a failed connection: nothing was sent.
    const auto failed = [this](const kit::Error& error) {
        if (const auto delegate = oauthDelegate()) delegate->twitterOAuthConnectionFailedWithData(error);
        return std::nullopt;
    };
    if (!request.sign()) return failed({kOAuthSigningErrorDomain, 1, "The request could not be signed."});
    const auto result = request.fetchSynchronously();
    if (result.error) return failed(*result.error);
    // A non-2xx reply returns nothing without telling the delegate; only signing and connection
    // errors are reported.
    if (!result.succeeded()) return std::nullopt;
    return kit::stringFromData(result.body);
}

void SA_OAuthTwitterEngine::requestRequestToken() {
    const auto body = exchange(requestTokenURL(), std::nullopt, true);
    const auto reply = body ? kit::readFormReply(*body, kit::FormDecoding::Escaped) : std::nullopt;
    const auto token = reply ? std::optional(kit::OAuthToken::fromReply(*reply)) : std::nullopt;
    if (!token || !token->hasKeyAndSecret()) {
        // Dropping the consumer makes OAuthSetup false, so the next sign-in page fetches a request
        // token again.
        consumer_.reset();
        return;
    }
    requestToken_ = token;
    if (!pin_.empty()) requestToken_->verifier = pin_;
}

void SA_OAuthTwitterEngine::requestAccessToken() {
    auto body = exchange(accessTokenURL(), requestToken_, false);
    if (!body) return;
    auto reply = kit::readFormReply(*body, kit::FormDecoding::Escaped);
    if (!reply) return;
    // The PIN is added as oauth_verifier only when the reply lacks that key, and it is appended to
    // the cached text too, so a restored cache parses to the same reply.
    if (!pin_.empty() && reply->emplace("oauth_verifier", pin_).second)
        *body += "&oauth_verifier=" + kit::percentEscape(pin_);
    if (!takeAccessTokenReply(*reply)) return;
    // The reply is cached only after the account has been taken.
    if (const auto delegate = oauthDelegate()) delegate->storeCachedTwitterOAuthData(*body, *username());
}

void SA_OAuthTwitterEngine::setPin(std::string pin) {
    pin_ = std::move(pin);
    if (accessToken_) accessToken_->verifier = pin_;
    if (requestToken_) requestToken_->verifier = pin_;
}

void SA_OAuthTwitterEngine::clearAccessToken() {
    // The cache is cleared under the current user name before the tokens go, and the name itself
    // is kept.
    if (const auto delegate = oauthDelegate()) delegate->storeCachedTwitterOAuthData("", username().value_or(""));
    accessToken_.reset();
    userID_.reset();
    consumer_.reset();
    pin_.clear();
    requestToken_.reset();
}

std::optional<std::string> SA_OAuthTwitterEngine::sendRequest(const std::string& method, const std::string& path,
                                                              const std::optional<std::string>& body,
                                                              TwitterRequestType requestType,
                                                              TwitterResponseKind responseType) {
    const auto url = kit::URL::parse("https://" + APIDomain() + "/" + path);
    if (!url) return std::nullopt;
    kit::OAuthSignedRequest request(*url, consumer(), accessToken_);
    // An empty method is sent as GET, and a body is attached only for POST.
    request.setMethod(method.empty() ? "GET" : method);
    const auto& settings = AppSettings::shared();
    request.setValue(clientName_, "X-Twitter-Client");
    request.setValue(clientVersion_, "X-Twitter-Client-Version");
    request.setValue(settings.value("twitter_client_url"), "X-Twitter-Client-URL");
    if (method == "POST") {
        auto text = body.value_or("");
        if (!clientSourceToken_.empty()) {
            // With a body, "&source=" plus the token is appended to it. Without one, the body
            // becomes "?source=" plus the token.
            text += body ? "&source=" : "?source=";
            text += clientSourceToken_;
        }
        request.setBody(text);
    }
    // A request that cannot be signed, or whose connection does not start, returns nothing;
    // otherwise the connection is handed to track, and its result is returned.
    if (!request.sign()) return std::nullopt;
    auto connection = ZKTwitterHTTPURLConnection::start(request.request(), weak_from_this(), requestType, responseType);
    if (!connection) return std::nullopt;
    return track(std::move(connection));
}
