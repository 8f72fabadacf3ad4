/*
 * Checks the three banner view wrappers against ServiceLog, which records each call under a
 * service name and an action. Each banner answers its delegate on a later turn of the main
 * RunLoop, so the tests call runUntilIdle before they read BannerScreen's counters. The fixture
 * clears the log before and after every test, so each action list holds only that test's calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "services/AMoAdView.h"
#include "services/AdMobBannerView.h"
#include "services/NendAdView.h"
#include "services/ServiceLog.h"
#include "support/SandboxFixture.h"
#include "ui/ViewController.h"

namespace {

using kit::ServiceLog;

class AdBannersTest : public support::SandboxTest {
protected:
    void SetUp() override {
        support::SandboxTest::SetUp();
        ServiceLog::reset();
    }
    void TearDown() override {
        ServiceLog::reset();
        support::SandboxTest::TearDown();
    }

    // Keeps only the action names for one service, in the order the log returns them.
    static std::vector<std::string> actions(std::string_view service) {
        std::vector<std::string> found;
        for (const auto& call : ServiceLog::calls(service)) found.push_back(call.action);
        return found;
    }
};

// One screen serves as root view controller and as delegate for all three banner kinds, and it
// counts each kind's answers separately.
struct BannerScreen : kit::ViewController,
                      kit::AdMobBannerViewDelegate,
                      kit::NendAdViewDelegate,
                      kit::AMoAdViewDelegate {
    int admob = 0, nend = 0, amoad = 0;
    void adViewDidReceiveAd(kit::AdMobBannerView&) override { ++admob; }
    void nadViewDidFinishLoad(kit::NendAdView&) override { ++nend; }
    void AMoAdViewDidReceiveAd(kit::AMoAdView&) override { ++amoad; }
};

TEST_F(AdBannersTest, AdMobAnswersItsDelegateOnALaterTurnUnlessStopped) {
    auto screen = std::make_shared<BannerScreen>();
    auto banner = kit::AdMobBannerView::create();
    // A banner made with no frame gets the 320 by 50 default.
    EXPECT_EQ(banner->frame(), kit::Rect(0, 0, 320, 50));
    banner->setAdUnitID("a14f0000000000");
    banner->setRootViewController(screen);
    banner->setDelegate(screen);
    banner->loadRequest();
    // Still zero: the answer is queued, not delivered inside loadRequest.
    EXPECT_EQ(screen->admob, 0);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->admob, 1);

    banner->loadRequest();
    banner->setDelegate({});  // the screen stops the banner before the answer
    kit::RunLoop::main().runUntilIdle();
    // The queued second answer finds no delegate, so the count stays at 1.
    EXPECT_EQ(screen->admob, 1);

    auto noDelegate = kit::AdMobBannerView::create();
    noDelegate->loadRequest();
    // The banner is released while its load is still pending; the turn that follows must run
    // without it.
    noDelegate.reset();
    kit::RunLoop::main().runUntilIdle();
    // Setters leave no entries. The list holds the first banner's create and two loads, then the
    // second banner's create and load.
    EXPECT_EQ(actions("AdMob"), (std::vector<std::string>{"create", "loadRequest", "loadRequest", "create", "loadRequest"}));
}

TEST_F(AdBannersTest, NendRecordsLoadPauseAndResume) {
    auto screen = std::make_shared<BannerScreen>();
    auto banner = kit::NendAdView::create();
    banner->setNendID("0123456789abcdef0123456789abcdef01234567", "3172");
    banner->setDelegate(screen);
    banner->setRootViewController(screen);
    banner->load();
    // pause and resume change isPaused at once, without waiting for a turn.
    banner->pause();
    EXPECT_TRUE(banner->isPaused());
    banner->resume();
    EXPECT_FALSE(banner->isPaused());
    EXPECT_EQ(banner->spotID(), "3172");
    // The load still answers the delegate once, even after the pause and resume.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->nend, 1);
    EXPECT_EQ(actions("nend"), (std::vector<std::string>{"create", "load", "pause", "resume"}));
    // The long nend ID must not appear in the name of any logged call, whatever its service.
    for (const auto& call : ServiceLog::calls()) EXPECT_EQ(call.name.find("0123456789abcdef"), std::string::npos);
}

TEST_F(AdBannersTest, AMoAdRotatesAndLetsGoOfItsDelegateAndRoot) {
    auto screen = std::make_shared<BannerScreen>();
    // A frame passed to create replaces the default banner size, as the 250 point height shows.
    auto big = kit::AMoAdView::create(kit::Rect(0, 0, 320, 250));
    EXPECT_EQ(big->frame().height(), 250);
    auto banner = kit::AMoAdView::create();
    banner->setDelegate(screen);
    banner->setRootViewController(screen);
    banner->setContentSizeIdentifier(1);
    banner->setRotationEnabled(true);
    banner->setSid(std::string(64, 'a'));
    banner->setRotationAnimationTransition(1);
    banner->setClickAnimationTransition(1);
    banner->startRotation();
    EXPECT_TRUE(banner->isRotating());
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->amoad, 1);

    // Delegate and root are cleared before rotation stops, and rootViewController then reports
    // null.
    banner->setDelegate({});
    banner->setRootViewController({});
    banner->stopRotation();
    EXPECT_FALSE(banner->isRotating());
    EXPECT_EQ(banner->rootViewController(), nullptr);
    // Only the two creates and the rotation changes are logged; none of the setters are.
    EXPECT_EQ(actions("AMoAd"), (std::vector<std::string>{"create", "create", "startRotation", "stopRotation"}));

    kit::Dict out;
    // describe writes the banner's kind under the key "ad".
    banner->describe(out);
    EXPECT_EQ(out["ad"].stringValue(), "AMoAd");
}

}  // namespace
