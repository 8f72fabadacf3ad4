#include "social/SA_OAuthTwitterEngine.h"

#include "core/AppSettings.h"
#include "social/ZKTwitterHTTPURLConnection.h"

SA_OAuthTwitterEngine::SA_OAuthTwitterEngine(std::weak_ptr<ZKTwitterEngineDelegate> delegate)
    : ZKTwitterEngine(std::move(delegate)) {}

std::string SA_OAuthTwitterEngine::tokenURL(std::string_view path) const {
    return "https://" + AppSettings::shared().value("twitter_api_host") + std::string(path);
}

std::shared_ptr<SA_OAuthTwitterEngineDelegate> SA_OAuthTwitterEngine::oauthDelegate() const {
    return std::dynamic_pointer_cast<SA_OAuthTwitterEngineDelegate>(delegate());
}

const kit::OAuthConsumer& SA_OAuthTwitterEngine::consumer() {
    if (!consumer_) consumer_ = kit::OAuthConsumer{consumerKey_, consumerSecret_};
    return *consumer_;
}

bool SA_OAuthTwitterEngine::isAuthorized() {
    return (accessToken_ && accessToken_->hasKeyAndSecret()) || restoreCachedAccessToken();
}

bool SA_OAuthTwitterEngine::restoreCachedAccessToken() {
    const auto cache = oauthDelegate();
    const auto cached = cache ? cache->cachedTwitterOAuthDataForUsername(username().value_or("")) : std::string();
    if (!cached.empty()) {
        accessToken_ = kit::OAuthToken::fromReply(cached);
        setUsername(extractUsernameFromHTTPBody(cached));
        return accessToken_->hasKeyAndSecret();
    }
    accessToken_ = kit::OAuthToken{};
    return false;
}

std::optional<kit::URLRequest> SA_OAuthTwitterEngine::authorizeURLRequest() const {
    if (!requestToken_ || requestToken_->key.empty()) return std::nullopt;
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
    if (token && !pin_.empty()) token->verifier = pin_;
    kit::OAuthSignedRequest request(*url, consumer(), std::move(token));
    request.setMethod("POST");
    request.setMaximumBodyLength(AppSettings::shared().largestReplyBytes());
    if (callback) request.setProtocolParameter("oauth_callback", "oob");
    // A signing that fails is told as a failed connection: nothing was sent.
    const auto failed = [this](const kit::Error& error) {
        if (const auto delegate = oauthDelegate()) delegate->twitterOAuthConnectionFailedWithData(error);
        return std::nullopt;
    };
    if (!request.sign()) return failed({kOAuthSigningErrorDomain, 1, "The request could not be signed."});
    const auto result = request.fetchSynchronously();
    if (result.error) return failed(*result.error);
    if (!result.response || result.response->statusCode >= 400) return std::nullopt;
    return kit::stringFromData(result.body);
}

void SA_OAuthTwitterEngine::requestRequestToken() {
    const auto body = exchange(requestTokenURL(), std::nullopt, true);
    if (!body) return;
    requestToken_ = kit::OAuthToken::fromReply(*body);
    if (!pin_.empty()) requestToken_->verifier = pin_;
}

void SA_OAuthTwitterEngine::requestAccessToken() {
    auto body = exchange(accessTokenURL(), requestToken_, false);
    if (!body) return;
    if (!pin_.empty() && body->find("oauth_verifier") == std::string::npos) *body += "&oauth_verifier=" + pin_;
    if (const auto name = extractUsernameFromHTTPBody(*body); name && !name->empty()) {
        setUsername(*name);
        if (const auto delegate = oauthDelegate()) delegate->storeCachedTwitterOAuthData(*body, *name);
    }
    accessToken_ = kit::OAuthToken::fromReply(*body);
}

void SA_OAuthTwitterEngine::setPin(std::string pin) {
    pin_ = std::move(pin);
    if (accessToken_) accessToken_->verifier = pin_;
    if (requestToken_) requestToken_->verifier = pin_;
}

void SA_OAuthTwitterEngine::clearAccessToken() {
    if (const auto delegate = oauthDelegate()) delegate->storeCachedTwitterOAuthData("", username().value_or(""));
    accessToken_.reset();
    consumer_.reset();
    pin_.clear();
    requestToken_.reset();
}

std::optional<std::string> SA_OAuthTwitterEngine::extractUsernameFromHTTPBody(std::optional<std::string_view> body) {
    if (!body) return std::nullopt;
    std::string_view rest = *body;
    while (true) {
        const auto end = std::min(rest.find('&'), rest.size());
        const auto part = rest.substr(0, end);
        const auto eq = part.find('=');
        if (eq != std::string_view::npos && part.find('=', eq + 1) == std::string_view::npos &&
            part.substr(0, eq) == "screen_name")
            return std::string(part.substr(eq + 1));
        if (end == rest.size()) return std::nullopt;
        rest.remove_prefix(end + 1);
    }
}

std::optional<std::string> SA_OAuthTwitterEngine::sendRequest(const std::string& method, const std::string& path,
                                                              const std::optional<std::string>& body,
                                                              TwitterRequestType requestType,
                                                              TwitterResponseKind responseType) {
    const auto url = kit::URL::parse("https://" + APIDomain() + "/" + path);
    if (!url) return std::nullopt;
    kit::OAuthSignedRequest request(*url, consumer(), accessToken_);
    request.setMethod(method.empty() ? "GET" : method);
    const auto& settings = AppSettings::shared();
    request.setValue(clientName_, "X-Twitter-Client");
    request.setValue(clientVersion_, "X-Twitter-Client-Version");
    request.setValue(settings.value("twitter_client_url"), "X-Twitter-Client-URL");
    if (method == "POST") {
        auto text = body.value_or("");
        if (!clientSourceToken_.empty()) {
            text += body ? "&source=" : "?source=";
            text += clientSourceToken_;
        }
        request.setBody(text);
    }
    if (!request.sign()) return std::nullopt;
    auto connection = ZKTwitterHTTPURLConnection::start(request.request(), weak_from_this(), requestType, responseType);
    if (!connection) return std::nullopt;
    return track(std::move(connection));
}
