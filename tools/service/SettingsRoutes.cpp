// The signed-in user's account: "/account/search" (the accounts linked to the user and the way the
// session signed in), "/login/out" (ends the session), "/entry/draw" (withdraws the account with
// everything of it, see Removal.h), "/account/stop" (unlinks
// a social network), "/user/modify" (the push mask, the mail address, the profile, or the password with the old
// one checked through the back-off; a new address or password ends the account's other sessions) and "/account/friends" (the users linked to a list of Facebook ids). A guest is refused.
#include <optional>
#include <string>

#include "Accounts.h"
#include "Credentials.h"
#include "Params.h"
#include "ProfileFields.h"
#include "Removal.h"
#include "Replies.h"
#include "Route.h"
#include "SignInBackOff.h"
#include "Store.h"

namespace service {
namespace {

// Caps friend_ids and also sizes the "/account/friends" body cap in addSettingsRoutes.
constexpr std::size_t kMostFriends = 5000;
constexpr Range kPushMask{0, 31};

constexpr const char* kLoggedOutMessage = "Please log in again.";

// The mail account comes first as type "tavelin" when there is one, then one entry per linked
// network in name order; mailaddress is empty when there is no address.
Reply accountSearch(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    const long long user = session.account->id;
    const std::optional<std::string> mail = mailAddressOf(session.store, user);
    kit::Array lists;
    if (mail) lists.push_back(kit::Dict{{"account_type", "tavelin"}, {"mailaddress", *mail}});
    for (const auto& row : session.store.query(
             "SELECT DISTINCT network FROM social_accounts WHERE user_id = ? ORDER BY network", {user}))
        lists.push_back(kit::Dict{{"account_type", row["network"]}});
    return Reply::success(kit::Dict{{"lists", std::move(lists)}},
                          kit::Dict{{"login_account_type", loginAccountType(session.store, session.token)},
                                    {"mailaddress", mail.value_or("")}});
}

Reply loginOut(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    // The stored session is closed first, then the in-memory account is cleared so nothing later
    // in this request treats it as signed in.
    closeSession(session.store, session.token);
    session.account.reset();
    return Reply::success(kit::Dict());
}

Reply entryDraw(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    const long long user = session.account->id;
    // All of the account's rows go in one transaction; only after it is the back-off count for the
    // account dropped and the account cleared from the session.
    session.store.transaction([&] { removeAccount(session.store, user); });
    session.backOff->forgetAccount(user);
    session.account.reset();
    return Reply::success(kit::Dict());
}

Reply accountStop(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    // The type must be a known network and linked to this user, so an unlinked network gets its
    // own failure before any delete.
    const std::string type = text(request.params, "account_type", kLongestAccountType);
    if (!isSocialNetwork(type)) return Reply::failure("The account type is not known.");
    const long long user = session.account->id;
    if (session.store.queryRow("SELECT 1 AS linked FROM social_accounts WHERE user_id = ? AND network = ?", {user, type})
            .empty())
        return Reply::failure("This sns account is not registered.");
    session.store.execute("DELETE FROM social_accounts WHERE user_id = ? AND network = ?", {user, type});
    return Reply::success(kit::Dict());
}

Reply userModify(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    const long long user = session.account->id;
    // Only one change is made per request, in this order: push_list, mailaddress, gender_status,
    // then the password. A request with both push_list and mailaddress changes only the mask.
    if (request.params.contains("push_list")) {
        const auto mask = decimalText(request.params, "push_list", kPushMask);
        session.store.execute("UPDATE users SET push_list = ? WHERE id = ?", {static_cast<long long>(mask), user});
        return Reply::success(kit::Dict{{"push_list", std::to_string(mask)}});
    }
    if (request.params.contains("mailaddress")) {
        // An address can be changed here, but not added to an account that has none.
        if (!mailAddressOf(session.store, user)) return Reply::failure("This account has no mail address yet.");
        const std::string mail = text(request.params, "mailaddress", kLongestMail);
        if (!isMailAddress(mail)) return Reply::failure("Email-address format is not correct");
        if (hasMailAddress(session.store, mail, user))
            return Reply::failure("This mail address is already registered.");
        setMailAddress(session.store, user, mail, session.token);
        return Reply::success(kit::Dict());
    }
    if (request.params.contains("gender_status")) return modifyProfile(request, session);
    const std::string oldPassword = text(request.params, "old_password", kLongestPassword);
    const std::string newPassword = text(request.params, "new_password", kLongestPassword);
    std::string newDigest;
    // The old password goes through the back-off under the account's key. The new digest is
    // computed only when the old password matches and the new one has an allowed length; otherwise
    // newDigest stays empty.
    const PasswordCheck check = checkPassword(session, user, "", oldPassword, [&] {
        if (isPasswordLength(newPassword)) newDigest = passwordDigest(newPassword);
    });
    // Checked after checkPassword, which runs part of its work through session.unlocked, so a
    // session that ended meanwhile is refused before any outcome is reported.
    if (!session.stillSignedIn()) return Reply::failure(kLoggedOutMessage);
    if (check == PasswordCheck::TooManyTries) return Reply::failure(kTooManyTriesText);
    if (check == PasswordCheck::Wrong)
        return Reply::failure("The password you put doesn't match with your registered password.");
    // Reached only with a right old password, so an empty digest means the new password failed
    // isPasswordLength.
    if (newDigest.empty()) return Reply::failure("Password must be between 6 and 15 characters.");
    setPasswordDigest(session.store, user, newDigest, session.token);
    return Reply::success(kit::Dict());
}

Reply accountFriends(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure(kLoggedOutMessage);
    // Only Facebook ids are looked up; any other type, even a known network, is refused.
    if (text(request.params, "account_type", kLongestAccountType) != "facebook") return Reply::failure("The account type is not known.");
    const kit::Array* ids = request.params["friend_ids"].asArray();
    // A bad list throws BadParameter instead of returning a failure, so one bad id rejects the
    // whole request.
    if (!ids) throw BadParameter("friend_ids is not a list");
    if (ids->size() > kMostFriends) throw BadParameter("friend_ids is too long");
    const long long viewer = session.account->id;
    kit::Array lists;
    for (const kit::Value& id : *ids) {
        if (!id.isString() || id.stringValue().empty() || id.stringValue().size() > kLongestSocialValue)
            throw BadParameter("friend_ids holds a value that is no account id");
        const kit::Dict row = session.store.queryRow(
            "SELECT users.id, users.name, users.image,"
            " EXISTS (SELECT 1 FROM follows WHERE user_id = ? AND follow_id = users.id) AS is_follow"
            " FROM social_accounts JOIN users ON users.id = social_accounts.user_id"
            " WHERE social_accounts.network = 'facebook' AND social_accounts.sns_id = ?",
            {viewer, id.stringValue()});
        // Ids with no linked user are skipped. Found ones keep the list's order, and a repeated id
        // gives a repeated entry.
        if (row.empty()) continue;
        kit::Dict entry = userObject(row, session);
        // Tells whether the viewer follows that user.
        entry.set("is_follow", row["is_follow"]);
        entry.set("sns_id", id.stringValue());
        lists.push_back(std::move(entry));
    }
    return Reply::success(kit::Dict{{"lists", std::move(lists)}});
}

}  // namespace

void addSettingsRoutes(RouteTable& routes) {
    routes["/account/search"] = accountSearch;
    routes["/login/out"] = loginOut;
    routes["/entry/draw"] = entryDraw;
    routes["/account/stop"] = accountStop;
    // The body cap leaves room for an icon, since modifyProfile may receive one.
    routes["/user/modify"] = {userModify, kTextBodyBytes + kLargestIconBytes};
    // The cap assumes up to kMostFriends ids of 64 bytes each.
    routes["/account/friends"] = {accountFriends, kTextBodyBytes + listBodyBytes(kMostFriends, 64)};  // ids of 64 bytes
}

}  // namespace service
