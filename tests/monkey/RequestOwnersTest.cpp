// The busy overlay invariant on two small screens: an overlay is allowed while a request of its
// own screen is under way, and fails once only another screen's request runs.
#include "RequestOwners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Invariants.h"
#include "TestServer.h"
#include "core/UVConnectionNotification.h"
#include "core/ui/ActivityView.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "support/SandboxFixture.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace monkey {
namespace {

// A screen that asks the service and shows its busy overlay while it waits.
class BusyScreen : public kit::ViewController, public kit::URLConnectionDelegate {
public:
    void loadView() override {
        setView(kit::View::create(kit::Screen::main().applicationFrame()));
        overlay = MainActivityView::create(view()->bounds());
        view()->addSubview(overlay);
        overlay->setHidden(true);
    }
    void ask(const std::string& address) {
        overlay->setHidden(false);
        kit::URLConnection::start(UVConnectionNotification::createURLRequest(*kit::URL::parse(address), {}),
                                  strongSelf<BusyScreen>());
    }
    std::shared_ptr<MainActivityView> overlay;
};

class RequestOwnersTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::driver::resetPlatform();
        server.on("POST", "/slow", [](const auto&) { return loopback::Reply{.body = R"({"status":1})"}; });
        // Held back on the clock, so it stays under way for the test.
        kit::URLConnection::setInterceptor([this](const kit::URLRequest& request) {
            owners.started(request);
            return kit::URLConnection::Interception{.delay = 30, .error = std::nullopt, .rewriteBody = nullptr};
        });
        navigation = kit::NavigationController::create(first);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        ASSERT_TRUE(kit::driver::runUntilIdle());
    }
    void TearDown() override {
        kit::URLConnection::setInterceptor(nullptr);
        kit::driver::resetPlatform();
        SandboxTest::TearDown();
    }
    void push(const std::shared_ptr<kit::ViewController>& screen) {
        owners.stepStarts();
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(kit::driver::runUntilIdle());
        owners.stepEnds();
    }

    loopback::TestServer server;
    RequestOwners owners;
    std::shared_ptr<BusyScreen> first = std::make_shared<BusyScreen>();
    std::shared_ptr<BusyScreen> second = std::make_shared<BusyScreen>();
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

TEST_F(RequestOwnersTest, AnOverlayWaitsForARequestOfItsOwnScreen) {
    first->ask(server.baseURL() + "/slow");
    owners.stepEnds();
    EXPECT_TRUE(owners.waitsFor(*first));
    EXPECT_EQ(busyWithoutItsRequest(owners), "");

    push(second);  // its overlay shows, with only the first screen's request under way
    second->overlay->setHidden(false);
    EXPECT_FALSE(owners.waitsFor(*second));
    EXPECT_EQ(busyWithoutItsRequest(owners), "MainActivityView is left on the screen");

    second->ask(server.baseURL() + "/slow");
    owners.stepEnds();
    EXPECT_EQ(busyWithoutItsRequest(owners), "");
}

// A request started while another screen was in front belongs also to the screen in front when
// its step ended (a screen asks while it is being pushed).
TEST_F(RequestOwnersTest, ARequestBelongsToTheScreenInFrontAtTheEndOfItsStep) {
    ASSERT_TRUE(second->view());
    second->ask(server.baseURL() + "/slow");  // asked before it is in front
    push(second);
    EXPECT_TRUE(owners.waitsFor(*second));
    EXPECT_EQ(busyWithoutItsRequest(owners), "");
}

// A screen that comes under a screen presented over it owns what it asks for as it comes.
TEST_F(RequestOwnersTest, AScreenPushedUnderAPresentedOneOwnsItsRequest) {
    first->presentViewController(std::make_shared<BusyScreen>(), false);
    ASSERT_TRUE(kit::driver::runUntilIdle());
    owners.stepStarts();
    navigation->pushViewController(second, false);
    second->ask(server.baseURL() + "/slow");
    ASSERT_TRUE(kit::driver::runUntilIdle());
    owners.stepEnds();
    EXPECT_TRUE(owners.waitsFor(*second));
}

}  // namespace
}  // namespace monkey
