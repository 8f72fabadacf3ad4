/*
 * Checks the banner builders on UVBaseViewController against ad services whose calls ServiceLog
 * records by service and action. Each builder makes a view with a fixed frame, the caller's or the
 * app's ids, the screen as delegate and root controller where it applies, and starts it. Further
 * tests check that a new banner releases the previous one, that banners pause while another screen
 * covers theirs, and that they are detached when the screen is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"
#include "support/SandboxFixture.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

using kit::ServiceLog;

const std::string kNendKey = "0123456789abcdef0123456789abcdef01234567";
const std::string kSiteID(64, 'c');

class AdBannerBuildersTest : public support::SandboxTest {
protected:
    // The log is reset before the screen is made, so each test's actions start with the banners it
    // builds.
    void SetUp() override {
        support::SandboxTest::SetUp();
        kit::Application::shared().reset();
        AppSettings::shared().load();
        ServiceLog::reset();
        screen = UVBaseViewController::create();
    }
    // The screen is released first, so anything it does on the way out happens before the log is
    // cleared and the settings are reloaded.
    void TearDown() override {
        screen.reset();
        ServiceLog::reset();
        AppSettings::shared().load();
        support::SandboxTest::TearDown();
    }

    // Returns the action names logged for one service, in call order.
    static std::vector<std::string> actions(std::string_view service) {
        std::vector<std::string> found;
        for (const auto& call : ServiceLog::calls(service)) found.push_back(call.action);
        return found;
    }
    // The delegate points at the Delegate part of the screen. Casting screen to Delegate* gives
    // the same address, while the raw controller pointer could differ under multiple inheritance.
    template <class Delegate, class Banner>
    bool delegateIsScreen(const Banner& banner) const {
        return banner->delegate() && banner->delegate().get() == static_cast<Delegate*>(screen.get());
    }

    std::shared_ptr<UVBaseViewController> screen;
};

// The banner is made at 320 by 50 and logs only create and then load.
TEST_F(AdBannerBuildersTest, NendBannerIsMadeLoadingWithTheCallersIdsAndTheScreen) {
    auto banner = screen->retuenNendAdView(kNendKey, "3172");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->frame(), kit::Rect(0, 0, 320, 50));
    EXPECT_EQ(banner->apiKey(), kNendKey);
    EXPECT_EQ(banner->spotID(), "3172");
    EXPECT_TRUE(delegateIsScreen<kit::NendAdViewDelegate>(banner));
    EXPECT_EQ(banner->rootViewController(), screen);
    EXPECT_EQ(actions("nend"), (std::vector<std::string>{"create", "load"}));
}

// reloadNendAdView builds a new banner and clears the old one's delegate. Calling returnAmoad
// again stops the first banner's rotation and drops its delegate and root before creating the
// second, which the log shows as stopRotation between the two creates.
TEST_F(AdBannerBuildersTest, ANewNendOrAMoAdBannerLetsTheScreensPreviousOneGo) {
    auto firstNend = screen->retuenNendAdView(kNendKey, "1");
    auto secondNend = screen->reloadNendAdView(kNendKey, "2");
    EXPECT_NE(firstNend, secondNend);
    EXPECT_EQ(firstNend->delegate(), nullptr);
    EXPECT_TRUE(delegateIsScreen<kit::NendAdViewDelegate>(secondNend));

    // A view loaded twice asks twice: only the second banner still calls the screen.
    auto firstAmoad = screen->returnAmoad(kSiteID);
    auto secondAmoad = screen->returnAmoad(kSiteID);
    EXPECT_EQ(firstAmoad->delegate(), nullptr);
    EXPECT_EQ(firstAmoad->rootViewController(), nullptr);
    EXPECT_FALSE(firstAmoad->isRotating());
    EXPECT_TRUE(delegateIsScreen<kit::AMoAdViewDelegate>(secondAmoad));
    EXPECT_TRUE(secondAmoad->isRotating());
    EXPECT_EQ(actions("AMoAd"), (std::vector<std::string>{"create", "startRotation", "stopRotation", "create",
                                                          "startRotation"}));
}

// reloadAmoad on a screen with no previous banner logs no stopRotation. The big banner differs
// only in its 250 height; both share the same rotation and animation settings.
TEST_F(AdBannerBuildersTest, AMoAdBannersRotateWithTheFixedSettings) {
    // A screen that never had a banner gets one without anything else happening.
    auto banner = screen->reloadAmoad(kSiteID);
    EXPECT_EQ(actions("AMoAd"), (std::vector<std::string>{"create", "startRotation"}));
    auto big = screen->returnAmoadBigBanner(kSiteID);

    EXPECT_EQ(banner->frame(), kit::Rect(0, 0, 320, 50));
    EXPECT_EQ(big->frame(), kit::Rect(0, 0, 320, 250));
    for (const auto& made : {banner, big}) {
        EXPECT_EQ(made->sid(), kSiteID);
        EXPECT_EQ(made->contentSizeIdentifier(), 1);
        EXPECT_TRUE(made->isRotationEnabled());
        EXPECT_EQ(made->rotationAnimationTransition(), 1);
        EXPECT_EQ(made->clickAnimationTransition(), 1);
        EXPECT_TRUE(made->isRotating());
        EXPECT_TRUE(delegateIsScreen<kit::AMoAdViewDelegate>(made));
    }
}

// All three own-id builders read admob_unit_id from AppSettings and make the screen the delegate.
// The Japan builders use the caller's unit id and set no delegate. Each of the five banners logs
// create and then loadRequest.
TEST_F(AdBannerBuildersTest, AdMobBannersUseTheOwnIdWithTheScreenAsDelegateOrTheCallersWithoutOne) {
    AppSettings::shared().set("admob_unit_id", "own-unit");
    const std::vector<std::shared_ptr<kit::AdMobBannerView>> own{
        screen->returnAdmob(), screen->returnAdmob(screen), screen->reinitializeAdmob()};
    for (const auto& banner : own) {
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->frame(), kit::Rect(0, 0, 320, 50));
        EXPECT_EQ(banner->adUnitID(), "own-unit");
        EXPECT_EQ(banner->rootViewController(), screen);
        EXPECT_TRUE(delegateIsScreen<kit::AdMobBannerViewDelegate>(banner));
    }
    for (const auto& banner : {screen->returnJapanAdmob("jp-unit"), screen->reinitializeJapanAdmob("jp-unit")}) {
        EXPECT_EQ(banner->adUnitID(), "jp-unit");
        EXPECT_EQ(banner->rootViewController(), screen);
        EXPECT_EQ(banner->delegate(), nullptr);
    }
    EXPECT_EQ(actions("AdMob"), (std::vector<std::string>{"create", "loadRequest", "create", "loadRequest", "create",
                                                          "loadRequest", "create", "loadRequest", "create",
                                                          "loadRequest"}));
}

// With false, the caller's pointer and the delegate stay as they were. With true, a null pointer
// is left null, while a live banner loses its delegate and the caller's pointer is set to null,
// though the view lives on in held.
TEST_F(AdBannerBuildersTest, AdMobLoadStopDetachesOnlyWhenAsked) {
    auto banner = screen->returnAdmob();
    auto held = banner;  // the superview's reference
    screen->admobLoadStop(false, banner);
    EXPECT_EQ(banner, held);
    EXPECT_TRUE(delegateIsScreen<kit::AdMobBannerViewDelegate>(held));

    std::shared_ptr<kit::AdMobBannerView> none;
    screen->admobLoadStop(true, none);
    EXPECT_EQ(none, nullptr);

    screen->admobLoadStop(true, banner);
    EXPECT_EQ(banner, nullptr);
    EXPECT_EQ(held->delegate(), nullptr);
    kit::RunLoop::main().runUntilIdle();  // the answer of its load reaches no one
}

// The screen sits in a shown navigation, so pushing another screen over it and popping back reach
// it as leaving and returning. Leaving pauses the nend banner and stops both AMoAd rotations, and
// returning undoes each of these.
TEST_F(AdBannerBuildersTest, BannersPauseWhileTheScreenIsAwayAndAreDetachedWhenItGoes) {
    auto navigation = kit::NavigationController::create(screen);
    auto window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();

    auto nend = screen->retuenNendAdView(kNendKey, "3172");
    auto amoad = screen->returnAmoad(kSiteID);
    auto big = screen->returnAmoadBigBanner(kSiteID);

    navigation->pushViewController(UVBaseViewController::create(), false);
    EXPECT_TRUE(nend->isPaused());
    EXPECT_FALSE(amoad->isRotating());
    EXPECT_FALSE(big->isRotating());

    navigation->popViewController(false);
    EXPECT_FALSE(nend->isPaused());
    EXPECT_TRUE(amoad->isRotating());
    EXPECT_TRUE(big->isRotating());
}

// The log is reset so only what destroying the screen does is counted: one stopRotation for each
// of the two AMoAd banners, and the nend delegate cleared.
TEST_F(AdBannerBuildersTest, AScreenThatGoesStopsItsBanners) {
    auto nend = screen->retuenNendAdView(kNendKey, "3172");
    auto amoad = screen->returnAmoad(kSiteID);
    auto big = screen->returnAmoadBigBanner(kSiteID);
    ServiceLog::reset();
    screen.reset();  // its banners may live on in a table
    EXPECT_EQ(actions("AMoAd"), (std::vector<std::string>{"stopRotation", "stopRotation"}));
    EXPECT_FALSE(amoad->isRotating());
    EXPECT_FALSE(big->isRotating());
    EXPECT_EQ(nend->delegate(), nullptr);
    kit::RunLoop::main().runUntilIdle();  // late answers reach no one
}

}  // namespace
