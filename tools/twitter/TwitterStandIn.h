#pragma once
// A stand-in of Twitter's OAuth and REST endpoints on a loopback HTTPS server, for the tests and
// the device shell. It checks the OAuth signature of every API request from the bytes it received
// (method, Host, request target, form body) and answers 401 to a bad one or a nonce used before.
//   POST /oauth/request_token  -> oauth_token, oauth_token_secret, oauth_callback_confirmed
//   GET  /oauth/authorize      -> a page with an allow form and a cancel form; allowing shows the
//                                 PIN in an "oauth_pin" element holding a <code>
//   POST /oauth/access_token   -> oauth_token, oauth_token_secret, user_id, screen_name
//   /1.1/statuses/update.json, /1.1/users/show/<name>.json, /1.1/friendships/create.json,
//   /1.1/friendships/show.json (the relationship's target first, as Twitter lists it),
//   /1.1/account/verify_credentials.json (the user of the access token, as the local service asks)
// A fault switch makes the token and REST endpoints answer otherwise until it is switched back.
#include <memory>
#include <string>
#include <vector>

#include "TestServer.h"

namespace twitter_standin {

struct Account {
    std::string userID = "783214";
    std::string screenName = "tavelin_tester";
    std::string pin = "4817263";
};

struct Token {
    std::string key;
    std::string secret;
};

// Given: 200 with the body handed to answerWith.
enum class Fault { None, NotModified, Unauthorized, ServerError, Garbage, NoAnswer, Given };

class TwitterStandIn {
public:
    TwitterStandIn(std::string consumerKey, std::string consumerSecret, Account account = {},
                   Account official = {"99112233", "tavelin_app", ""});
    ~TwitterStandIn();
    TwitterStandIn(const TwitterStandIn&) = delete;
    TwitterStandIn& operator=(const TwitterStandIn&) = delete;

    std::string host() const;             // "127.0.0.1:<port>"
    std::string certificateFile() const;  // the CA the client must trust
    Account account() const;
    // The account that signs in on the page from now on.
    void setAccount(Account account);
    // An access token the account allowed elsewhere (as on another device).
    Token grant(const Account& account);

    void setFault(Fault fault);
    // The fault Given with `body`: every request is answered 200 with it until setFault.
    void answerWith(std::string body);
    // Whether the account follows the official one; a follow request sets it.
    void setFollowing(bool following);
    bool following() const;

    // The API requests whose signature held, in order (the authorize page is not one).
    std::vector<loopback::RecordedRequest> accepted() const;
    int refused() const;  // requests answered 401 for their signature
    std::vector<std::string> tweets() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace twitter_standin
