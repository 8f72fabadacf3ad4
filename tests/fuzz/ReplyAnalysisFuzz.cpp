// The reply analysis of the request front: the bytes are the body of a finished exchange, which
// the request delivers in two chunks and announces by its finish name; the observing screen asks
// connectionAnalyzeWithNotification, as every screen does. It gives the reply dictionary exactly
// when the body is a JSON object, and otherwise the reader's error with the session untouched; a
// successful reply with a token status other than 1 logs out, another keeps the session; every
// dictionary seeds the three empty guest counters with the decimal text of what its counts seed.
#include <filesystem>

#include "FuzzSupport.h"
#include "HeadlessApp.h"
#include "core/GuestAllowance.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/Keychain.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Sandbox.h"
#include "foundation/URLConnection.h"
#include "foundation/UserDefaults.h"

namespace {

constexpr const char* kFinished = "FuzzReplyDidReceive";

class Screen final : public kit::Object {
public:
    void didReceive(const kit::Notification& n) { reply = UVConnection::instance().connectionAnalyzeWithNotification(n); }
    kit::Value reply;
};

// The connection the exchange reports for; it has ended, so it never calls anyone.
kit::URLConnection& endedConnection() {
    static const auto connection = [] {
        auto ended = kit::URLConnection::start(kit::URLRequest{}, std::make_shared<kit::URLConnectionDelegate>());
        ended->cancel();
        return ended;
    }();
    return *connection;
}

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

void logIn() {
    std::filesystem::remove_all(kit::Sandbox::current().keychain());  // no guest counter seeded yet
    kit::Keychain::resetShared();
    UVConnection::instance().updateToken("token", 42);
    defaults().setBool(true, "Login_Status");
    defaults().setString("42", "User_ID");
    defaults().setString("before", "user_status");
}

bool loggedIn() {
    return UVConnection::instance().getToken() == "token" && UVConnection::instance().getUserID() == 42 &&
           defaults().boolForKey("Login_Status") && defaults().stringForKey("User_ID") == "42";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    logIn();
    auto screen = std::make_shared<Screen>();
    auto request = UVConnectionNotification::initWithURL("https://service.invalid/reply", {}, kFinished, "FuzzReplyDidFail");
    kit::NotificationCenter::defaultCenter().addObserver(screen, &Screen::didReceive, kFinished, request);

    kit::URLConnectionDelegate& exchange = *request;
    kit::URLConnection& connection = endedConnection();
    exchange.connectionDidReceiveResponse(connection, kit::URLResponse{.statusCode = 200,
                                                                        .expectedContentLength = static_cast<std::int64_t>(size)});
    exchange.connectionDidReceiveData(connection, fuzz::bytes(data, size / 2));
    exchange.connectionDidReceiveData(connection, fuzz::bytes(data + size / 2, size - size / 2));
    exchange.connectionDidFinishLoading(connection);

    const kit::Value parsed = kit::json::parse(fuzz::text(data, size));
    const kit::Dict* reply = screen->reply.asDict();
    FUZZ_CHECK((reply != nullptr) == parsed.isDict());
    if (!reply) {
        FUZZ_CHECK(screen->reply.isError());
        FUZZ_CHECK(loggedIn() && defaults().stringForKey("user_status") == "before");
        FUZZ_CHECK(guestAllowanceText(GuestItem::Icon).empty());
    } else {
        FUZZ_CHECK(*reply == *parsed.asDict());
        const bool keepsSession = (*reply)["status"].integerValue() != 1 || (*reply)["token_status"].integerValue() == 1;
        FUZZ_CHECK(loggedIn() == keepsSession);
        FUZZ_CHECK(defaults().objectForKey("user_status") == (*reply)["user_status"]);
        for (const GuestItem item : {GuestItem::Icon, GuestItem::Wallpaper, GuestItem::Stamp})
            FUZZ_CHECK(guestAllowanceText(item) == std::to_string(guestAllowanceSeed((*reply)[guestAllowanceReplyKey(item)])));
    }
    kit::NotificationCenter::defaultCenter().removeObserver(screen.get());  // as a screen does when it goes
    fuzz::settle();
    return 0;
}
