// The back-off's own arithmetic: how many tries a guesser gets over time, and how many keys it keeps.
#include <gtest/gtest.h>

#include <string>

#include "SignInBackOff.h"

namespace {

using service::SignInBackOff;

// A guesser who tries again the moment the key opens gets sixteen tries in the first twenty
// minutes and four an hour after that.
TEST(SignInBackOff, AGuesserGetsSixteenTriesInTwentyMinutesThenFourAnHour) {
    SignInBackOff backOff;
    const auto triesBetween = [&backOff](double from, double to) {
        int tries = 0;
        for (double now = from; now < to; now += 0.5) tries += backOff.reserve("account 1", now);
        return tries;
    };
    EXPECT_EQ(triesBetween(0, 20 * 60), 16);
    EXPECT_EQ(triesBetween(20 * 60, 20 * 60 + 3600), 4);
}

// Beyond its most keys the back-off forgets the key tried least lately.
TEST(SignInBackOff, KeepsItsMostKeysForgettingTheOneTriedLeastLately) {
    constexpr std::size_t kMost = 8;
    SignInBackOff backOff(kMost);
    for (int i = 0; i <= SignInBackOff::kFreeFailures; ++i) ASSERT_TRUE(backOff.reserve("guessed", 0));
    ASSERT_FALSE(backOff.reserve("guessed", 0.5));
    for (std::size_t other = 1; other < kMost; ++other) backOff.reserve("other " + std::to_string(other), 0.5);
    EXPECT_FALSE(backOff.reserve("guessed", 0.5));  // kept while there is room
    backOff.reserve("one more", 0.5);
    EXPECT_TRUE(backOff.reserve("guessed", 0.5));  // forgotten: a count starts again
}

}  // namespace
