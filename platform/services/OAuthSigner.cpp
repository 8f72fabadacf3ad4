/*
 * Signs requests with OAuth 1.0 HMAC-SHA1. sign() draws a nonce, gathers the protocol parameters,
 * builds the base string from them, the query and any form body, then appends the signature and
 * writes all of them, encoded, into the Authorization header. parseOAuthHeader,
 * oauthSignatureBaseString and oauthHMACSHA1Signature are the same steps, open to code that checks
 * a signature. The nonce source is one process-wide setting.
 */
#include "services/OAuthSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/AsciiCase.h"
#include "foundation/Date.h"
#include "foundation/URL.h"

namespace kit {

namespace {

std::string encode(std::string_view text) { return percentEscape(text); }

// scheme://authority/path in lower case scheme and host, without a default port, query or fragment.
std::string baseAddress(const URL& url) {
    const std::string& text = url.absoluteString();
    const auto scheme = asciiLowercase(url.scheme());
    const auto authorityStart = text.find("//") == std::string::npos ? text.size() : text.find("//") + 2;
    const auto pathStart = std::min(text.find_first_of("/?#", authorityStart), text.size());
    auto authority = asciiLowercase(text.substr(authorityStart, pathStart - authorityStart));
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    const std::string defaultPort = scheme == "https" ? ":443" : scheme == "http" ? ":80" : "";
    if (!defaultPort.empty() && authority.ends_with(defaultPort)) authority.resize(authority.size() - defaultPort.size());
    const auto pathEnd = std::min(text.find_first_of("?#", pathStart), text.size());
    auto path = text.substr(pathStart, pathEnd - pathStart);
    if (path.empty()) path = "/";
    return scheme + "://" + authority + path;
}

// 16 random bytes as hex; none when the draw fails.
std::optional<std::string> randomNonce() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
    std::string hex;
    for (auto b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

// Empty until setOAuthNonceSource sets it; sign() then falls back to randomNonce.
OAuthNonceSource& nonceSource() {
    static OAuthNonceSource source;
    return source;
}

bool isFormPost(const URLRequest& request) {
    const auto type = request.value("Content-Type");
    // Only a non-empty body with a form Content-Type, in any letter case, is signed as parameters.
    return !request.body.empty() && type && asciiLowercase(*type).starts_with("application/x-www-form-urlencoded");
}

}  // namespace

OAuthToken OAuthToken::fromReply(const FormReply& reply) {
    // A member the reply lacks becomes "".
    const auto member = [&reply](const char* name) {
        const auto it = reply.find(name);
        return it == reply.end() ? std::string() : it->second;
    };
    return {member("oauth_token"), member("oauth_token_secret"), member("oauth_verifier")};
}

std::optional<OAuthParameters> parseOAuthHeader(std::string_view header) {
    if (!header.starts_with("OAuth ")) return std::nullopt;
    header.remove_prefix(6);
    OAuthParameters parameters;
    // Pairs are name="value", separated by any run of spaces and commas. A value ends at its first
    // '"', so it holds no raw quote. Example: `OAuth realm="", oauth_nonce="a%20b"` gives
    // ("realm","") and ("oauth_nonce","a b").
    while (!header.empty()) {
        while (!header.empty() && (header.front() == ' ' || header.front() == ',')) header.remove_prefix(1);
        if (header.empty()) break;
        const auto eq = header.find("=\"");
        if (eq == std::string_view::npos) return std::nullopt;
        const auto close = header.find('"', eq + 2);
        if (close == std::string_view::npos) return std::nullopt;
        const auto name = header.substr(0, eq);
        const auto value = header.substr(eq + 2, close - eq - 2);
        auto decodedName = percentUnescapeBytes(name);
        auto decodedValue = percentUnescapeBytes(value);
        if (!decodedName || !decodedValue) return std::nullopt;
        parameters.emplace_back(std::move(*decodedName), std::move(*decodedValue));
        header.remove_prefix(close + 1);
    }
    return parameters;
}

std::string oauthSignatureBaseString(std::string_view method, const URL& url, const OAuthParameters& protocolParameters,
                                     std::string_view formBody) {
    std::vector<std::pair<std::string, std::string>> encoded;
    const auto add = [&encoded](const OAuthParameters& pairs, bool fromHeader) {
        for (const auto& [name, value] : pairs) {
            // realm and oauth_signature are left out only when they come from the header; query or
            // body parameters with those names are signed.
            if (fromHeader && (name == "realm" || name == "oauth_signature")) continue;
            encoded.emplace_back(encode(name), encode(value));
        }
    };
    add(protocolParameters, true);
    add(decodeFormPairs(url.query()), false);
    add(decodeFormPairs(formBody), false);
    // Sorting the encoded pairs compares bytes of the encoded name, then of the value, so equal
    // names keep a defined order.
    std::sort(encoded.begin(), encoded.end());
    std::string normalized;
    for (const auto& [name, value] : encoded) {
        if (!normalized.empty()) normalized += '&';
        normalized += name + '=' + value;
    }
    std::string upperMethod(method);
    for (auto& c : upperMethod) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upperMethod + '&' + encode(baseAddress(url)) + '&' + encode(normalized);
}

std::string oauthHMACSHA1Signature(std::string_view baseString, std::string_view consumerSecret,
                                   std::string_view tokenSecret) {
    const auto key = encode(consumerSecret) + '&' + encode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(baseString.data()),
         baseString.size(), digest, &length);
    // Base64 needs 4 characters per 3 bytes, rounded up: SHA-1's 20 bytes give 4 * 7 = 28.
    std::string base64(4 * ((length + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest, static_cast<int>(length));
    return base64;
}

OAuthSignedRequest::OAuthSignedRequest(const URL& url, OAuthConsumer consumer, std::optional<OAuthToken> token)
    : consumer_(std::move(consumer)), token_(std::move(token)) {
    request_.url = url;
    request_.timeoutInterval = kTimeout;
    request_.cachePolicy = CachePolicy::ReloadIgnoringLocalCacheData;
}

void OAuthSignedRequest::setProtocolParameter(std::string name, std::string value) {
    extraProtocolParameters_.emplace_back(std::move(name), std::move(value));
}

void setOAuthNonceSource(OAuthNonceSource source) { nonceSource() = std::move(source); }

bool OAuthSignedRequest::sign() {
    // A failed draw returns before the request is touched, so nothing is put on it.
    const auto nonce = nonceSource() ? nonceSource()() : randomNonce();
    if (!nonce) return false;
    // Set before isFormPost runs, so the body of a POST is always part of the signature.
    if (request_.method == "POST" && !request_.body.empty())
        request_.setValue("application/x-www-form-urlencoded", "Content-Type");
    OAuthParameters parameters = {
        {"oauth_consumer_key", consumer_.key},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", std::to_string(static_cast<long long>(Clock::now()))},
        {"oauth_nonce", *nonce},
        {"oauth_version", "1.0"},
    };
    if (token_ && !token_->key.empty()) parameters.emplace_back("oauth_token", token_->key);
    if (token_ && !token_->verifier.empty()) parameters.emplace_back("oauth_verifier", token_->verifier);
    // Extra parameters come after the standard ones and are signed and sent like them.
    parameters.insert(parameters.end(), extraProtocolParameters_.begin(), extraProtocolParameters_.end());
    const std::string body = isFormPost(request_) ? std::string(request_.body.begin(), request_.body.end()) : "";
    const auto base = oauthSignatureBaseString(request_.method, request_.url, parameters, body);
    // The signature goes into the list only after the base string is built, so it never signs
    // itself.
    parameters.emplace_back("oauth_signature",
                            oauthHMACSHA1Signature(base, consumer_.secret, token_ ? token_->secret : ""));
    std::string header = "OAuth realm=\"\"";
    for (const auto& [name, value] : parameters) header += ", " + encode(name) + "=\"" + encode(value) + '"';
    request_.setValue(std::move(header), "Authorization");
    return true;
}

}  // namespace kit
