#pragma once
// A stand-in of Facebook's sign-in and feed dialogs and Graph endpoints on a loopback HTTPS server,
// for the tests and the device shell.
//   GET  /dialog/oauth  -> 302 to "<redirect_uri>#access_token=…&expires_in=…&state=<state>" with a
//                          new token for the account (or, refusing, "…#error=access_denied&…")
//   GET  /me            -> {"id", "name", "picture"} of the token's       (Bearer token checked: a
//                          account (an empty id or name is left out)       token it issued, 401 else)
//   GET  /me/friends    -> {"data": [{"name", "id"}…]}
//   GET  /debug_token   -> {"data": {"app_id", "user_id", "is_valid"}} of the "input_token": the
//                          application it was issued to (the sign-in's "client_id") and its
//                          account; {"data": {"is_valid": false, "error"}} for a token it never
//                          issued. Asked with a registered application's token as Bearer, 400 else.
//   GET  /dialog/feed   -> a page with a "share" form and a "cancel" form
//   POST /dialog/feed   -> share: 302 to "<redirect_uri>?post_id=<id>_<n>"; cancel: 302 to the
//                          redirect_uri as it is
// A fault switch makes /me and /me/friends answer 401, 500, a body that is not JSON, or their own
// body under a 302 without a Location.
#include <memory>
#include <string>
#include <vector>

#include "TestServer.h"

namespace facebook_standin {

struct Account {
    std::string id = "2001";
    std::string name = "Aki";
};

struct Friend {
    std::string id;
    std::string name;
};

enum class Fault { None, Unauthorized, ServerError, Garbage, FoundWithoutLocation };

struct Post {
    std::string appID;
    std::string link;
    std::string picture;
    std::string name;
    std::string caption;
};

class FacebookStandIn {
public:
    explicit FacebookStandIn(Account account = {});
    ~FacebookStandIn();
    FacebookStandIn(const FacebookStandIn&) = delete;
    FacebookStandIn& operator=(const FacebookStandIn&) = delete;

    std::string baseURL() const;          // "https://127.0.0.1:<port>"
    std::string certificateFile() const;  // the CA the client must trust

    // The account that signs in from now on, and its friends.
    void setAccount(Account account);
    // The token of an application that may ask /debug_token.
    void registerAppToken(std::string appToken);
    // A token the account signed in with elsewhere (as on another device), in application `appID`.
    std::string issueToken(const Account& account, const std::string& appID);
    void setFriends(std::vector<Friend> friends);
    // Sign-ins end with an error return instead of a token.
    void setRefusingSignIn(bool refusing);
    void setFault(Fault fault);
    // Seconds a new token lives.
    void setTokenLifetime(int seconds);

    // The Graph requests whose token held, in order, and how many were refused for theirs.
    std::vector<loopback::RecordedRequest> graphRequests() const;
    int refused() const;
    std::vector<Post> posts() const;  // shared on the feed dialog

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace facebook_standin
