/*
 * Asks the network named by social credentials which account their token belongs to, and compares
 * that account with the claimed sns_id. Each network has its own asker that returns the account id
 * text, or "" on any failure. fetch and answerOf turn an exchange into a JSON object or nothing,
 * so a failed exchange and an answer that is no object both end as "". The Session overload puts
 * the session's networks in a local and runs the blocking exchange inside session.unlocked, so the
 * write lock is not held while the network is awaited.
 */
#include "SocialProof.h"

#include <optional>

#include "Credentials.h"
#include "Route.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "services/OAuthSigner.h"
#include "services/TencentAnswer.h"

namespace service {
namespace {

constexpr double kTimeout = kit::OAuthSignedRequest::kTimeout;
// The most body bytes a request may take from any network: 64 KiB.
constexpr std::int64_t kLargestAnswer = 64 * 1024;

// The JSON object of a successful exchange, or nothing.
std::optional<kit::Value> answerOf(const kit::URLConnection::SyncResult& result) {
    if (!result.succeeded()) return std::nullopt;
    kit::Value answer = kit::json::parse(kit::stringFromData(result.body));
    // Only an object counts, so every member read below is read from an object.
    if (!answer.isDict()) return std::nullopt;
    return answer;
}

std::optional<kit::Value> fetch(const std::string& address, const std::string& bearer = "") {
    const auto url = kit::URL::parse(address);
    if (!url) return std::nullopt;
    kit::URLRequest request;
    request.url = *url;
    request.timeoutInterval = kTimeout;
    request.maximumBodyLength = kLargestAnswer;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    request.followsRedirects = false;
    // An empty bearer sends no Authorization header; Tencent is called this way and carries its
    // token in the query.
    if (!bearer.empty()) request.setValue("Bearer " + bearer, "Authorization");
    return answerOf(kit::URLConnection::sendSynchronousRequest(request));
}

// The text member, or "" when it is none or no text.
std::string textMember(const kit::Value& object, std::string_view key) {
    const kit::Value& member = object[key];
    // A member that is absent or of another type yields "", which networkConfirms takes as no.
    return member.isString() ? member.stringValue() : "";
}

std::string twitterAccount(const SocialNetworks& networks, const Credentials& credentials) {
    const auto url = kit::URL::parse("https://" + networks.twitterAPIHost + "/1.1/account/verify_credentials.json");
    if (!url) return "";
    kit::OAuthSignedRequest request(*url, {networks.twitterConsumerKey, networks.twitterConsumerSecret},
                                    kit::OAuthToken{credentials.token, credentials.tokenSecret, ""});
    request.setMethod("GET");
    request.setMaximumBodyLength(kLargestAnswer);
    request.setFollowsRedirects(false);
    // A signing failure ends the proof before any request is sent.
    if (!request.sign()) return "";
    const auto answer = answerOf(request.fetchSynchronously());
    return answer ? textMember(*answer, "id_str") : "";
}

// Whether Graph says the token is valid and was issued to the service's application.
bool facebookTokenIsOurs(const SocialNetworks& networks, const Credentials& credentials) {
    const auto answer = fetch(networks.facebookGraphBase + "/debug_token?input_token=" +
                                  kit::percentEscape(credentials.token),
                              networks.facebookAppToken);
    if (!answer) return false;
    const kit::Value& data = (*answer)["data"];
    // is_valid must be a boolean and true, not just present; an empty configured application id
    // refuses every token, so an empty app_id in the answer cannot match it.
    return data["is_valid"].isBool() && data["is_valid"].boolValue() && !networks.facebookAppID.empty() &&
           textMember(data, "app_id") == networks.facebookAppID;
}

std::string facebookAccount(const SocialNetworks& networks, const Credentials& credentials) {
    if (!facebookTokenIsOurs(networks, credentials)) return "";
    const auto answer = fetch(networks.facebookGraphBase + "/me?fields=id", credentials.token);
    return answer ? textMember(*answer, "id") : "";
}

std::string tencentAccount(const SocialNetworks& networks, const Credentials& credentials) {
    const auto pair = [](std::string_view key, std::string_view value) {
        // Each value is percent-escaped, so a token or id holding '&' or '=' cannot add or change
        // pairs.
        return std::string(key) + "=" + kit::percentEscape(value);
    };
    const auto answer = fetch(networks.tencentOpenURL + "/api/user/info?" + pair("format", "json") + "&" +
                              pair("oauth_consumer_key", networks.tencentAppKey) + "&" +
                              pair("access_token", credentials.token) + "&" + pair("openid", credentials.snsID) +
                              "&" + pair("clientip", "127.0.0.1") + "&" + pair("oauth_version", "2.a") + "&" +
                              pair("scope", "all"));
    // The openid is read only from an answer kit::tencentAccepts.
    if (!answer || !kit::tencentAccepts(*answer)) return "";
    return textMember((*answer)["data"], "openid");
}

}  // namespace

bool networkConfirms(const SocialNetworks& networks, const Credentials& credentials) {
    std::string account;
    // Only these three type names ask a network; any other type leaves the account empty, so it is
    // never confirmed.
    if (credentials.type == "twitter") account = twitterAccount(networks, credentials);
    if (credentials.type == "facebook") account = facebookAccount(networks, credentials);
    if (credentials.type == "tencent") account = tencentAccount(networks, credentials);
    // An empty account is refused even when the claimed snsID is empty too.
    return !account.empty() && account == credentials.snsID;
}

bool networkConfirms(Session& session, const Credentials& credentials) {
    const auto networks = session.networks;
    // With no networks, no exchange is made and the answer is no.
    if (!networks) return false;
    bool confirmed = false;
    session.unlocked([&] { confirmed = networkConfirms(*networks, credentials); });
    return confirmed;
}

}  // namespace service
