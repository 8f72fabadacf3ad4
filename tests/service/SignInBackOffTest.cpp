// The back-off's own arithmetic: how many tries a guesser gets over time, and which counts it keeps.
#include <gtest/gtest.h>

#include <string>

#include "SignInBackOff.h"

namespace {

using service::SignInBackOff;

constexpr std::int64_t kAccount = 3;

// A guesser who tries again the moment the key opens gets sixteen tries in the first twenty
// minutes and four an hour after that.
TEST(SignInBackOff, AGuesserGetsSixteenTriesInTwentyMinutesThenFourAnHour) {
    SignInBackOff backOff;
    const auto triesBetween = [&backOff](double from, double to) {
        int tries = 0;
        for (double now = from; now < to; now += 0.5) tries += backOff.reserveAccount(1, now);
        return tries;
    };
    EXPECT_EQ(triesBetween(0, 20 * 60), 16);
    EXPECT_EQ(triesBetween(20 * 60, 20 * 60 + 3600), 4);
}

// The tries an address gets at `now` before it is closed: one for a key at the edge of its free
// failures, six for a key with no count.
int triesUntilClosed(SignInBackOff& backOff, const std::string& address, double now) {
    int tries = 0;
    while (backOff.reserveAddress(address, now) && tries <= SignInBackOff::kFreeFailures) ++tries;
    return tries;
}

// Beyond its most addresses the back-off forgets an open one, the one tried least lately, and
// keeps a closed one however many other addresses are tried after it.
TEST(SignInBackOff, BeyondItsMostAddressesAnOpenOneIsForgottenBeforeAClosedOne) {
    constexpr std::size_t kMost = 8;
    SignInBackOff backOff(kMost);
    for (int i = 0; i <= SignInBackOff::kFreeFailures; ++i) ASSERT_TRUE(backOff.reserveAddress("guessed", 0));
    for (int i = 0; i < SignInBackOff::kFreeFailures; ++i) ASSERT_TRUE(backOff.reserveAddress("mistyped", 0.1));
    for (std::size_t other = 0; other < kMost + 50; ++other)
        backOff.reserveAddress("other " + std::to_string(other), 0.5);
    EXPECT_FALSE(backOff.reserveAddress("guessed", 0.5));
    EXPECT_EQ(triesUntilClosed(backOff, "mistyped", 0.5), SignInBackOff::kFreeFailures + 1);  // forgotten
}

// With every address closed, the one whose closing ends first is forgotten.
TEST(SignInBackOff, AmongClosedAddressesTheOneOpeningFirstIsForgotten) {
    SignInBackOff backOff(2);
    EXPECT_EQ(triesUntilClosed(backOff, "first", 0), SignInBackOff::kFreeFailures + 1);
    EXPECT_EQ(triesUntilClosed(backOff, "second", 0.5), SignInBackOff::kFreeFailures + 1);
    EXPECT_TRUE(backOff.reserveAddress("third", 0.6));
    EXPECT_FALSE(backOff.reserveAddress("second", 0.6));
    EXPECT_EQ(triesUntilClosed(backOff, "first", 0.6), SignInBackOff::kFreeFailures + 1);  // forgotten
}

// Tries on addresses no one has, however many and however often, erase no account's count.
TEST(SignInBackOff, AnAccountsCountOutlivesAnySprayOfAddresses) {
    constexpr std::size_t kMost = 100;
    SignInBackOff backOff(kMost);
    for (int i = 0; i <= SignInBackOff::kFreeFailures; ++i) ASSERT_TRUE(backOff.reserveAccount(kAccount, 0));
    for (std::size_t other = 0; other < kMost + 50; ++other)
        triesUntilClosed(backOff, "nobody" + std::to_string(other) + "@tavelin.test", 0.5);
    EXPECT_FALSE(backOff.reserveAccount(kAccount, 0.5));
    EXPECT_TRUE(backOff.reserveAccount(kAccount, 1));  // the second closing after the next try: 2 s
    EXPECT_FALSE(backOff.reserveAccount(kAccount, 2.5));
}

// A count starts again once forgotten (a right password, the account removed) and a day after its
// last try; until then it is kept.
TEST(SignInBackOff, AnAccountsCountEndsWhenForgottenOrADayLater) {
    const struct {
        const char* what;
        void (*end)(SignInBackOff&);  // may be null
        double later;                 // when the account is tried again
        bool counted;                 // the count is still there
    } cases[] = {
        {"kept", nullptr, SignInBackOff::kMemory - 1, true},
        {"a right password or the account removed", [](SignInBackOff& b) { b.forgetAccount(kAccount); }, 0, false},
        {"a day", nullptr, SignInBackOff::kMemory, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SignInBackOff backOff;
        for (int i = 0; i < SignInBackOff::kFreeFailures; ++i) ASSERT_TRUE(backOff.reserveAccount(kAccount, 0));
        if (c.end) c.end(backOff);
        int tries = 0;
        while (backOff.reserveAccount(kAccount, c.later) && tries <= SignInBackOff::kFreeFailures) ++tries;
        EXPECT_EQ(tries, c.counted ? 1 : SignInBackOff::kFreeFailures + 1);
    }
}

}  // namespace
