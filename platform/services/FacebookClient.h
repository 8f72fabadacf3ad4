#pragma once
// The Facebook client: sign-in in the browser, the feed dialog and Graph requests, over this wire:
//   sign-in  the browser opens <dialog base>/dialog/oauth with client_id (the app id), redirect_uri
//            "fb<app id>://authorize", response_type "token", scope (the permissions, comma
//            separated) and a fresh random state; the browser comes back with
//            "fb<app id>://authorize#access_token=…&expires_in=…&state=…" (or "…#error=…&state=…"),
//            which the application hands to handleOpenURL. Only a link carrying the state of the
//            sign-in under way is taken; any other is answered false and changes nothing.
//   Graph    GET <graph base>/<path>?<parameters> with "Authorization: Bearer <token>"; a status of
//            400 or more, a body that is not a JSON object or one with an "error" member fails;
//            without a token nothing is sent and the request fails on the next turn.
//   dialog   a modal web view of <dialog base>/dialog/<name> with the parameters and redirect_uri
//            "fb<app id>://dialog/<name>"; reaching that address completes the dialog with it, the
//            Close button leaves it not completed, a page that fails to load fails it.
// Graph requests and dialogs are recorded in ServiceLog as ("Facebook", "graph" or "dialog", the
// path or name, the parameters). A session is valid while a token is held whose expiry is later
// than kit::Clock. Events reach the delegates on the main run loop; the session and dialog
// delegates are held weakly (one that is gone hears nothing).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Date.h"
#include "foundation/Object.h"
#include "foundation/URL.h"
#include "foundation/Value.h"

namespace kit {

class FacebookSessionDelegate {
public:
    virtual ~FacebookSessionDelegate() = default;
    virtual void fbDidLogin() {}
    virtual void fbDidNotLogin(bool /*cancelled*/) {}
    virtual void fbDidLogout() {}
    virtual void fbDidExtendToken(const std::string& /*accessToken*/, Date /*expiresAt*/) {}
    virtual void fbSessionInvalidated() {}
};

class FacebookRequestDelegate {
public:
    virtual ~FacebookRequestDelegate() = default;
    virtual void requestDidLoad(const Dict& /*result*/) {}
    virtual void requestDidFailWithError(const Error& /*error*/) {}
};

class FacebookDialogDelegate {
public:
    virtual ~FacebookDialogDelegate() = default;
    virtual void dialogCompleteWithUrl(const std::optional<URL>& /*url*/) {}
    virtual void dialogDidNotComplete() {}
    virtual void dialogDidFailWithError(const Error& /*error*/) {}
};

// Read at each operation, so a changed setting holds from the next one on.
struct FacebookEndpoints {
    std::string appID;
    std::string dialogBase;  // "https://host[:port]", no trailing slash
    std::string graphBase;
    std::int64_t largestReplyBytes = 0;  // of a Graph reply; 0 for no limit
};

inline constexpr const char* kFacebookErrorDomain = "facebookErrDomain";

class FacebookClient final {
public:
    FacebookClient(std::function<FacebookEndpoints()> endpoints,
                   std::weak_ptr<FacebookSessionDelegate> sessionDelegate);

    const std::string& accessToken() const { return accessToken_; }
    std::optional<Date> expirationDate() const { return expirationDate_; }
    void setAccessToken(std::string token) { accessToken_ = std::move(token); }
    void setExpirationDate(std::optional<Date> date) { expirationDate_ = date; }
    bool isSessionValid() const;

    void authorize(const std::vector<std::string>& permissions);
    bool isAuthorizing() const { return pendingState_.has_value(); }
    bool handleOpenURL(const URL& url);
    // Forgets the token and the sign-in under way; `delegate` hears fbDidLogout.
    void logout(FacebookSessionDelegate& delegate);

    // The delegate is kept until it has heard the outcome.
    void requestWithGraphPath(const std::string& path, const Dict& parameters,
                              std::shared_ptr<FacebookRequestDelegate> delegate);
    // The delegate is told at once when the dialog cannot be shown.
    void dialog(const std::string& name, const Dict& parameters,
                const std::shared_ptr<FacebookDialogDelegate>& delegate);

    // The library's own session events: a token extended in the background, a session the server
    // ended. The new token is taken, then the delegate hears the event.
    void extendAccessToken(std::string token, Date expiresAt);
    void invalidateSession();

private:
    std::function<FacebookEndpoints()> endpoints_;
    std::weak_ptr<FacebookSessionDelegate> sessionDelegate_;
    std::string accessToken_;
    std::optional<Date> expirationDate_;
    std::optional<std::string> pendingState_;
};

// "a=1&b=2" (percent-escaped) of a dictionary's string values, in key order.
std::string facebookQuery(const Dict& parameters);

}  // namespace kit
