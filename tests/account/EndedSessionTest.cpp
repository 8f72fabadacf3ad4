// A session the service has ended, by its age or by a password change elsewhere, logs the
// application out with the next reply: the reply's token status says so.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>

#include "AppScreenFixture.h"
#include "SampleUsers.h"
#include "core/UVConnection.h"

namespace accounttest {
namespace {


enum class Ending { None, AgeOf29Days, AgeOf30Days, PasswordChangedElsewhere };

struct Case {
    const char* name;
    Ending ending;
    bool ends;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EndedSession : public servicetest::AppScreenTest, public testing::WithParamInterface<Case> {
protected:
    // Ends the session of the application's token as the case says, or lets it be.
    void apply(Ending ending) {
        constexpr double kDay = 24 * 60 * 60;
        switch (ending) {
            case Ending::None: break;
            case Ending::AgeOf29Days: return restartWithClock(29 * kDay);
            case Ending::AgeOf30Days: return restartWithClock(30 * kDay + 60);
            case Ending::PasswordChangedElsewhere:
                logIn(kDemo);  // another device's session
                EXPECT_EQ(post("/user/modify", {{"old_password", "demo1234"}, {"new_password", "secret1"}})
                              .json()["status"],
                          kit::Value(1));
                break;
        }
    }

private:
    // The service again, its clock `advance` seconds ahead.
    void restartWithClock(double advance) {
        now_ = service::systemSeconds() + advance;
        service::Options options;
        options.clock = [this] { return now_.load(); };
        restart(options);
    }
    std::atomic<double> now_ = 0;
};

TEST_P(EndedSession, TheNextReplyLogsTheApplicationOutOrKeepsItIn) {
    logIn(kDemo);
    const std::string token = UVConnection::instance().getToken();
    apply(GetParam().ending);
    UVConnection::instance().updateToken(token, kDemo);

    launch();  // the Top screen asks for its contents with the token
    EXPECT_EQ(UVConnection::instance().getToken(), GetParam().ends ? "" : token);
    EXPECT_EQ(UVConnection::instance().getUserID(), GetParam().ends ? 0 : kDemo);
}

INSTANTIATE_TEST_SUITE_P(Sessions, EndedSession,
                         testing::Values(Case{"Fresh", Ending::None, false},
                                         Case{"TwentyNineDaysOld", Ending::AgeOf29Days, false},
                                         Case{"ThirtyDaysOld", Ending::AgeOf30Days, true},
                                         Case{"PasswordChangedElsewhere", Ending::PasswordChangedElsewhere, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace accounttest
