#pragma once
// The proof of a social sign-in: the network the credentials name is asked whether their token is
// its account `sns_id`, and only its answer counts. Twitter is asked with a call signed by the
// service's consumer and the token ("/1.1/account/verify_credentials.json", its "id_str"),
// Facebook with the token as bearer ("/me", its "id") once Graph has said the token was issued to
// the service's application ("/debug_token" asked with the application's token: "data.is_valid"
// true and "data.app_id" the application's id), Tencent Weibo with the open platform's common
// pairs ("/api/user/info", its "data.openid", in an answer kit::tencentAccepts). These are fixed
// endpoints: a proof follows no redirect, and a redirect is a refusal.
#include <string>

namespace service {

struct Credentials;
struct Session;

// Where the networks are and the service's keys with them: by default the networks' own
// addresses and the application's keys; the device shell and the tests point them at their
// stand-ins. The secrets (Twitter's consumer secret, Facebook's application token) go nowhere but
// into signatures and the one header that asks Graph about a token.
struct SocialNetworks {
    std::string twitterAPIHost = "api.twitter.com";
    std::string twitterConsumerKey = "Qm4TzR8vLw2NcX7pHd3kYs";
    std::string twitterConsumerSecret = "Jf8wQ2mVx5Rt9LcZp3NhKd7YbG4sTn6WqE1uAo0MiP";
    std::string facebookGraphBase = "https://graph.facebook.com";
    std::string facebookAppID = "100000000000000";
    std::string facebookAppToken = "100000000000000|Vd5Kp8Wm2Qx7Rb4Tz9Ln3Hc6Fj1Gs0Ye";
    std::string tencentOpenURL = "https://open.t.qq.com";
    std::string tencentAppKey = "860417392";
};

// Whether the network confirms the credentials' token as their account. It blocks for the
// exchange (10 s at most per request); a refusal, a status outside 2xx (a redirect included), an
// unreadable answer, no answer or another account id are all no.
bool networkConfirms(const SocialNetworks& networks, const Credentials& credentials);
// The same, asked of the session's networks without the service's write lock; no at once when the
// session reaches none (its route runs off a network thread, RouteDispatch.h).
bool networkConfirms(Session& session, const Credentials& credentials);

}  // namespace service
