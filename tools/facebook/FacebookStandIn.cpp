/*
 * Imitates Facebook's sign-in dialog, Graph endpoints and feed dialog on a TLS loopback server.
 * All of it lives in one State behind a mutex. Sign-in and issueToken mint tokens recorded with
 * their owner and app. The Graph routes accept only those tokens and record each accepted request.
 * The feed dialog records shared posts. The setters change the account, friends, refusal, fault
 * and token lifetime for later requests, and the accessors return copies of what was recorded.
 */
#include "FacebookStandIn.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "StandInPages.h"
#include "foundation/URL.h"

namespace facebook_standin {

namespace {

using loopback::htmlText;
using loopback::jsonText;
using loopback::RecordedRequest;
using loopback::redirect;
using loopback::Reply;

Reply page(const std::string& body) { return loopback::htmlPage("Facebook", body); }

// Every Graph error uses code 190 and type OAuthException; only the status and message differ.
Reply graphError(int status, const std::string& message) {
    return {status, "{\"error\":{\"message\":" + jsonText(message) + ",\"type\":\"OAuthException\",\"code\":190}}"};
}

constexpr const char* kFeedFields[] = {"app_id", "link", "picture", "name", "caption", "redirect_uri"};

}  // namespace

struct FacebookStandIn::State {
    // State sits behind a unique_ptr, so the `this` the route handlers capture stays valid for the
    // server's life.
    explicit State(Account a) : server(loopback::TestServer::Transport::TLS), account(std::move(a)) {}

    loopback::TestServer server;
    mutable std::mutex mutex;
    Account account;
    // Default friends, replaced by setFriends.
    std::vector<Friend> friends{{"2101", "Mina"}, {"2102", "Sora"}};
    bool refusingSignIn = false;
    Fault fault = Fault::None;
    // Sent as expires_in on each sign-in; it is not checked when a token is used.
    int tokenLifetime = 5183999;
    // Only ever increases, so each token this instance mints is distinct.
    int tokenCount = 0;
    struct Issued {
        Account owner;
        std::string appID;
    };
    // Keyed by token. Issued keeps its own copy of the owner, so a later setAccount leaves
    // existing tokens tied to the old account.
    std::map<std::string, Issued> tokens;         // and whose they are
    std::set<std::string> appTokens;              // of the applications that may ask /debug_token
    std::vector<RecordedRequest> graphRequests;
    // Graph requests turned away for lacking a known Bearer token; they are not added to
    // graphRequests.
    int refused = 0;
    std::vector<Post> posts;

    std::string newToken(const Account& owner, const std::string& appID) {  // locked
        // For example, the third token minted for account A is "fbtoken-3-A".
        auto token = "fbtoken-" + std::to_string(++tokenCount) + "-" + owner.id;
        tokens[token] = {owner, appID};
        return token;
    }

    // What Graph tells an application about a token (locked).
    Reply debugToken(const RecordedRequest& request) {
        const auto header = request.header("Authorization");
        // The caller must present a registered app token; a user token here gets 400.
        if (!header.starts_with("Bearer ") || !appTokens.contains(header.substr(7)))
            return graphError(400, "Invalid OAuth access token signature.");
        const auto token = tokens.find(request.param("input_token"));
        // An unknown input token is still a 200 reply, with is_valid false in the data.
        if (token == tokens.end())
            return {200, "{\"data\":{\"is_valid\":false,\"error\":{\"code\":190,\"message\":\"Invalid OAuth "
                         "access token.\"}}}"};
        return {200, "{\"data\":{\"app_id\":" + jsonText(token->second.appID) +
                         ",\"type\":\"USER\",\"is_valid\":true,\"user_id\":" + jsonText(token->second.owner.id) + "}}"};
    }

    // The fault's reply, or the answer for the account of the Bearer token when it is one it
    // issued (locked).
    template <typename Answer>
    void graphRoute(const std::string& path, Answer answer) {
        server.on("GET", path, [this, answer](const RecordedRequest& request) -> Reply {
            std::lock_guard lock(mutex);
            // An injected fault is checked before the token. Unauthorized, ServerError and Garbage
            // replace every Graph reply even for a valid token.
            switch (fault) {
                case Fault::None:
                case Fault::FoundWithoutLocation: break;
                case Fault::Unauthorized: return graphError(401, "Error validating access token.");
                case Fault::ServerError: return graphError(500, "An unexpected error has occurred.");
                case Fault::Garbage: return Reply{200, "<html>Sorry, something went wrong.", "text/html"};
            }
            const auto header = request.header("Authorization");
            const auto token = header.starts_with("Bearer ") ? tokens.find(header.substr(7)) : tokens.end();
            // Only a token this instance issued is accepted, whatever its app; a missing or
            // non-Bearer header counts the same.
            if (token == tokens.end()) {
                ++refused;
                return graphError(401, "An active access token must be used.");
            }
            graphRequests.push_back(request);
            // The answer runs with the lock held, so it may read shared state such as friends.
            Reply reply = answer(request, token->second.owner);
            // The normal body is kept but sent with status 302 and no Location header.
            if (fault == Fault::FoundWithoutLocation) reply.status = 302;
            return reply;
        });
    }

    void addRoutes() {
        server.on("GET", "/dialog/oauth", [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const auto back = request.param("redirect_uri");
            // Only the token response type is served: the token comes back in the redirect's
            // fragment, not its query.
            if (back.empty() || request.param("client_id").empty() || request.param("response_type") != "token")
                return page("<p>The sign-in request is not valid.</p>");
            // The caller's state is echoed, escaped, on both the refusal and the grant.
            const auto state = "&state=" + kit::percentEscape(request.param("state"));
            if (refusingSignIn)
                return redirect(back + "#error=access_denied&error_reason=user_denied" + state);
            // The token goes to the account current at sign-in, with client_id as its app.
            const auto token = newToken(account, request.param("client_id"));
            return redirect(back + "#access_token=" + token + "&expires_in=" + std::to_string(tokenLifetime) + state);
        });
        server.on("GET", "/debug_token", [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            return debugToken(request);
        });
        graphRoute("/me", [](const RecordedRequest&, const Account& account) {
            std::string members;
            // An empty id or name is left out of the reply, not sent as an empty string.
            if (!account.id.empty()) members += "\"id\":" + jsonText(account.id) + ",";
            if (!account.name.empty()) members += "\"name\":" + jsonText(account.name) + ",";
            return Reply{200, "{" + members + "\"picture\":{\"data\":{\"url\":\"https://127.0.0.1/picture/" +
                                  account.id + ".png\",\"is_silhouette\":false}}}"};
        });
        graphRoute("/me/friends", [this](const RecordedRequest&, const Account&) {
            std::string list;
            for (const auto& f : friends) {
                list.append(list.empty() ? "" : ",").append("{\"name\":").append(jsonText(f.name));
                list.append(",\"id\":").append(jsonText(f.id)).append("}");
            }
            return Reply{200, "{\"data\":[" + list + "],\"paging\":{}}"};
        });
        // Takes no lock, since it reads only the request. Both forms carry the same hidden fields,
        // and the submit button's name tells share from cancel.
        server.on("GET", "/dialog/feed", [](const RecordedRequest& request) {
            std::string fields;
            for (const char* name : kFeedFields)
                fields += "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" +
                          htmlText(request.param(name)) + "\">";
            return page("<p>" + htmlText(request.param("name")) + "</p><p>" + htmlText(request.param("link")) +
                        "</p><form action=\"/dialog/feed\" method=\"post\">" + fields +
                        "<input type=\"submit\" name=\"share\" value=\"Share\"></form>"
                        "<form action=\"/dialog/feed\" method=\"post\">" + fields +
                        "<input type=\"submit\" name=\"cancel\" value=\"Cancel\"></form>");
        });
        server.on("POST", "/dialog/feed", [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            const auto back = request.param("redirect_uri");
            if (back.empty()) return page("<p>The dialog request is not valid.</p>");
            // Cancel returns to redirect_uri unchanged and records nothing.
            if (request.params.contains("cancel")) return redirect(back);
            posts.push_back({request.param("app_id"), request.param("link"), request.param("picture"),
                             request.param("name"), request.param("caption")});
            // The post id is the account id, an underscore, then the count of posts so far. For
            // account A's second post that gives "A_2".
            return redirect(back + "?post_id=" + account.id + "_" + std::to_string(posts.size()));
        });
    }
};

FacebookStandIn::FacebookStandIn(Account account) : state_(std::make_unique<State>(std::move(account))) {
    state_->addRoutes();
}

FacebookStandIn::~FacebookStandIn() = default;

std::string FacebookStandIn::baseURL() const { return state_->server.baseURL(); }
std::string FacebookStandIn::certificateFile() const { return state_->server.certificateFile(); }

void FacebookStandIn::setAccount(Account account) {
    std::lock_guard lock(state_->mutex);
    state_->account = std::move(account);
}

void FacebookStandIn::registerAppToken(std::string appToken) {
    std::lock_guard lock(state_->mutex);
    state_->appTokens.insert(std::move(appToken));
}

std::string FacebookStandIn::issueToken(const Account& account, const std::string& appID) {
    std::lock_guard lock(state_->mutex);
    return state_->newToken(account, appID);
}

void FacebookStandIn::setFriends(std::vector<Friend> friends) {
    std::lock_guard lock(state_->mutex);
    state_->friends = std::move(friends);
}

void FacebookStandIn::setRefusingSignIn(bool refusing) {
    std::lock_guard lock(state_->mutex);
    state_->refusingSignIn = refusing;
}

void FacebookStandIn::setFault(Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->fault = fault;
}

void FacebookStandIn::setTokenLifetime(int seconds) {
    std::lock_guard lock(state_->mutex);
    state_->tokenLifetime = seconds;
}

std::vector<loopback::RecordedRequest> FacebookStandIn::graphRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->graphRequests;
}

int FacebookStandIn::refused() const {
    std::lock_guard lock(state_->mutex);
    return state_->refused;
}

std::vector<Post> FacebookStandIn::posts() const {
    std::lock_guard lock(state_->mutex);
    return state_->posts;
}

}  // namespace facebook_standin
