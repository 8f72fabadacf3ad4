#pragma once
// A stand-in of Tencent Weibo's OAuth 2 and open-API endpoints, for tests and the device shell.
// It knows one client (the app key and its registered redirect address, matched exactly, as an
// OAuth 2 provider does) and one account. The sign-in page
// ("/cgi-bin/oauth2/authorize/ios") holds an allow form; allowing answers a redirect to the
// redirect address with the token pairs and the request's "state" in the fragment. The refresh
// ("/cgi-bin/oauth2/access_token") answers a new token text. The calls ("/api/t/add",
// "/api/t/add_pic", "/api/friends/mutual_list", "/api/friends/get_intimate_friends",
// "/api/ht/recent_used") check the common pairs and the token, whatever their order, and answer
// JSON. The account's lists: mutual friends with Chinese, Latin and digit-led display names, paged
// by "reqnum" and "startindex" ("hasnext" 0 while more follow), intimate friends overlapping them,
// and 20 recently used topics (or more, when set) in pages of "reqnum" ("succnum" the page's
// count); a broadcast that repeats the content of the last one taken is refused ("ret" 4,
// "errcode" 13); each friend's head picture is served at its "headurl" + "/100" (a PNG), the
// address starting with the picture base set. "/api/user/info" tells whose the token is, as the
// local service asks: the account's own, or one granted for a sign-in answered away from the page
// (the shell's and the tests' answers). Switches make the page fail, the sign-in or the refresh
// answer an error, the refresh answer nothing or with another status, the token texts carry a
// given "expires_in", and the calls answer in GB 18030, with a non-zero "errorcode", with a body
// that is not JSON or with a given status and body. Safe from any thread.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Value.h"

namespace service::tencent {

inline constexpr const char* kAuthorizePath = "/cgi-bin/oauth2/authorize/ios";
inline constexpr const char* kAllowPath = "/cgi-bin/oauth2/authorize/ios/allow";
inline constexpr const char* kAccessTokenPath = "/cgi-bin/oauth2/access_token";

struct Request {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;  // query and form pairs, decoded
    std::string contentType;
    std::string body;  // raw
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

struct Account {
    std::string openid = "7A2C91F05D3E4B86A1C0F2E9D7B35A14";
    std::string openkey = "C41E9A07B2D58F36E0A1";
    std::string name = "tavelin_demo";
    std::string nick = "%E5%B0%8F%E7%BA%A2";  // as the service sends it, percent-encoded
    std::string expiresIn = "604800";  // as the token texts write it
};

// A broadcast the stand-in took.
struct Broadcast {
    std::string path;
    std::map<std::string, std::string> pairs;  // its own pairs (text parts of a multipart body)
    std::string pictureName;                    // the file part's name, "" without one
    std::string pictureBytes;
};

class StandIn {
public:
    enum class Page { Serves, Fails };
    enum class Grant { Token, Error };
    enum class Refresh { Token, Error, Empty };
    enum class Replies { Json, GB18030, ErrorCode, NotJson, Given };

    explicit StandIn(std::string appKey = "860417392", std::string redirectURI = "https://www.tavelin.app/");

    Response handle(const Request& request);
    static std::vector<std::pair<std::string, std::string>> routes();  // method and path of each
    static std::vector<std::pair<std::string, std::string>> pictureRoutes();  // the head pictures

    void setPage(Page page);
    void setGrant(Grant grant);
    void setRefresh(Refresh refresh);
    // The HTTP status of the refresh's replies (200 at start), whatever their body.
    void setRefreshStatus(int status);
    void setReplies(Replies replies);
    // Replies Given: the calls that reach a reply answer `status` and `body` as they stand.
    void setReplies(int status, std::string body);
    // The "expires_in" of the token texts from now on, as written.
    void setExpiresIn(std::string expiresIn);
    // The address the head pictures' addresses start with (the server's base address).
    void setPictureBase(std::string base);
    // Mutual friends beyond the sample ones, up to `count` in all (for long lists).
    void setMutualFriendCount(int count);
    // Recently used topics beyond the sample ones, up to `count` in all.
    void setTopicCount(int count);
    // A sign-in answered away from the page: from now on "/api/user/info" takes `accessToken` as
    // the account `openid` named `name` (the other calls stay with the stand-in's own account).
    void grant(std::string openid, std::string name, std::string accessToken);

    Account account() const;
    std::string accessToken() const;
    std::string refreshToken() const;
    std::vector<Broadcast> broadcasts() const;
    int refreshCount() const;

private:
    Response authorizePage(const Request& request);
    Response allow(const Request& request);
    Response refresh(const Request& request);
    Response call(const Request& request);
    Response userInfo(const Request& request) const;
    Response reply(const std::string& json) const;
    Response headPicture(const Request& request) const;
    kit::Array mutualFriends() const;
    std::vector<std::string> topics() const;
    std::string tokenText();
    template <class T>
    void setLocked(T& field, T value) {
        std::lock_guard lock(mutex_);
        field = value;
    }

    mutable std::mutex mutex_;
    std::string appKey_;
    std::string redirectURI_;
    Account account_;
    std::string accessToken_;
    std::string refreshToken_;
    int issued_ = 0;
    int refreshes_ = 0;
    Page page_ = Page::Serves;
    Grant grant_ = Grant::Token;
    Refresh refresh_ = Refresh::Token;
    int refreshStatus_ = 200;
    Replies replies_ = Replies::Json;
    Response given_;
    std::vector<Broadcast> broadcasts_;
    std::map<std::string, Account> granted_;  // by access token
    std::string pictureBase_;
    int mutualFriendCount_ = 0;
    int topicCount_ = 0;
};

}  // namespace service::tencent
