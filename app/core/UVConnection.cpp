/*
 * Implements the request front: one instance, the notification wiring that ties a request's end to
 * its observer, the reading every reply goes through, and the session kept across the keychain and
 * the user defaults. connectionAnalyzeWithNotification takes the notification an observer's
 * handler received. It parses the body, then applies maintenance, login status, user status and
 * guest allowances, in that order. checkLogin blocks the calling thread on a synchronous request
 * once the token is old.
 */
#include "core/ReplyFields.h"
#include "core/UVConnection.h"

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/GuestAllowance.h"
#include "core/KeychainItems.h"
#include "core/UVConnectionNotification.h"
#include "foundation/DateFormatter.h"
#include "foundation/Json.h"
#include "foundation/Keychain.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"

namespace {

// Seconds for which a token's creation time counts as fresh; checkLogin asks the service only once
// that has passed.
constexpr double kLoginCheckInterval = 600;

// The reply as a dictionary, or an error value when the body is no JSON object.
kit::Value parseReply(const kit::Data& body) {
    kit::Value reply = kit::json::parse(kit::stringFromData(body));
    // An error from the parser passes through unchanged, while valid JSON that is not an object,
    // such as an array, becomes an error too.
    if (reply.isDict() || reply.isError()) return reply;
    return kit::Error{kit::json::kErrorDomain, kit::json::kErrorCode, "The reply is not a JSON object."};
}

}  // namespace

UVConnection& UVConnection::instance() {
    static UVConnection front;
    return front;
}

UVConnection::UVConnection() {
    // These defaults are registered, not written, so they apply only while the keys hold no stored
    // value. With no stored creation time, checkLogin sees this launch's moment and treats the
    // token as fresh for 600 s.
    kit::UserDefaults::standard().registerDefaults({{"UVConnecitonUserID", "0"}, {"UVConnectionCreated", kit::Date::now()}});
    kit::UserDefaults::standard().synchronize();
}

void UVConnection::listen(const std::shared_ptr<UVConnectionNotification>& request,
                          const std::shared_ptr<kit::Object>& observer, std::vector<Registration> registrations) {
    auto& center = kit::NotificationCenter::defaultCenter();
    for (auto& [name, handler] : registrations) {
        // Removing first keeps one registration per name and request, so repeating a listen does
        // not call the handler twice.
        center.removeObserver(observer.get(), name, request.get());
        center.addObserver(observer, std::move(name), std::move(handler), request);
    }
    // The request starts only after every name is registered, so an end that comes at once is
    // still heard.
    request->start();
}

void UVConnection::cancelCurrent(const std::shared_ptr<kit::Object>& observer, std::string cancelName,
                                 kit::NotificationCenter::Handler handler) {
    // With no progress request sent yet, nothing is registered or cancelled.
    if (!connect_) return;
    auto& center = kit::NotificationCenter::defaultCenter();
    center.removeObserver(observer.get(), cancelName, connect_.get());
    center.addObserver(observer, std::move(cancelName), std::move(handler), connect_);
    // The cancel name is registered before setCancel, so the observer hears it even if cancelling
    // posts at once.
    connect_->setCancel();
}

kit::Value UVConnection::connectionAnalyzeWithNotification(const kit::Notification& notification) {
    auto request = notification.objectAs<UVConnectionNotification>();
    // A notification without a request object parses empty data, which ends as an error value
    // either way.
    kit::Value reply = parseReply(request ? request->data() : kit::Data());
    const kit::Dict* members = reply.asDict();
    if (!members) return reply;
    // A failure body outside 2xx is delivered for its message; one that says success is a failed
    // exchange, and changes nothing.
    if (const int status = request->response().statusCode;
        !request->response().succeeded() && (*members)["status"].integerValue() == 1)
        return kit::httpError(status);

    // Applied for every parsed reply, failure bodies included.
    applyMaintenance(*members);

    // Only a success reply touches the login state: token_status 1 sets Login_Status to true, and
    // anything else logs out.
    if ((*members)["status"].integerValue() == 1) {
        if ((*members)["token_status"].integerValue() == 1)
            kit::UserDefaults::standard().setBool(true, "Login_Status");
        else
            logout();
        kit::UserDefaults::standard().synchronize();
    }

    // Stored as the reply gives it, on every parsed reply.
    kit::UserDefaults::standard().setObject((*members)["user_status"], "user_status");
    kit::UserDefaults::standard().synchronize();

    // An allowance is seeded from a reply only while it has no stored text, so later replies do
    // not overwrite it.
    for (GuestItem item : {GuestItem::Icon, GuestItem::Wallpaper, GuestItem::Stamp}) {
        if (guestAllowanceText(item).empty())
            setGuestAllowance(item, guestAllowanceSeed((*members)[guestAllowanceReplyKey(item)]));
    }
    return reply;
}

void UVConnection::applyMaintenance(const kit::Dict& reply) {
    auto delegate = AppDelegate::shared();
    if (!delegate) return;  // not launched: no window to show it on
    // Any "mainte" value other than 1, including a missing one, removes the view.
    if (reply["mainte"].integerValue() != 1) return delegate->removeMaintenanceView();
    const kit::Date end(reply["end"].doubleValue());
    // The pattern shows year/month/day and a 24-hour time with two-digit minutes.
    delegate->showMaintenanceView(kit::DateFormatter::format(end, "y/M/d H:mm"));
}

std::string UVConnection::getToken() const { return kit::Keychain::shared().read(kKeychainService, kSessionTokenAccount); }

std::int64_t UVConnection::getUserID() const { return kit::UserDefaults::standard().integerForKey("UVConnecitonUserID"); }

// The new creation time restarts checkLogin's 600 s window.
void UVConnection::updateToken(const std::string& token, std::int64_t userID) {
    kit::Keychain::shared().write(kKeychainService, kSessionTokenAccount, token);
    kit::UserDefaults::standard().setInteger(userID, "UVConnecitonUserID");
    kit::UserDefaults::standard().setObject(kit::Date::now(), "UVConnectionCreated");
    kit::UserDefaults::standard().synchronize();
}

void UVConnection::logout() {
    // The token is overwritten with an empty one, which checkLogin reads as no session. "User_ID"
    // is a separate key and is reset to the text "0".
    kit::Keychain::shared().write(kKeychainService, kSessionTokenAccount, "");
    kit::UserDefaults::standard().setInteger(0, "UVConnecitonUserID");
    kit::UserDefaults::standard().setBool(false, "Login_Status");
    kit::UserDefaults::standard().setString("0", "User_ID");
    kit::UserDefaults::standard().synchronize();
}

bool UVConnection::checkLogin() {
    // Returns false while a check is already running, so a nested call during the blocking request
    // sends no second one.
    if (getToken().empty() || isSyncronizedConnecting_) return false;
    const kit::Value created = kit::UserDefaults::standard().objectForKey("UVConnectionCreated");
    // For a past date timeIntervalSinceNow is negative. For example, a token created 300 s ago
    // gives 300 < 600 and true without any request. A missing or non-date value always goes to the
    // service.
    if (const kit::Date* date = created.asDate(); date && -date->timeIntervalSinceNow() < kLoginCheckInterval)
        return true;

    auto url = kit::URL::parse(AppSettings::shared().apiURL("/login/check"));
    if (!url) return false;
    isSyncronizedConnecting_ = true;
    const auto result =
        kit::URLConnection::sendSynchronousRequest(UVConnectionNotification::createURLRequest(*url, std::nullopt));
    isSyncronizedConnecting_ = false;

    if (!result.succeeded()) return false;
    const kit::Value reply = parseReply(result.body);
    // A failed exchange, a body that is not an object, or status 0 gives false.
    if (!reply.isDict() || reply["status"].integerValue() == 0) return false;
    const std::string token = reply["result"]["token"].stringValue();
    if (token.empty()) return false;
    // A non-empty token is stored with its user id, which restarts the window.
    updateToken(token, ReplyFields::id(reply["result"], "user_id"));
    return true;
}
