/*
 * Emulates a three-step OAuth PIN sign-in and a handful of REST endpoints on a loopback TLS test
 * server. All mutable data lives in State under one mutex, which both the server's handlers and
 * the public methods take. Each signed endpoint is registered through route(), which first returns
 * any fault reply, then checks the signature and nonce, records the request and hands the token
 * key to the endpoint's handler. A sign-in runs request_token, then POST /oauth/authorize to allow
 * that request token and show the PIN, then access_token to trade the allowed token and PIN for an
 * access token tied to the account.
 */
#include "TwitterStandIn.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "StandInPages.h"
#include "services/OAuthSigner.h"

namespace twitter_standin {

namespace {

using loopback::htmlText;
using loopback::jsonText;
using loopback::RecordedRequest;
using loopback::Reply;

// The id goes into the JSON unquoted, so it is valid JSON only while userID holds digits, as the
// defaults do; the display name just repeats the screen name.
std::string userJSON(const Account& user) {
    return "{\"id\":" + user.userID + ",\"id_str\":" + jsonText(user.userID) + ",\"screen_name\":" +
           jsonText(user.screenName) + ",\"name\":" + jsonText(user.screenName) +
           ",\"created_at\":\"Mon Dec 14 09:30:00 +0000 2026\"}";
}

Reply page(const std::string& body) { return loopback::htmlPage("Twitter", body); }

Reply formReply(std::string body) { return {200, std::move(body), "application/x-www-form-urlencoded"}; }
Reply jsonReply(std::string body) { return {200, std::move(body), "application/json"}; }
Reply unauthorized() { return {401, "{\"errors\":[{\"code\":32,\"message\":\"Could not authenticate you.\"}]}"}; }

}  // namespace

struct TwitterStandIn::State {
    State(std::string key, std::string secret, Account a, Account o)
        : server(loopback::TestServer::Transport::TLS), consumerKey(std::move(key)), consumerSecret(std::move(secret)),
          account(std::move(a)), official(std::move(o)) {}

    loopback::TestServer server;
    const std::string consumerKey;
    const std::string consumerSecret;
    Account account;
    const Account official;

    mutable std::mutex mutex;
    Fault fault = Fault::None;
    std::string givenBody;
    bool following = false;
    // One counter serves both request and access tokens, so no two keys repeat even across kinds.
    int tokenCount = 0;
    std::map<std::string, std::string> tokenSecrets;  // request and access tokens
    std::set<std::string> allowedRequestTokens;
    std::map<std::string, Account> accessTokens;  // and whose they are
    std::set<std::string> nonces;
    std::vector<RecordedRequest> accepted;
    std::vector<std::string> tweets;
    int refused = 0;

    // The third token made for user 783214 as "access" gets the key "access-3-783214" and the
    // secret "access-secret-3". Request and access secrets share one map, which is why the
    // authorize page also checks accessTokens.
    std::string newToken(const std::string& kind, const Account& owner) {
        const auto n = std::to_string(++tokenCount);
        const auto key = kind + "-" + n + "-" + owner.userID;
        tokenSecrets[key] = kind + "-secret-" + n;
        return key;
    }

    // The token's key when the signature holds and the nonce is new (locked); nullopt otherwise.
    std::optional<std::string> verify(const RecordedRequest& request) {
        const auto header = kit::parseOAuthHeader(request.header("Authorization"));
        const auto url = kit::URL::parse("https://" + request.header("Host") + request.target);
        if (!header || !url) return std::nullopt;
        // When a parameter name repeats in the header, the map keeps its first value.
        std::map<std::string, std::string> p(header->begin(), header->end());
        if (p["oauth_consumer_key"] != consumerKey || p["oauth_signature_method"] != "HMAC-SHA1") return std::nullopt;
        std::string tokenSecret;
        if (const auto& token = p["oauth_token"]; !token.empty()) {
            const auto it = tokenSecrets.find(token);
            if (it == tokenSecrets.end()) return std::nullopt;
            tokenSecret = it->second;
        }
        const bool form = request.header("Content-Type").starts_with("application/x-www-form-urlencoded");
        const auto base = kit::oauthSignatureBaseString(request.method, *url, *header, form ? request.body : "");
        if (kit::oauthHMACSHA1Signature(base, consumerSecret, tokenSecret) != p["oauth_signature"]) return std::nullopt;
        // The nonce is stored only after the signature holds, so a badly signed request does not
        // use up a nonce. A replay with the same timestamp and nonce pair is refused even when its
        // signature is correct.
        if (!nonces.insert(p["oauth_timestamp"] + "/" + p["oauth_nonce"]).second) return std::nullopt;
        accepted.push_back(request);
        return p["oauth_token"];
    }

    // The reply of the fault switch, or none when requests are answered normally.
    std::optional<Reply> faultReply() const {
        switch (fault) {
            case Fault::None: return std::nullopt;
            case Fault::NotModified: return Reply{304, ""};
            case Fault::Unauthorized: return unauthorized();
            case Fault::ServerError: return Reply{500, "{\"errors\":[{\"code\":131,\"message\":\"Internal error\"}]}"};
            case Fault::Garbage: return Reply{200, "[{\"id\": 12, \"text\": \"cut sh"};
            case Fault::NoAnswer: return Reply{200, "", "application/json", {}, 60};
            case Fault::Given: return jsonReply(givenBody);
        }
        return std::nullopt;
    }

    // Checks the fault switch and the signature, then answers with `answer` (locked).
    template <typename Answer>
    void route(const std::string& method, const std::string& path, Answer answer) {
        server.on(method, path, [this, answer](const RecordedRequest& request) -> Reply {
            std::lock_guard lock(mutex);
            if (auto reply = faultReply()) return *reply;
            const auto token = verify(request);
            if (!token) {
                ++refused;
                return unauthorized();
            }
            return answer(request, *token);
        });
    }

    bool signedIn(const std::string& token) const { return accessTokens.contains(token); }

    // The account is copied at registration, so both the path and the reply use the screen name
    // current at that moment; setAccount calls this again.
    void addLookupRoute() {
        route("GET", "/1.1/users/show/" + account.screenName + ".json",
              [this, user = account](const RecordedRequest&, const std::string& token) {
                  return signedIn(token) ? jsonReply(userJSON(user)) : unauthorized();
              });
    }

    void addRoutes() {
        route("POST", "/oauth/request_token", [this](const RecordedRequest&, const std::string& token) {
            // A request_token call must be signed with the consumer key alone. Signing it with any
            // token is refused.
            if (!token.empty()) return unauthorized();
            const auto key = newToken("request", account);
            return formReply("oauth_token=" + key + "&oauth_token_secret=" + tokenSecrets[key] +
                             "&oauth_callback_confirmed=true");
        });
        route("POST", "/oauth/access_token", [this](const RecordedRequest& request, const std::string& token) {
            // verify has already parsed this same header successfully, so the dereference below
            // has a value.
            const auto verifier = kit::parseOAuthHeader(request.header("Authorization"));
            std::string pin;
            for (const auto& [name, value] : *verifier)
                if (name == "oauth_verifier") pin = value;
            if (!allowedRequestTokens.contains(token) || pin != account.pin) return unauthorized();
            // Erasing the request token means it can be exchanged only once, even though its
            // secret stays in tokenSecrets.
            allowedRequestTokens.erase(token);
            const auto key = newToken("access", account);
            accessTokens[key] = account;
            return formReply("oauth_token=" + key + "&oauth_token_secret=" + tokenSecrets[key] +
                             "&user_id=" + account.userID + "&screen_name=" + kit::percentEscape(account.screenName));
        });
        route("POST", "/1.1/statuses/update.json", [this](const RecordedRequest& request, const std::string& token) {
            if (!signedIn(token)) return unauthorized();
            // Tweet ids are the 1-based count of tweets posted so far.
            tweets.push_back(request.param("status"));
            return jsonReply("{\"id\":" + std::to_string(tweets.size()) + ",\"text\":" + jsonText(tweets.back()) +
                             ",\"created_at\":\"Mon Dec 14 10:00:00 +0000 2026\",\"user\":" + userJSON(account) + "}");
        });
        addLookupRoute();
        route("GET", "/1.1/account/verify_credentials.json", [this](const RecordedRequest&, const std::string& token) {
            const auto it = accessTokens.find(token);
            // The reply describes the account the token was issued to, which can differ from the
            // current account when the token came from grant.
            return it == accessTokens.end() ? unauthorized() : jsonReply(userJSON(it->second));
        });
        route("POST", "/1.1/friendships/create.json", [this](const RecordedRequest& request, const std::string& token) {
            if (!signedIn(token)) return unauthorized();
            // Following works only for the official account's id; any other id gets a 404.
            if (request.param("user_id") != official.userID) return Reply{404, "{\"errors\":[{\"code\":34}]}"};
            following = true;
            return jsonReply(userJSON(official));
        });
        route("GET", "/1.1/friendships/show.json", [this](const RecordedRequest& request, const std::string& token) {
            if (!signedIn(token)) return unauthorized();
            if (request.param("source_screen_name") != account.screenName ||
                request.param("target_screen_name") != official.screenName)
                return Reply{404, "{\"errors\":[{\"code\":50,\"message\":\"User not found.\"}]}"};
            // The one following flag is reported twice: as the source following the target and as
            // the target being followed by the source.
            const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
            return jsonReply("{\"relationship\":{\"target\":{\"id\":" + official.userID + ",\"screen_name\":" +
                             jsonText(official.screenName) + ",\"following\":false,\"followed_by\":" + flag(following) +
                             "},\"source\":{\"id\":" + account.userID + ",\"screen_name\":" +
                             jsonText(account.screenName) + ",\"following\":" + flag(following) +
                             ",\"followed_by\":false}}}");
        });
        // The authorize pages are registered directly rather than through route(), so they skip
        // the fault switch and the signature check and never appear in accepted().
        server.on("GET", "/oauth/authorize", [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const auto token = request.param("oauth_token");
            // A key is valid here only if it was issued and is not an access token.
            if (!tokenSecrets.contains(token) || accessTokens.contains(token))
                return page("<p>This page is no longer valid.</p>");
            const auto field = "<input type=\"hidden\" name=\"oauth_token\" value=\"" + htmlText(token) + "\">";
            return page("<p>Authorize Tavelin to use your account?</p>"
                        "<form id=\"oauth_form\" action=\"/oauth/authorize\" method=\"post\">" + field +
                        "<input type=\"submit\" name=\"allow\" value=\"Authorize app\"></form>"
                        "<form action=\"/oauth/authorize\" method=\"post\">" + field +
                        "<input type=\"submit\" name=\"cancel\" value=\"Cancel\"></form>");
        });
        server.on("POST", "/oauth/authorize", [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const auto token = request.param("oauth_token");
            // Cancel, an unknown token or an access token all end without marking anything
            // allowed.
            if (request.params.contains("cancel") || !tokenSecrets.contains(token) || accessTokens.contains(token))
                return page("<p>You have not signed in to Tavelin.</p>");
            allowedRequestTokens.insert(token);
            return page("<p>Enter this PIN in Tavelin to complete the sign-in.</p>"
                        "<div id=\"oauth_pin\">\n  <code>" + htmlText(account.pin) + "</code>\n</div>");
        });
    }
};

TwitterStandIn::TwitterStandIn(std::string consumerKey, std::string consumerSecret, Account account, Account official)
    : state_(std::make_unique<State>(std::move(consumerKey), std::move(consumerSecret), std::move(account),
                                     std::move(official))) {
    // The handlers capture this State, so they are registered only once it is fully built.
    state_->addRoutes();
}

TwitterStandIn::~TwitterStandIn() = default;

std::string TwitterStandIn::host() const { return "127.0.0.1:" + std::to_string(state_->server.port()); }
std::string TwitterStandIn::certificateFile() const { return state_->server.certificateFile(); }
Account TwitterStandIn::account() const {
    std::lock_guard lock(state_->mutex);
    return state_->account;
}

void TwitterStandIn::setAccount(Account account) {
    {
        std::lock_guard lock(state_->mutex);
        state_->account = std::move(account);
    }
    // Registering the lookup route again gives it a path under the new screen name.
    state_->addLookupRoute();
}

// Skips the PIN flow entirely. The token still gets a secret, so requests signed with it pass
// verify.
Token TwitterStandIn::grant(const Account& account) {
    std::lock_guard lock(state_->mutex);
    const auto key = state_->newToken("access", account);
    state_->accessTokens[key] = account;
    return {key, state_->tokenSecrets[key]};
}

void TwitterStandIn::setFault(Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->fault = fault;
}

void TwitterStandIn::answerWith(std::string body) {
    std::lock_guard lock(state_->mutex);
    // Stays in force until setFault replaces it, whatever the request.
    state_->fault = Fault::Given;
    state_->givenBody = std::move(body);
}

void TwitterStandIn::setFollowing(bool following) {
    std::lock_guard lock(state_->mutex);
    state_->following = following;
}

bool TwitterStandIn::following() const {
    std::lock_guard lock(state_->mutex);
    return state_->following;
}

// Returns a copy taken under the lock, so the caller can read it while the server keeps recording.
std::vector<loopback::RecordedRequest> TwitterStandIn::accepted() const {
    std::lock_guard lock(state_->mutex);
    return state_->accepted;
}

int TwitterStandIn::refused() const {
    std::lock_guard lock(state_->mutex);
    return state_->refused;
}

std::vector<std::string> TwitterStandIn::tweets() const {
    std::lock_guard lock(state_->mutex);
    return state_->tweets;
}

}  // namespace twitter_standin
