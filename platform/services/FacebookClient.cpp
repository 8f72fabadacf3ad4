/*
 * Runs the Facebook sign-in, Graph and dialog flows against endpoints read fresh for each call.
 * authorize() stores a random state and opens the browser; handleOpenURL() accepts only a return
 * link carrying that state, then stores the token and expiry that isSessionValid() and Graph
 * requests rely on. Graph requests go through URLConnection to a GraphRequest that turns the reply
 * into one delegate call, and dialogs are handed to FacebookDialog.
 */
#include "services/FacebookClient.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <random>

#include "foundation/AsciiCase.h"
#include "foundation/FormReply.h"
#include "foundation/RunLoop.h"
#include "foundation/UTF8.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"
#include "services/ExpirySeconds.h"
#include "services/FacebookDialog.h"
#include "services/FacebookGraphReply.h"
#include "services/ServiceLog.h"
#include "ui/Application.h"

namespace kit {

namespace {

// Four draws from random_device, each written as eight hex digits (the nine-byte buffer cuts
// anything longer), give a 32-character state.
std::string randomState() {
    std::random_device device;
    std::string state;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        state += part;
    }
    return state;
}

// The pairs of a return link's query and fragment, read as one reply: a name given twice, in either
// part or once in each, refuses the link whole. A pair whose name is not UTF-8 is skipped; a value
// that is not UTF-8 reads as "".
std::optional<Dict> answerOf(const URL& url) {
    const auto pairs = readFormReply(url.query() + "&" + url.fragment(), FormDecoding::Escaped);
    if (!pairs) return std::nullopt;
    Dict answer;
    // Pairs with an empty name are dropped as well.
    for (const auto& [name, value] : *pairs)
        if (!name.empty() && utf8::isValid(name)) answer.set(name, utf8::isValid(value) ? value : "");
    return answer;
}

// One Graph request: collects the body, then reports to its delegate once.
class GraphRequest final : public URLConnectionDelegate {
public:
    explicit GraphRequest(std::shared_ptr<FacebookRequestDelegate> delegate) : delegate_(std::move(delegate)) {}

    // A new response resets the body, so only the bytes after the last response are read.
    void connectionDidReceiveResponse(URLConnection&, const URLResponse& response) override {
        response_ = response;
        body_.clear();
    }
    void connectionDidReceiveData(URLConnection&, Data data) override {
        body_.insert(body_.end(), data.begin(), data.end());
    }
    // Failure and finish each make one delegate call; the delegate is held strongly for as long as
    // the connection keeps this object.
    void connectionDidFailWithError(URLConnection&, const Error& error) override {
        delegate_->requestDidFailWithError(error);
    }
    void connectionDidFinishLoading(URLConnection&) override {
        const auto reply = readGraphReply(response_, stringFromData(body_));
        if (const auto* error = std::get_if<Error>(&reply)) return delegate_->requestDidFailWithError(*error);
        delegate_->requestDidLoad(std::get<Dict>(reply));
    }

private:
    std::shared_ptr<FacebookRequestDelegate> delegate_;
    URLResponse response_;  // status 0 until one arrives
    Data body_;
};

}  // namespace

// Pairs are joined by "&" in the dictionary's order; an empty dictionary yields "", which callers
// test to leave out the "?".
std::string facebookQuery(const Dict& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        if (!query.empty()) query += '&';
        query += percentEscape(name);
        query += '=';
        query += percentEscape(value.stringValue());
    }
    return query;
}

FacebookClient::FacebookClient(std::function<FacebookEndpoints()> endpoints,
                               std::weak_ptr<FacebookSessionDelegate> sessionDelegate)
    : endpoints_(std::move(endpoints)), sessionDelegate_(std::move(sessionDelegate)) {}

bool FacebookClient::isSessionValid() const {
    // A token set without an expiry is not a valid session, and neither is one whose expiry has
    // passed.
    return !accessToken_.empty() && expirationDate_ && *expirationDate_ > Date::now();
}

void FacebookClient::authorize(const std::vector<std::string>& permissions) {
    const auto endpoints = endpoints_();
    std::string scope;
    // Permissions are joined by commas, e.g. {"email", "user_likes"} gives "email,user_likes"; an
    // empty list sends an empty scope.
    for (const auto& permission : permissions) scope += (scope.empty() ? "" : ",") + permission;
    pendingState_ = randomState();
    const Dict query{{"client_id", endpoints.appID},
                     {"redirect_uri", "fb" + endpoints.appID + "://authorize"},
                     {"response_type", "token"},
                     {"scope", scope},
                     {"state", *pendingState_}};
    const auto page = URL::parse(endpoints.dialogBase + "/dialog/oauth?" + facebookQuery(query));
    // If the address does not parse or the browser will not open it, the state is dropped so no
    // return link can match, and the delegate hears a failure that is not a cancellation.
    if (page && Application::shared().openURL(*page)) return;
    pendingState_.reset();
    if (const auto delegate = sessionDelegate_.lock()) delegate->fbDidNotLogin(false);
}

bool FacebookClient::handleOpenURL(const URL& url) {
    const auto endpoints = endpoints_();
    // The scheme compares without case, the host exactly; with no sign-in under way every link is
    // refused.
    if (!pendingState_ || asciiLowercase(url.scheme()) != "fb" + asciiLowercase(endpoints.appID) || url.host() != "authorize")
        return false;
    const auto read = answerOf(url);
    if (!read) return false;  // nothing of it can be taken, its state neither
    const Dict& answer = *read;
    // A wrong state returns false and keeps the pending state, so the right link can still arrive.
    if (answer["state"].stringValue() != *pendingState_) return false;
    // From here the link is consumed: clearing the state first means the same link cannot be taken
    // twice, even when it carries no token.
    pendingState_.reset();
    const auto token = answer["access_token"].stringValue();
    const auto seconds = expirySeconds(answer["expires_in"].stringValue());
    if (token.empty() || !seconds) {
        if (const auto delegate = sessionDelegate_.lock())
            delegate->fbDidNotLogin(answer["error"].stringValue() == "access_denied");
        return true;
    }
    accessToken_ = token;
    // For example, expires_in "3600" sets the expiry one hour from now.
    expirationDate_ = Date::now().addingTimeInterval(static_cast<double>(*seconds));
    if (const auto delegate = sessionDelegate_.lock()) delegate->fbDidLogin();
    return true;
}

void FacebookClient::logout(FacebookSessionDelegate& delegate) {
    // The delegate given here is told, not the stored session delegate.
    accessToken_.clear();
    expirationDate_.reset();
    pendingState_.reset();
    delegate.fbDidLogout();
}

void FacebookClient::requestWithGraphPath(const std::string& path, const Dict& parameters,
                                          std::shared_ptr<FacebookRequestDelegate> delegate) {
    ServiceLog::record({"Facebook", "graph", path, parameters});
    const auto query = facebookQuery(parameters);
    const auto endpoints = endpoints_();
    // For example, path "me" with no parameters gives "<graph base>/me".
    const auto url = URL::parse(endpoints.graphBase + "/" + path + (query.empty() ? "" : "?" + query));
    if (!url || accessToken_.empty()) {
        // Nothing goes out without an address or a token; the failure comes as a reply would.
        RunLoop::main().post(
            [delegate, path] { delegate->requestDidFailWithError(facebookError("no session for " + path)); });
        return;
    }
    URLRequest request;
    request.url = *url;
    request.setValue("Bearer " + accessToken_, "Authorization");
    request.maximumBodyLength = endpoints.largestReplyBytes;
    URLConnection::start(std::move(request), std::make_shared<GraphRequest>(std::move(delegate)));
}

void FacebookClient::dialog(const std::string& name, const Dict& parameters,
                            const std::shared_ptr<FacebookDialogDelegate>& delegate) {
    ServiceLog::record({"Facebook", "dialog", name, parameters});
    const auto endpoints = endpoints_();
    // Any address under this redirect completes the dialog; a redirect_uri in the parameters is
    // replaced by it.
    const auto redirect = "fb" + endpoints.appID + "://dialog/" + name;
    Dict query = parameters;
    query.set("redirect_uri", redirect);
    const auto page = URL::parse(endpoints.dialogBase + "/dialog/" + name + "?" + facebookQuery(query));
    // An address that does not parse, or no window to present over, fails at once inside this
    // call.
    if (!page || !FacebookDialog::show(*page, redirect, delegate))
        delegate->dialogDidFailWithError(facebookError("the dialog cannot be shown"));
}

void FacebookClient::extendAccessToken(std::string token, Date expiresAt) {
    accessToken_ = std::move(token);
    expirationDate_ = expiresAt;
    if (const auto delegate = sessionDelegate_.lock()) delegate->fbDidExtendToken(accessToken_, expiresAt);
}

void FacebookClient::invalidateSession() {
    // Only the delegate is told; the token and expiry stay as they are.
    if (const auto delegate = sessionDelegate_.lock()) delegate->fbSessionInvalidated();
}

}  // namespace kit
