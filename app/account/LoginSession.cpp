/*
 * Checks a login reply for a usable session and stores it. takeGrantedSession asks grantedSession
 * whether `result` has a non-empty string `token` and a positive `user_id`. storeLoginSession,
 * called with that same result, hands the session to the shared UVConnection and the user
 * defaults.
 */
#include "account/LoginSession.h"

#include <string>

#include "core/ReplyFields.h"
#include "core/UVConnection.h"
#include "foundation/UserDefaults.h"

namespace {

const kit::Dict* grantedSession(const kit::Dict& reply) {
    const kit::Dict* result = reply["result"].asDict();
    if (!result || !(*result)["token"].isString() || (*result)["token"].stringValue().empty() ||
        ReplyFields::id((*result)["user_id"]) <= 0)
        return nullptr;
    return result;
}

}  // namespace

const kit::Dict* takeGrantedSession(const kit::Dict& reply) {
    const kit::Dict* result = grantedSession(reply);
    auto& connection = UVConnection::instance();
    // A refused reply logs the connection out only while it holds no token, so a login already
    // stored is kept.
    if (!result && connection.getToken().empty()) connection.logout();
    return result;
}

void storeLoginSession(const kit::Dict& result) {
    const std::int64_t userID = ReplyFields::id(result["user_id"]);
    UVConnection::instance().updateToken(result["token"].stringValue(), userID);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(std::to_string(userID), "User_ID");
    defaults.setBool(true, "Login_Status");
    defaults.synchronize();
}
