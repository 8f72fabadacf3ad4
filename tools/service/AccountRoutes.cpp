// The session and the device: "/login/enter" (a mail address and password, slowed for an address
// guessed at, or a linked social network account whose token the network confirms as that
// account), "/login/send_password" (a
// known address is answered as mailed), "/login/check" (the token still signs in: it and the
// user's id) and "/device/apns" (the push token and the enabled notification types of this
// installation).
#include <algorithm>
#include <cctype>
#include <chrono>

#include "Accounts.h"
#include "Credentials.h"
#include "Params.h"
#include "Route.h"
#include "SignInBackOff.h"
#include "SocialProof.h"
#include "Store.h"

namespace service {
namespace {

constexpr std::size_t kLongestPushToken = 200;

bool isPushToken(const std::string& text) {
    return !text.empty() && text.size() <= kLongestPushToken &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The account a mail address and password sign in as, or nothing with the refusal.
std::optional<Account> mailLogin(const Credentials& credentials, Session& session, std::string& refusal) {
    const auto account = mailAccount(session.store, credentials.mail);
    const auto user = account ? std::optional(account->account.id) : std::nullopt;
    switch (checkPassword(session, user, credentials.mail, credentials.password)) {
    case PasswordCheck::Right:
        return account->account;
    case PasswordCheck::Wrong:
        refusal = kWrongCredentials;
        return std::nullopt;
    case PasswordCheck::TooManyTries:
        refusal = kTooManyTriesText;
        return std::nullopt;
    }
    return std::nullopt;
}

// The account linked to the social network's account, once the network confirmed the token.
std::optional<Account> socialLogin(const Credentials& credentials, Session& session, std::string& refusal) {
    if (!networkConfirms(session, credentials)) {
        refusal = kWrongCredentials;
        return std::nullopt;
    }
    auto account = accountForSocial(session.store, credentials.type, credentials.snsID);
    if (!account) refusal = "This account is not registered.";
    return account;
}

Reply loginEnter(const WireRequest& request, Session& session) {
    const Credentials credentials = readCredentials(request.params);
    if (!credentials.refusal.empty()) return Reply::failure(credentials.refusal);
    std::string refusal;
    const auto account = credentials.isMail() ? mailLogin(credentials, session, refusal)
                                              : socialLogin(credentials, session, refusal);
    if (!account) return Reply::failure(refusal);
    session.token = openSession(session.store, account->id, credentials.type, session.now);
    session.account = account;
    return Reply::success(kit::Dict{{"token", session.token}, {"user_id", account->id}});
}

Reply sendPassword(const WireRequest& request, Session& session) {
    const std::string mail = text(request.params, "mailaddress", kLongestMail);
    if (!hasMailAddress(session.store, mail)) return Reply::failure("This mail address is not registered.");
    return Reply::success(kit::Dict());
}

Reply loginCheck(const WireRequest&, Session& session) {
    if (!session.account) return Reply::failure("Please log in again.");
    return Reply::success(kit::Dict{{"token", session.token}, {"user_id", session.account->id}});
}

Reply devicePush(const WireRequest& request, Session& session) {
    const std::string uuid = request.common["uuid"].stringValue();
    const std::string token = text(request.params, "apns_token", kLongestPushToken, "");
    const std::int64_t allow = decimalText(request.params, "apns_allow", {0, 7});
    if (uuid.empty()) return Reply::failure("The device is not identified.");
    if (!isPushToken(token)) return Reply::failure("The device token is not valid.");

    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    session.store.execute(
        "INSERT OR REPLACE INTO devices (uuid, apns_token, apns_allow, user_id, updated) VALUES (?, ?, ?, ?, ?)",
        {uuid, token, allow, session.account ? kit::Value(session.account->id) : kit::Value(), now});
    return Reply::success(kit::Dict());
}

}  // namespace

void addAccountRoutes(RouteTable& routes) {
    routes["/login/enter"] = {loginEnter, kTextBodyBytes, CallsOut::forSocialCredentials};
    routes["/login/send_password"] = sendPassword;
    routes["/login/check"] = loginCheck;
    routes["/device/apns"] = devicePush;
}

}  // namespace service
