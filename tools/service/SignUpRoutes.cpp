// Accounts joining the service and users following users: "/account/check" (whether a mail address
// or a social network account is still free), "/entry/regist" (a new user with name, gender,
// country and the credentials of one way, signed in at once), "/account/create" (a mail account or
// a social network account added to the signed-in user; a social account linked to another user
// is refused), "/user/follow" and "/user/unfollow" (by `target_user_id`, answered with that id; a
// user who blocks the viewer is not followed). A social network account is linked only once the
// network confirms the token as that account, and refused as a wrong password otherwise; a
// password's digest is derived without the write lock.
#include <algorithm>
#include <cstdint>

#include "Accounts.h"
#include "Blocks.h"
#include "Credentials.h"
#include "Params.h"
#include "ProfileFields.h"
#include "Route.h"
#include "SocialProof.h"
#include "Store.h"

namespace service {
namespace {

constexpr const char* kSnsUsed = "This sns account has already been used.";


// Why a new mail account cannot have this address; "" when it can.
std::string mailAddressRefusal(Store& store, const std::string& mail) {
    if (!isMailAddress(mail)) return "Email-address format is not correct";
    if (hasMailAddress(store, mail)) return "This mail address is already registered.";
    return "";
}

// Why a new mail account cannot have these credentials; "" when it can.
std::string mailAccountRefusal(Store& store, const Credentials& credentials) {
    if (!isPasswordLength(credentials.password)) return "Password must be between 6 and 15 characters.";
    return mailAddressRefusal(store, credentials.mail);
}

Reply accountCheck(const WireRequest& request, Session& session) {
    const std::string type = text(request.params, "account_type", kLongestAccountType);
    if (type == "tavelin") {
        const std::string refusal = mailAddressRefusal(session.store, text(request.params, "mailaddress", kLongestMail));
        return refusal.empty() ? Reply::success(kit::Dict()) : Reply::failure(refusal);
    }
    if (!isSocialNetwork(type)) return Reply::failure("The account type is not known.");
    const std::string snsID = text(request.params, "sns_id", kLongestSocialValue);
    if (snsID.empty()) return Reply::failure("The sign-in of the social network is not valid.");
    if (accountForSocial(session.store, type, snsID)) return Reply::failure(kSnsUsed);
    return Reply::success(kit::Dict());
}

Reply entryRegist(const WireRequest& request, Session& session) {
    const Credentials credentials = readCredentials(request.params);
    if (!credentials.refusal.empty()) return Reply::failure(credentials.refusal);
    NewAccount account;
    account.name = text(request.params, "name", kLongestUserName);
    const std::int64_t gender = decimalText(request.params, "gender_status", kGenders);
    const std::string country = text(request.params, "country", 2);
    if (std::all_of(account.name.begin(), account.name.end(), [](unsigned char c) { return c <= ' '; }))
        return Reply::failure("Please enter your user name.");
    if (!isCountry(country)) return Reply::failure("Please indicate your country of residence.");
    // Why this way cannot sign up, asked again after the slow work; "" when it can.
    const auto refusal = [&]() -> std::string {
        if (credentials.isMail()) return mailAccountRefusal(session.store, credentials);
        return accountForSocial(session.store, credentials.type, credentials.snsID) ? kSnsUsed : "";
    };
    if (const std::string why = refusal(); !why.empty()) return Reply::failure(why);
    if (credentials.isMail()) {
        account.mail = credentials.mail;
        session.unlocked([&] { account.storedDigest = passwordDigest(credentials.password); });
    } else if (!networkConfirms(session, credentials)) {
        return Reply::failure(kWrongCredentials);
    }
    if (const std::string why = refusal(); !why.empty()) return Reply::failure(why);
    std::int64_t user = 0;
    session.store.transaction([&] {
        account.created = session.store.queryRow("SELECT datetime('now') AS now")["now"].stringValue();
        user = addAccount(session.store, account);
        if (!credentials.isMail()) linkSocialAccount(session.store, credentials.type, credentials.snsID, user);
        session.store.execute("INSERT INTO profiles (user_id, gender_status, country) VALUES (?, ?, ?)",
                              {user, gender, country});
        session.token = openSession(session.store, user, credentials.type, session.now);
    });
    session.account = Account{user, account.name, account.status};
    return Reply::success(kit::Dict{{"token", session.token}, {"user_id", user}});
}

Reply accountCreate(const WireRequest& request, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    const Credentials credentials = readCredentials(request.params);
    if (!credentials.refusal.empty()) return Reply::failure(credentials.refusal);
    const std::int64_t user = session.account->id;
    // Why the account cannot be added, asked again after the slow work; "" when it can.
    const auto refusal = [&]() -> std::string {
        if (credentials.isMail()) {
            if (mailAddressOf(session.store, user)) return "This account already has a mail address.";
            return mailAccountRefusal(session.store, credentials);
        }
        const auto owner = accountForSocial(session.store, credentials.type, credentials.snsID);
        return owner && owner->id != user ? kSnsUsed : "";
    };
    if (const std::string why = refusal(); !why.empty()) return Reply::failure(why);
    std::string digest;
    if (credentials.isMail()) {
        session.unlocked([&] { digest = passwordDigest(credentials.password); });
    } else if (!networkConfirms(session, credentials)) {
        return Reply::failure(kWrongCredentials);
    }
    if (!session.stillSignedIn()) return Reply::failure("Please log in again.");
    if (const std::string why = refusal(); !why.empty()) return Reply::failure(why);
    if (credentials.isMail()) {
        setMailAccount(session.store, user, credentials.mail, digest);
    } else {
        linkSocialAccount(session.store, credentials.type, credentials.snsID, user);
    }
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
        if (blocks(session.store, target, session.account->id)) return Reply::failure(kBlockedText);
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
    routes["/account/check"] = accountCheck;
    routes["/entry/regist"] = {entryRegist, kTextBodyBytes, CallsOut::forSocialCredentials};
    routes["/account/create"] = {accountCreate, kTextBodyBytes, CallsOut::forSocialCredentials};
    routes["/user/follow"] = [](const WireRequest& request, Session& session) {
        return followChange(request, session, true);
    };
    routes["/user/unfollow"] = [](const WireRequest& request, Session& session) {
        return followChange(request, session, false);
    };
}

}  // namespace service
