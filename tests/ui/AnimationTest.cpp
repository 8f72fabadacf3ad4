/*
 * Tests that kit::animate applies its changes inside the call and posts the completion to the main
 * run loop only once the test clock has covered the whole duration.
 */
#include <gtest/gtest.h>

#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Animation.h"
#include "ui/View.h"

namespace {

class AnimationTest : public support::SandboxTest {};

TEST_F(AnimationTest, ChangesApplyAtOnceAndCompletionWaitsForTheClock) {
    auto view = kit::View::create();
    std::vector<bool> finished;
    kit::animate(
        0.5, [&] { view->setAlpha(0); }, [&](bool done) { finished.push_back(done); },
        kit::AnimationOptionAllowUserInteraction);
    // The changes block has already run, so alpha is 0 before any loop turn.
    EXPECT_EQ(view->alpha(), 0);

    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(finished.empty());
    // 0.49 of the 0.5 duration is not enough; the further 0.01 reaches 0.5 exactly, and the
    // completion then fires once with true.
    kit::Clock::advance(0.49);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(finished.empty());
    kit::Clock::advance(0.01);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(AnimationTest, ZeroDurationCompletesOnTheNextTurnNotInTheCall) {
    int completions = 0;
    kit::animate(
        0, [] {}, [&](bool) { ++completions; });
    // Even with zero duration, the completion waits for a run-loop turn.
    EXPECT_EQ(completions, 0);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(completions, 1);
}

}  // namespace
