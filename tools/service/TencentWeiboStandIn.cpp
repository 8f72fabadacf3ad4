/*
 * Serves a fake OAuth 2 sign-in, token refresh and open-API endpoints from one mutex-guarded
 * object. `handle` takes the lock for the whole request and picks a private handler by path and
 * method, so every handler and helper below runs with `mutex_` held. `tokenText` numbers each
 * issued token pair; `allow` and a successful `refresh` call it, and `call` and `userInfo` accept
 * only the latest pair or a token passed to `grant`. Successful API answers go through `reply`,
 * whose output depends on the mode set by the setters, and each accepted broadcast is appended to
 * `broadcasts_` for the tests to read back.
 */
#include "TencentWeiboStandIn.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "foundation/Json.h"
#include "foundation/TextEncoding.h"
#include "foundation/URL.h"
#include "ui/Image.h"

namespace service::tencent {
namespace {

// The picture upload's body must be framed with exactly this boundary, and `call` also requires
// the request's content type to end with it.
constexpr const char* kBoundary = "293iosfksdfkiowjksdf31jsiuwq003s02dsaffafass3qw";

// Returns an empty string when the pair is absent, so a missing pair and an empty one fail the
// same checks.
std::string param(const Request& request, const std::string& name) {
    const auto it = request.params.find(name);
    return it == request.params.end() ? std::string() : it->second;
}

// Escapes the characters that could close a double-quoted attribute or open markup, so an echoed
// value such as a"b stays inside the hidden input's value as a&quot;b.
std::string escapeHTML(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Check failures are built here directly, so they bypass the reply mode that `reply` applies.
Response json(int status, const kit::Value& value) { return {status, kit::json::write(value), "application/json", {}}; }

// The parts of a body in the client's multipart framing: text parts, each followed by the
// delimiter line, then file parts, each ending with its own closing line. Nothing when the body
// is framed any other way.
struct Parts {
    // A text part whose name repeats keeps only its last value.
    std::map<std::string, std::string> texts;
    // Kept in body order.
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

// Takes the first key="…" in the header. Because `multipartParts` requires the header to begin
// with name=", a later filename=" cannot be picked up for "name". A header without a closing quote
// yields nothing.
std::optional<std::string> attribute(std::string_view header, std::string_view key) {
    const std::string marker = std::string(key) + "=\"";
    const auto at = header.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + marker.size();
    const auto end = header.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(header.substr(start, end - start));
}

// Reads parts one at a time from the front of the view. Any framing it does not expect makes the
// whole body unreadable (nullopt) rather than producing a partial result.
std::optional<Parts> multipartParts(std::string_view body) {
    const std::string delimiter = std::string("--") + kBoundary + "\r\n";
    const std::string closing = std::string("\r\n--") + kBoundary + "--\r\n";
    if (!body.starts_with(delimiter)) return std::nullopt;
    body.remove_prefix(delimiter.size());
    Parts parts;
    bool filesBegun = false;
    while (!body.empty()) {
        // A part's header runs up to the first blank line; its value begins right after it.
        const auto headerEnd = body.find("\r\n\r\n");
        if (headerEnd == std::string_view::npos) return std::nullopt;
        const std::string_view header = body.substr(0, headerEnd);
        body.remove_prefix(headerEnd + 4);
        const auto name = attribute(header, "name");
        if (!header.starts_with("Content-Disposition: form-data; name=\"") || !name) return std::nullopt;
        // A file part is recognised by ;filename=" written with no space before it.
        if (header.find(";filename=\"") != std::string_view::npos) {
            // The type line must follow the disposition line exactly as Content-Type:"image/jpeg",
            // including the quotes.
            if (header.find("\r\nContent-Type:\"image/jpeg\"") == std::string_view::npos) return std::nullopt;
            // File bytes may themselves contain CRLF; only the full closing line ends them.
            const auto end = body.find(closing);
            if (end == std::string_view::npos) return std::nullopt;
            parts.files.emplace_back(*name, std::string(body.substr(0, end)));
            body.remove_prefix(end + closing.size());
            filesBegun = true;
        } else {
            // A text part after a file, or a text header longer than one line, makes the body
            // unreadable.
            if (filesBegun || header.find("\r\n") != std::string_view::npos) return std::nullopt;
            // A text value runs up to CRLF plus the next delimiter, so every text part must be
            // followed by another part.
            const std::string ending = "\r\n" + delimiter;
            const auto end = body.find(ending);
            if (end == std::string_view::npos) return std::nullopt;
            parts.texts[*name] = std::string(body.substr(0, end));
            body.remove_prefix(end + ending.size());
        }
    }
    return parts;
}

// An account name with its display nick; both pointers refer to the string literals in the tables
// below.
struct TencentFriend {
    const char* name;
    const char* nick;
};

// The account's mutual friends: Chinese, Latin and digit-led display names.
constexpr TencentFriend kTencentMutualFriends[] = {
    {"zhangwei88", "张伟"},  {"lina_sh", "李娜"},      {"wangfang", "王芳"},    {"liuyang_bj", "刘洋"},
    {"chenjing", "陈静"},    {"alice_w", "Alice"},     {"bob_lee", "Bob Lee"},  {"zoe_tw", "zoe"},
    {"shop3", "3号店"},      {"agent007", "007特工"},  {"yangfan", "杨帆"},     {"zhaolei", "赵磊"},
    {"mike_cn", "Mike"},     {"sunli", "孙俪"},
};
// Intimate friends: three mutual ones and one who is not.
constexpr TencentFriend kTencentIntimateFriends[] = {
    {"zhangwei88", "张伟"}, {"alice_w", "Alice"}, {"shop3", "3号店"}, {"laotongxue", "老同学"}};

// The twenty sample topics. `topics()` pads after them when a larger count is set.
constexpr const char* kTencentTopics[] = {"旅行",   "壁纸",   "iPhone壁纸", "美食",     "摄影", "音乐", "电影",
                                          "读书",   "健身",   "春节",       "手机游戏", "动漫", "宠物", "设计",
                                          "Tavelin", "北京", "上海",       "咖啡",     "猫",   "天气"};

constexpr const char* kHeadPrefix = "/mbloghead/";

// Builds the openid from the account's first 24 characters plus index+1 zero-padded to 8 digits.
// For example, index 0 gives "00000001", which with the default 32-character openid yields 32
// characters again. The client fetches the head picture at headurl + "/100".
kit::Dict friendItem(const Account& account, const std::string& base, const std::string& name, const std::string& nick,
                     std::size_t index) {
    const std::string n = std::to_string(index + 1);
    return kit::Dict{{"name", name},
                     {"nick", nick},
                     {"openid", account.openid.substr(0, 24) + std::string(8 - std::min<std::size_t>(8, n.size()), '0') + n},
                     {"headurl", base + kHeadPrefix + name}};
}

// Returns `fallback` when the pair is absent or `std::stoi` throws, either because there is no
// leading number or because it is out of range. "12abc" gives 12.
int param(const Request& request, const std::string& name, int fallback) {
    const auto it = request.params.find(name);
    if (it == request.params.end()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

}  // namespace

// Both values are later compared exactly with the request's client_id and redirect_uri.
StandIn::StandIn(std::string appKey, std::string redirectURI)
    : appKey_(std::move(appKey)), redirectURI_(std::move(redirectURI)) {}

// Head-picture paths are listed separately by `pictureRoutes`.
std::vector<std::pair<std::string, std::string>> StandIn::routes() {
    return {{"GET", kAuthorizePath},         {"POST", kAllowPath},
            {"GET", kAccessTokenPath},       {"POST", "/api/t/add"},
            {"POST", "/api/t/add_pic"},      {"GET", "/api/friends/mutual_list"},
            {"GET", "/api/friends/get_intimate_friends"}, {"GET", "/api/ht/recent_used"},
            {"GET", "/api/user/info"}};
}

// Covers only the sample friends; names that appear in both tables are listed twice. `handle`
// itself serves any name under the prefix.
std::vector<std::pair<std::string, std::string>> StandIn::pictureRoutes() {
    std::vector<std::pair<std::string, std::string>> routes;
    for (const auto& each : kTencentMutualFriends) routes.emplace_back("GET", kHeadPrefix + std::string(each.name) + "/100");
    for (const auto& each : kTencentIntimateFriends) routes.emplace_back("GET", kHeadPrefix + std::string(each.name) + "/100");
    return routes;
}

// Each setter writes its field under the lock, so a change made from another thread takes effect
// on the next request.
void StandIn::setPictureBase(std::string base) { setLocked(pictureBase_, std::move(base)); }
void StandIn::setMutualFriendCount(int count) { setLocked(mutualFriendCount_, count); }
void StandIn::setTopicCount(int count) { setLocked(topicCount_, count); }

// Relies on the caller holding `mutex_`. Pads with 话题N, where N is the topic's position; a count
// of 22 adds 话题21 and 话题22. Counts of 20 or fewer still give the 20 samples.
std::vector<std::string> StandIn::topics() const {
    std::vector<std::string> all(std::begin(kTencentTopics), std::end(kTencentTopics));
    while (static_cast<int>(all.size()) < topicCount_) all.push_back("话题" + std::to_string(all.size() + 1));
    return all;
}

// The name becomes both name and nick. The other account fields keep their defaults, and granting
// the same token again replaces its account.
void StandIn::grant(std::string openid, std::string name, std::string accessToken) {
    std::lock_guard lock(mutex_);
    Account account;
    account.openid = std::move(openid);
    account.name = account.nick = std::move(name);
    granted_[std::move(accessToken)] = std::move(account);
}

// Relies on the caller holding `mutex_`. The 14 samples come first, then friend_N/好友N up to the
// set count; a count of 16 adds friend_15 and friend_16. Smaller counts still give all 14.
kit::Array StandIn::mutualFriends() const {
    kit::Array all;
    for (const auto& each : kTencentMutualFriends)
        all.emplace_back(friendItem(account_, pictureBase_, each.name, each.nick, all.size()));
    while (static_cast<int>(all.size()) < mutualFriendCount_) {
        const std::string n = std::to_string(all.size() + 1);
        all.emplace_back(friendItem(account_, pictureBase_, "friend_" + n, "好友" + n, all.size()));
    }
    return all;
}

// The name is what lies between the prefix and the four-character "/100". The colour is hashed
// from its bytes (start value, times 31 plus each byte, wrapping at 32 bits), so each name always
// gets the same picture; the low byte is forced to 0xFF.
Response StandIn::headPicture(const Request& request) const {
    const std::string name = request.path.substr(std::string(kHeadPrefix).size(),
                                                 request.path.size() - std::string(kHeadPrefix).size() - 4);
    std::uint32_t colour = 0x336699FF;
    for (const char c : name) colour = colour * 31 + static_cast<unsigned char>(c);
    const auto picture = kit::Image::filled(100, 100, colour | 0xFF);
    const kit::Data png = picture->pngData();
    return {200, std::string(png.begin(), png.end()), "image/png", {}};
}

void StandIn::setPage(Page page) { setLocked(page_, page); }
void StandIn::setGrant(Grant grant) { setLocked(grant_, grant); }
void StandIn::setRefresh(Refresh refresh) { setLocked(refresh_, refresh); }
void StandIn::setRefreshStatus(int status) { setLocked(refreshStatus_, status); }
void StandIn::setReplies(Replies replies) { setLocked(replies_, replies); }

// Switches the mode to Given. The content type is JSON whatever the body.
void StandIn::setReplies(int status, std::string body) {
    std::lock_guard lock(mutex_);
    replies_ = Replies::Given;
    given_ = {status, std::move(body), "application/json", {}};
}

// Only token texts issued after this call carry the new value; tokens already issued are
// unchanged.
void StandIn::setExpiresIn(std::string expiresIn) {
    std::lock_guard lock(mutex_);
    account_.expiresIn = std::move(expiresIn);
}

// The readers return copies taken under the lock.
Account StandIn::account() const {
    std::lock_guard lock(mutex_);
    return account_;
}

std::string StandIn::accessToken() const {
    std::lock_guard lock(mutex_);
    return accessToken_;
}

std::string StandIn::refreshToken() const {
    std::lock_guard lock(mutex_);
    return refreshToken_;
}

std::vector<Broadcast> StandIn::broadcasts() const {
    std::lock_guard lock(mutex_);
    return broadcasts_;
}

int StandIn::refreshCount() const {
    std::lock_guard lock(mutex_);
    return refreshes_;
}

// The lock is held for the whole request. "/api/user/info" is matched before the general "/api/"
// prefix, so it never reaches `call`. Any other "/api/" path, whatever its method, goes to `call`.
Response StandIn::handle(const Request& request) {
    std::lock_guard lock(mutex_);
    if (request.path == kAuthorizePath && request.method == "GET") return authorizePage(request);
    if (request.path == kAllowPath && request.method == "POST") return allow(request);
    if (request.path == kAccessTokenPath && request.method == "GET") return refresh(request);
    if (request.path == "/api/user/info" && request.method == "GET") return userInfo(request);
    if (request.path.starts_with("/api/")) return call(request);
    if (request.path.starts_with(kHeadPrefix) && request.path.ends_with("/100") && request.method == "GET")
        return headPicture(request);
    return {404, "not found", "text/plain", {}};
}

// A new token set for the account, as a token text.
std::string StandIn::tokenText() {
    // Each issue replaces both tokens. After the second issue, for example, tc-access-1 no longer
    // passes `call` and tc-refresh-1 no longer refreshes. The fields are written without
    // percent-escaping; nick is stored already encoded.
    ++issued_;
    accessToken_ = "tc-access-" + std::to_string(issued_);
    refreshToken_ = "tc-refresh-" + std::to_string(issued_);
    return "access_token=" + accessToken_ + "&expires_in=" + account_.expiresIn +
           "&refresh_token=" + refreshToken_ + "&openid=" + account_.openid + "&openkey=" + account_.openkey +
           "&name=" + account_.name + "&nick=" + account_.nick;
}

// Returns 400 unless client_id and redirect_uri match exactly, response_type is "token" and state
// is non-empty. The form posts back only client_id, redirect_uri and state.
Response StandIn::authorizePage(const Request& request) {
    if (page_ == Page::Fails) return {503, "<html><body>Service unavailable</body></html>", "text/html", {}};
    if (param(request, "client_id") != appKey_ || param(request, "response_type") != "token" ||
        param(request, "redirect_uri") != redirectURI_ || param(request, "state").empty())
        return {400, "<html><body>invalid request</body></html>", "text/html", {}};
    std::string page = "<html><head><title>Tencent Weibo</title></head><body><form method=\"post\" action=\"";
    page += std::string(kAllowPath) + "\">";
    for (const char* key : {"client_id", "redirect_uri", "state"})
        page += "<input type=\"hidden\" name=\"" + std::string(key) + "\" value=\"" + escapeHTML(param(request, key)) + "\">";
    page += "<input type=\"submit\" value=\"授权\"></form></body></html>";
    return {200, page, "text/html; charset=utf-8", {}};
}

// Checks the pairs again but ignores the page switch. In Error mode no tokens are issued.
// Otherwise the redirect looks like <redirect>#access_token=…&nick=…&state=<escaped state>.
Response StandIn::allow(const Request& request) {
    const std::string redirect = param(request, "redirect_uri");
    if (param(request, "client_id") != appKey_ || redirect != redirectURI_ || param(request, "state").empty())
        return {400, "<html><body>invalid request</body></html>", "text/html", {}};
    const std::string state = "&state=" + kit::percentEscape(param(request, "state"));
    const std::string fragment =
        grant_ == Grant::Error ? "errorCode=3&domain=OAuthErrorDomain" + state : tokenText() + state;
    return {302, "", "text/html", {{"Location", redirect + "#" + fragment}}};
}

// Every request is counted, including ones that fail. All three answers use the set status; only a
// match on client_id, grant_type and the current refresh token issues a new pair.
Response StandIn::refresh(const Request& request) {
    ++refreshes_;
    if (refresh_ == Refresh::Empty) return {refreshStatus_, "", "text/plain", {}};
    if (refresh_ == Refresh::Error || param(request, "client_id") != appKey_ ||
        param(request, "grant_type") != "refresh_token" || param(request, "refresh_token") != refreshToken_)
        return {refreshStatus_, "errorCode=36&domain=OAuthErrorDomain", "text/plain", {}};
    return {refreshStatus_, tokenText(), "text/plain", {}};
}

// Used only for successful answers. GB18030 falls back to the UTF-8 text when conversion yields
// nothing, and ErrorCode ignores the text entirely.
Response StandIn::reply(const std::string& text) const {
    switch (replies_) {
        case Replies::Json: return {200, text, "application/json; charset=utf-8", {}};
        case Replies::GB18030: return {200, kit::encoding::gb18030FromUTF8(text).value_or(text), "application/json; charset=gbk", {}};
        case Replies::ErrorCode:
            return json(200, kit::Dict{{"ret", 3}, {"errorcode", 36}, {"msg", "token expired"}});
        case Replies::NotJson: return {200, "<html>busy</html>", "text/html", {}};
        case Replies::Given: return given_;
    }
    return {};
}

// The current access token counts only once one has been issued, so an empty token never matches.
// A granted token overrides the account's own when both match.
Response StandIn::userInfo(const Request& request) const {
    const std::string token = param(request, "access_token");
    std::optional<Account> caller;
    if (!accessToken_.empty() && token == accessToken_) caller = account_;
    if (const auto it = granted_.find(token); it != granted_.end()) caller = it->second;
    const bool common = param(request, "oauth_consumer_key") == appKey_ && caller &&
                        param(request, "openid") == caller->openid && !param(request, "clientip").empty() &&
                        param(request, "oauth_version") == "2.a" && param(request, "scope") == "all";
    if (!common) return json(200, kit::Dict{{"ret", 3}, {"errcode", 1}, {"msg", "check sign error"}});
    if (param(request, "format") != "json") return json(200, kit::Dict{{"ret", 1}, {"errcode", 2}, {"msg", "format"}});
    return reply(kit::json::write(kit::Dict{
        {"ret", 0}, {"errcode", 0}, {"msg", "ok"},
        {"data", kit::Dict{{"openid", caller->openid}, {"name", caller->name}, {"nick", caller->nick}}}}));
}

Response StandIn::call(const Request& request) {
    const bool common = param(request, "oauth_consumer_key") == appKey_ && !accessToken_.empty() &&
                        param(request, "access_token") == accessToken_ && param(request, "openid") == account_.openid &&
                        !param(request, "clientip").empty() && param(request, "oauth_version") == "2.a" &&
                        param(request, "scope") == "all";
    if (!common) return json(200, kit::Dict{{"ret", 3}, {"errcode", 1}, {"msg", "check sign error"}});
    const std::string& path = request.path;
    const std::string format = param(request, "format");
    if (path == "/api/t/add" || path == "/api/t/add_pic") {
        if (request.method != "POST") return json(405, kit::Dict{{"ret", 1}, {"msg", "method"}});
        Broadcast broadcast{path, {}, {}, {}};
        if (path == "/api/t/add") {
            // Only these keys are copied; any other pair is ignored.
            for (const char* key : {"format", "content", "appfrom", "clientip", "longitude", "latitude"})
                if (request.params.contains(key)) broadcast.pairs[key] = param(request, key);
        } else {
            const auto parts = multipartParts(request.body);
            // Requires exactly one file part, and a content type ending with the boundary.
            if (!parts || parts->files.size() != 1 || !request.contentType.ends_with(kBoundary))
                return json(400, kit::Dict{{"ret", 1}, {"msg", "bad multipart body"}});
            broadcast.pairs = parts->texts;
            broadcast.pictureName = parts->files[0].first;
            broadcast.pictureBytes = parts->files[0].second;
        }
        // format and content are read from the broadcast's own pairs, which for a picture upload
        // are the body's text parts, not the query.
        if (broadcast.pairs["format"] != "json" || broadcast.pairs["content"].empty())
            return json(200, kit::Dict{{"ret", 1}, {"errcode", 2}, {"msg", "missing content"}});
        // Compares only with the last broadcast taken; a refused broadcast is never recorded, so
        // it cannot trigger a repeat.
        if (!broadcasts_.empty() && broadcasts_.back().pairs["content"] == broadcast.pairs["content"])
            return json(200, kit::Dict{{"ret", 4}, {"errcode", 13}, {"msg", "content repeat"}});
        broadcasts_.push_back(broadcast);
        // The id is the running count of taken broadcasts, so the third one gets "3".
        const std::string id = std::to_string(broadcasts_.size());
        return reply(kit::json::write(kit::Dict{{"ret", 0}, {"errcode", 0}, {"msg", "ok"},
                                                {"data", kit::Dict{{"id", id}, {"time", 1765700000}}}}));
    }
    if (format != "json") return json(200, kit::Dict{{"ret", 1}, {"errcode", 2}, {"msg", "format"}});
    kit::Value data;
    if (path == "/api/friends/mutual_list") {
        // The caller must name the account itself, either by name or by fopenid.
        if (param(request, "name") != account_.name && param(request, "fopenid") != account_.openid)
            return json(200, kit::Dict{{"ret", 1}, {"errcode", 4}, {"msg", "no such user"}});
        const kit::Array all = mutualFriends();
        // Negative values are clamped to 0 and both ends to the list size. With 14 friends,
        // startindex 10 gives items 10–13 and hasnext 1; startindex 0 with reqnum 5 gives hasnext
        // 0.
        const std::size_t start = std::min<std::size_t>(std::max(0, param(request, "startindex", 0)), all.size());
        const std::size_t end = std::min<std::size_t>(start + std::max(0, param(request, "reqnum", 30)), all.size());
        data = kit::Dict{{"info", kit::Array(all.begin() + start, all.begin() + end)}, {"hasnext", end < all.size() ? 0 : 1}};
    } else if (path == "/api/friends/get_intimate_friends") {
        kit::Array info;
        // The index `i` feeds the openid suffix, so alice_w ends in 00000002 here but 00000006 in
        // the mutual list.
        const std::size_t wanted = std::max(0, param(request, "reqnum", 20));
        for (std::size_t i = 0; i < std::size(kTencentIntimateFriends) && info.size() < wanted; ++i)
            info.push_back(friendItem(account_, pictureBase_, kTencentIntimateFriends[i].name, kTencentIntimateFriends[i].nick, i));
        data = kit::Dict{{"info", info}};
    } else if (path == "/api/ht/recent_used") {
        // reqnum and page are at least 1. With 20 topics and reqnum 15, page 2 returns positions
        // 16–20 with succnum 5, and page 3 returns none with succnum 0.
        const std::size_t size = std::max(1, param(request, "reqnum", 15));
        const std::size_t page = std::max(1, param(request, "page", 1));
        const std::vector<std::string> all = topics();
        kit::Array info;
        for (std::size_t i = (page - 1) * size; i < all.size() && info.size() < size; ++i)
            info.push_back(kit::Dict{{"id", std::to_string(i + 1)}, {"text", all[i]}});
        const int count = static_cast<int>(info.size());
        data = kit::Dict{{"info", std::move(info)}, {"succnum", count}};
    } else {
        // Reached only after the common checks and the format check have passed.
        return {404, "not found", "text/plain", {}};
    }
    return reply(kit::json::write(kit::Dict{{"ret", 0}, {"errcode", 0}, {"msg", "ok"}, {"data", data}}));
}

}  // namespace service::tencent
