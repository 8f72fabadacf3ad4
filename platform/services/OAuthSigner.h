#pragma once
// OAuth 1.0 request signing (RFC 5849) with HMAC-SHA1: consumers, tokens and signed requests.
// A signed request carries `Authorization: OAuth realm="", ...` with oauth_version "1.0", the
// token's key when it has one and its verifier when set; every signing draws a new random nonce
// (a failed draw fails the signing: no nonce is ever made up) and takes its timestamp from the
// settable clock. A signed POST with a body is sent as
// application/x-www-form-urlencoded; fetches ignore local caches and time out after 10 s.
// The free functions below are the pieces of a signature, shared by whoever checks one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FormReply.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"

namespace kit {

struct OAuthConsumer {
    std::string key;
    std::string secret;
};

struct OAuthToken {
    std::string key;
    std::string secret;
    std::string verifier;  // the PIN of a sign-in, "" when none

    // oauth_token, oauth_token_secret and oauth_verifier of a token reply read by readFormReply.
    static OAuthToken fromReply(const FormReply& reply);
    bool hasKeyAndSecret() const { return !key.empty() && !secret.empty(); }
};

using OAuthParameters = std::vector<std::pair<std::string, std::string>>;

class OAuthSignedRequest {
public:
    static constexpr double kTimeout = 10;

    OAuthSignedRequest(const URL& url, OAuthConsumer consumer, std::optional<OAuthToken> token);

    void setMethod(std::string method) { request_.method = std::move(method); }
    void setBody(std::string_view body) { request_.body.assign(body.begin(), body.end()); }
    void setValue(std::string value, std::string_view field) { request_.setValue(std::move(value), field); }
    void setMaximumBodyLength(std::int64_t bytes) { request_.maximumBodyLength = bytes; }
    // Off: a redirect is the response.
    void setFollowsRedirects(bool follows) { request_.followsRedirects = follows; }
    // A protocol parameter of the header beyond the standard ones (oauth_callback).
    void setProtocolParameter(std::string name, std::string value);

    // Puts the Authorization header (and the form Content-Type of a POST body) on the request;
    // false, with nothing put, when no nonce could be drawn.
    [[nodiscard]] bool sign();
    const URLRequest& request() const { return request_; }
    URLConnection::SyncResult fetchSynchronously() const { return URLConnection::sendSynchronousRequest(request_); }

private:
    URLRequest request_;
    OAuthConsumer consumer_;
    std::optional<OAuthToken> token_;
    OAuthParameters extraProtocolParameters_;
};

// The protocol parameters of an Authorization header, decoded to their exact bytes, in their
// order ("OAuth" and nothing else before them; realm included). None when the header is not an
// OAuth one or holds a '%' without two hex digits.
std::optional<OAuthParameters> parseOAuthHeader(std::string_view header);
// The signature base string: the method, the base address (no query, no default port) and
// every parameter of the header but realm and oauth_signature, of the query and of a form body,
// each encoded, sorted by name then value.
std::string oauthSignatureBaseString(std::string_view method, const URL& url, const OAuthParameters& protocolParameters,
                                     std::string_view formBody);
// HMAC-SHA1 under "consumer secret&token secret" (both encoded), as base64.
std::string oauthHMACSHA1Signature(std::string_view baseString, std::string_view consumerSecret,
                                   std::string_view tokenSecret);
// Where the nonces of the signings come from: nothing means 16 random bytes as hex; a source
// that gives none fails the signing. Tests set a fixed one.
using OAuthNonceSource = std::function<std::optional<std::string>()>;
void setOAuthNonceSource(OAuthNonceSource source);

}  // namespace kit
