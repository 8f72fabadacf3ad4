// Accounts joining the service and users following users: "/account/create" (a mail account or a
// social network account added to the signed-in user; a social account linked to another user is
// refused), "/user/follow" and "/user/unfollow" (by `target_user_id`, answered with that id).
#include <algorithm>
#include <cstdint>

#include "Accounts.h"
#include "Credentials.h"
#include "Params.h"
#include "Route.h"
#include "Store.h"

namespace service {
namespace {

constexpr Range kIdRange{1, INT32_MAX};
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPasswordCharacters = 15;

// Characters of UTF-8 text: the bytes that do not continue a sequence.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// "local@domain.tld": one "@", both sides filled, a dot inside the domain, no spaces or controls.
bool isMailAddress(const std::string& mail) {
    const auto at = mail.find('@');
    if (at == 0 || at == std::string::npos || mail.find('@', at + 1) != std::string::npos) return false;
    const auto dot = mail.find('.', at + 2);
    if (dot == std::string::npos || dot + 1 == mail.size()) return false;
    return std::none_of(mail.begin(), mail.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// Why a new mail account cannot have this address and password; "" when it can.
std::string mailAccountRefusal(Store& store, const Credentials& credentials) {
    if (!isMailAddress(credentials.mail)) return "Email-address format is not correct";
    const std::size_t length = characters(credentials.password);
    if (length < kShortestPassword || length > kLongestPasswordCharacters)
        return "Password must be between 6 and 15 characters.";
    if (hasMailAddress(store, credentials.mail)) return "This mail address is already registered.";
    return "";
}

Reply accountCreate(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    const Credentials credentials = readCredentials(request.params);
    if (!credentials.refusal.empty()) return Reply::failure(credentials.refusal);
    const std::int64_t user = session.account->id;
    if (credentials.isMail()) {
        if (mailAddressOf(session.store, user)) return Reply::failure("This account already has a mail address.");
        const std::string refusal = mailAccountRefusal(session.store, credentials);
        if (!refusal.empty()) return Reply::failure(refusal);
        setMailAccount(session.store, user, credentials.mail, credentials.password);
        return Reply::success(kit::Dict());
    }
    const auto owner = accountForSocial(session.store, credentials.type, credentials.snsID);
    if (owner && owner->id != user) return Reply::failure("This sns account has already been used.");
    linkSocialAccount(session.store, credentials.type, credentials.snsID, user);
    return Reply::success(kit::Dict());
}

// Follows or unfollows `target_user_id`, an existing user other than the signed-in one; repeating either
// changes nothing more.
Reply followChange(const WireRequest& request, Session& session, bool follow) {
    if (!session.account) return Reply::failure("Please log in again.");
    const std::int64_t target = decimalText(request.params, "target_user_id", kIdRange);
    if (session.store.queryRow("SELECT id FROM users WHERE id = ?", {target}).empty())
        return Reply::failure("This user does not exist.");
    if (target == session.account->id) return Reply::failure("You cannot follow yourself.");
    if (follow) {
        session.store.execute(
            "INSERT OR IGNORE INTO follows (user_id, follow_id, created) VALUES (?, ?, datetime('now'))",
            {session.account->id, target});
    } else {
        session.store.execute("DELETE FROM follows WHERE user_id = ? AND follow_id = ?", {session.account->id, target});
    }
    return Reply::success(kit::Dict{{"target_user_id", target}});
}

}  // namespace

void addSignUpRoutes(RouteTable& routes) {
    routes["/account/create"] = accountCreate;
    routes["/user/follow"] = [](const WireRequest& request, Session& session) {
        return followChange(request, session, true);
    };
    routes["/user/unfollow"] = [](const WireRequest& request, Session& session) {
        return followChange(request, session, false);
    };
}

}  // namespace service
