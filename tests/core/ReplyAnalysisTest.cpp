/*
 * Feeds reply bodies through the fixture's analyze and checks what each one changes in shared
 * state: the login token and defaults, the maintenance text on the app delegate, the stored
 * user_status, and the guest allowance counters kept with the keychain. The order of analyze calls
 * within a test matters. Guest counters are seeded only by the first reply, and maintenance text
 * lasts until a later reply clears it. Bodies that are not JSON objects, and success bodies under
 * a non-2xx status, must leave all of it untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceFixture.h"
#include "core/AppDelegate.h"
#include "core/GuestAllowance.h"
#include "core/UVConnection.h"
#include "foundation/Device.h"
#include "foundation/Keychain.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"

namespace coretest {
namespace {

class ReplyAnalysis : public ServiceTest {
protected:
    // Puts the client in the state loggedIn checks: token and user id 42 on the connection, plus
    // the two defaults keys.
    void logIn() {
        UVConnection::instance().updateToken("tok", 42);
        defaults().setBool(true, "Login_Status");
        defaults().setString("42", "User_ID");
    }
    static kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }
    // True only when all three agree, so a reply that clears any one of them reads as logged out.
    static bool loggedIn() {
        return !UVConnection::instance().getToken().empty() && UVConnection::instance().getUserID() == 42 &&
               defaults().boolForKey("Login_Status");
    }
};

TEST_F(ReplyAnalysis, LoginStateFollowsTokenStatusOnlyOnSuccess) {
    struct Case {
        const char* reply;
        bool staysLoggedIn;
    } cases[] = {
        {R"({"status":1,"token_status":1})", true},
        {R"({"status":1,"token_status":0})", false},
        {R"({"status":"1"})", false},
        {R"({"status":0,"token_status":0})", true},
        {R"({"status":2,"token_status":0})", true},
        {R"({"token_status":0})", true},
    };
    // A token_status of 0 logs out only beside a numeric status of 1; under status 0, 2 or no
    // status it is ignored. A string status "1" with no token_status also logs out.
    for (const auto& c : cases) {
        logIn();
        EXPECT_TRUE(analyze(c.reply).isDict()) << c.reply;
        EXPECT_EQ(loggedIn(), c.staysLoggedIn) << c.reply;
        // Logging out empties the token and writes User_ID "0" and Login_Status false.
        if (!c.staysLoggedIn) {
            EXPECT_EQ(UVConnection::instance().getToken(), "");
            EXPECT_EQ(defaults().stringForKey("User_ID"), "0");
            EXPECT_FALSE(defaults().boolForKey("Login_Status"));
        }
    }
}

TEST_F(ReplyAnalysis, MaintenanceShowsOnAnyReplyAndGoesWithTheNext) {
    kit::Device::current().timeZone = "Asia/Tokyo";
    EXPECT_TRUE(analyze(R"({"status":0,"mainte":1,"end":"1704034800"})").isDict());  // before launch: no window

    // Once an app delegate is launched, a maintenance reply sets its text. The end, given as epoch
    // seconds in a string, is shown in the device time zone set above, without zero padding.
    kit::Application::shared().launch(AppDelegate::create());
    analyze(R"({"status":0,"mainte":1,"end":"1704034800"})");  // 2023-12-31 15:00 UTC
    EXPECT_EQ(AppDelegate::shared()->maintenanceText(), "2024/1/1 0:00");  // the calendar year
    // A later reply with mainte 0 clears the text. reset tears the app down so later tests start
    // without a delegate.
    analyze(R"({"status":1,"token_status":1,"mainte":0})");
    EXPECT_FALSE(AppDelegate::shared()->maintenanceText().has_value());
    kit::Application::shared().reset();
}

TEST_F(ReplyAnalysis, UserStatusIsKeptAsGivenAndRemovedWhenAbsent) {
    // The value is stored as the string it arrived as, and a reply without the key removes it.
    analyze(R"({"status":1,"user_status":"3"})");
    EXPECT_EQ(defaults().objectForKey("user_status"), kit::Value("3"));
    analyze(R"({"status":1})");
    EXPECT_TRUE(defaults().objectForKey("user_status").isNull());
}

TEST_F(ReplyAnalysis, GuestCountersAreSeededOnceFromTheFirstReply) {
    // Counts may be numbers or numeric strings. The first reply seeds all three counters at once.
    analyze(R"({"status":0,"trial_icon_count":3,"trial_st_count":"2"})");
    EXPECT_EQ(guestAllowanceText(GuestItem::Icon), "3");
    EXPECT_EQ(guestAllowanceText(GuestItem::Wallpaper), "0");  // missing key seeds 0
    EXPECT_EQ(guestAllowanceText(GuestItem::Stamp), "2");

    // After the decrement, a second reply with larger counts changes none of them, so seeding
    // happens once per keychain.
    decrementGuestAllowance(GuestItem::Icon);
    analyze(R"({"status":1,"trial_icon_count":9,"trial_wp_count":9,"trial_st_count":9})");
    EXPECT_EQ(guestAllowanceText(GuestItem::Icon), "2");
    EXPECT_EQ(guestAllowanceText(GuestItem::Wallpaper), "0");  // "0" is a value, not empty
    EXPECT_EQ(guestAllowanceText(GuestItem::Stamp), "2");
}

// A count past 31 bits is kept whole and counts down from there.
TEST_F(ReplyAnalysis, AGuestCounterPastThirtyOneBitsDoesNotWrap) {
    // 4294967297 is 2^32 + 1, which a 32-bit counter would wrap to 1; here the decrement must land
    // on exactly 2^32.
    analyze(R"({"status":1,"trial_icon_count":4294967297})");
    EXPECT_EQ(guestAllowanceText(GuestItem::Icon), "4294967297");
    decrementGuestAllowance(GuestItem::Icon);
    EXPECT_EQ(guestAllowance(GuestItem::Icon), 4294967296);
}

// A count is read exactly; what is no whole count, or is below 0, seeds 0.
TEST_F(ReplyAnalysis, AGuestCounterIsSeededFromAWholeCountOfZeroOrMore) {
    // Negative numbers, text with trailing letters, fractions and exponent notation all seed 0.
    // The int64 maximum is kept exactly, and a quoted "7" reads as 7.
    const struct {
        const char* count;
        const char* seeded;
    } cases[] = {{"-3333333333332", "0"}, {"-1", "0"}, {"\"12abc\"", "0"}, {"1.5", "0"}, {"1e3", "0"},
                 {"9223372036854775807", "9223372036854775807"}, {"\"7\"", "7"}, {"null", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Counters seed only once, so each case clears the keychain directory and the shared
        // keychain to seed again from its own reply.
        std::filesystem::remove_all(kit::Sandbox::current().keychain());
        kit::Keychain::resetShared();
        analyze(std::string(R"({"status":1,"trial_st_count":)") + c.count + "}");
        EXPECT_EQ(guestAllowanceText(GuestItem::Stamp), c.seeded);
    }
}

TEST_F(ReplyAnalysis, ABodyThatIsNoJSONObjectChangesNothing) {
    // Empty text, HTML, a JSON array, a JSON string and a truncated object each return an error
    // value and leave login and counters as they were.
    for (const char* body : {"", "<html></html>", "[1,2]", "\"text\"", R"({"status":1,"token_status":0)"}) {
        logIn();
        const kit::Value result = analyze(body);
        EXPECT_TRUE(result.isError()) << body;
        EXPECT_FALSE(result.isDict()) << body;
        EXPECT_TRUE(loggedIn()) << body;
        // An empty text means the counter was never seeded.
        EXPECT_EQ(guestAllowanceText(GuestItem::Icon), "") << body;
    }
}

TEST_F(ReplyAnalysis, ABodyThatSaysSuccessOutsideTwoHundredsIsAFailedExchangeThatChangesNothing) {
    // Even a body that asks to log out, clear maintenance, store user_status and seed counters
    // changes nothing when the HTTP status is outside 200–299. The result is an error in the HTTP
    // domain that carries the status code.
    for (const int status : {500, 503, 302, 404}) {
        SCOPED_TRACE(status);
        logIn();
        const kit::Value result =
            analyze(R"({"status":1,"token_status":0,"mainte":0,"user_status":"9","trial_icon_count":5})", "/reply",
                    status);
        ASSERT_TRUE(result.isError());
        EXPECT_EQ(result.asError()->domain, kit::kHTTPErrorDomain);
        EXPECT_EQ(result.asError()->code, status);
        EXPECT_TRUE(loggedIn());
        EXPECT_TRUE(defaults().objectForKey("user_status").isNull());
        EXPECT_EQ(guestAllowanceText(GuestItem::Icon), "");
    }
}

TEST_F(ReplyAnalysis, AFailureBodyOutsideTwoHundredsIsDeliveredForItsMessage) {
    // A failure body (status 0) under a 503 is still analysed. It comes back as a dict so its
    // message can be read, and its user_status is stored.
    const kit::Value result = analyze(R"({"status":0,"message":["Busy."],"user_status":"2"})", "/reply", 503);
    ASSERT_TRUE(result.isDict());
    EXPECT_EQ(result["message"][0].stringValue(), "Busy.");
    EXPECT_EQ(defaults().objectForKey("user_status"), kit::Value("2"));
}

}  // namespace
}  // namespace coretest
