// The item id invariant on two small screens that ask the service through the fault layer: ids
// reach a screen from its opener, from the person's link and from its replies, and a request that a
// screen sends after it has gone names what the screen in front never showed.
#include "ItemIdWatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FaultLayer.h"
#include "TestServer.h"
#include "core/UVConnectionNotification.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "support/SandboxFixture.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

namespace monkey {
namespace {

// A screen that asks the service; the replies need no handler here.
class AskingScreen : public kit::ViewController, public kit::URLConnectionDelegate {
public:
    void ask(const std::string& base, const std::string& path, kit::Dict params) {
        kit::URLConnection::start(UVConnectionNotification::createURLRequest(*kit::URL::parse(base + path), params),
                                  strongSelf<AskingScreen>());
    }
};
class IconListScreen : public AskingScreen {};
class IconScreen : public AskingScreen {};

class ItemIdWatchTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::driver::resetPlatform();
        server.on("POST", "/icon/lists", [](const auto&) {
            return loopback::Reply{.body = R"({"status":1,"result":{"lists":[{"id":5,"user_id":2},{"id":"6"}]}})"};
        });
        server.on("POST", "/icon/detail", [](const auto&) {
            return loopback::Reply{
                .body = R"({"status":1,"result":{"id":6,"comments":{"comments":[{"id":40,"user_id":9}]}}})"};
        });
        for (const char* path : {"/comment/delete", "/user/follow"})
            server.on("POST", path, [](const auto&) { return loopback::Reply{.body = R"({"status":1,"result":{}})"}; });
        navigation = kit::NavigationController::create(list);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        kit::driver::resetPlatform();
        SandboxTest::TearDown();
    }

    // One step of the person's: `act`, then, unless the step is quick, everything it started runs
    // to its end.
    void step(const std::string& line, const std::function<void()>& act, bool quick = false) {
        watch.stepStarts(line);
        act();
        if (!quick) ASSERT_TRUE(kit::driver::runUntilIdle());
        watch.stepEnds();
    }
    // The list loaded, and its second row opened: a screen that shows icon 6 and a comment (40) by user 9.
    void openTheIcon() {
        step("pull", [&] { list->ask(server.baseURL(), "/icon/lists", {}); });
        step(
            "tap row 1",
            [&] {
                navigation->pushViewController(icon, false);
                icon->ask(server.baseURL(), "/icon/detail", {{"target_icon_id", "6"}});
            },
            true);
        step("wait 1", [] {});  // the reply comes in a later step
    }

    loopback::TestServer server;
    ItemIdWatch watch;
    FaultLayer faults{1, 0, {}, [this](const kit::URLRequest& request) { return watch.sent(request); }};
    std::shared_ptr<IconListScreen> list = std::make_shared<IconListScreen>();
    std::shared_ptr<IconScreen> icon = std::make_shared<IconScreen>();
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<kit::Window> window = kit::Window::create(kit::Screen::main().bounds());
};

TEST_F(ItemIdWatchTest, AScreenNamesWhatItsOpenerShowedAndWhatItsRepliesBrought) {
    openTheIcon();
    step("tap Delete", [&] {
        icon->ask(server.baseURL(), "/comment/delete", {{"target_comment_id", "40"}, {"mode", "icon"}});
        icon->ask(server.baseURL(), "/user/follow", {{"target_user_id", 9}});
    });
    step("back", [&] { navigation->popViewController(false); });
    step("tap row 0", [&] { list->ask(server.baseURL(), "/user/follow", {{"target_user_id", "2"}}); });
    step("open tavelin://a/icon_detail?id=33",
         [&] { list->ask(server.baseURL(), "/icon/detail", {{"target_icon_id", "33"}}); });
    EXPECT_EQ(watch.failure(), "");
}

TEST_F(ItemIdWatchTest, AGoneScreensRequestNamesWhatTheScreenInFrontNeverShowed) {
    openTheIcon();
    step("back", [&] { navigation->popViewController(false); });
    // The icon screen, gone from the window, still sends what it held.
    step("wait 3", [&] { icon->ask(server.baseURL(), "/comment/delete", {{"target_comment_id", "40"}}); });
    EXPECT_THAT(watch.failure(), testing::StartsWith("/comment/delete names target_comment_id 40, which "));
    EXPECT_THAT(watch.failure(), testing::EndsWith("IconListScreen neither shows nor has asked for"));
}

// Within the step that takes it away, too: once popped, the icon screen is no longer one whose
// ids a request may name.
TEST_F(ItemIdWatchTest, AScreenGoneInTheSameStepNamesNothing) {
    openTheIcon();
    step("back", [&] {
        navigation->popViewController(false);
        icon->ask(server.baseURL(), "/comment/delete", {{"target_comment_id", "40"}});
    });
    EXPECT_THAT(watch.failure(), testing::StartsWith("/comment/delete names target_comment_id 40, which "));
}

// A tab that is not shown asks for its screen's content; that screen knows the reply's ids when
// its tab is chosen.
TEST_F(ItemIdWatchTest, ATabNotShownKnowsWhatItsScreenAsked) {
    auto tabs = kit::TabBarController::create();
    auto other = std::make_shared<IconListScreen>();
    tabs->setViewControllers({navigation, kit::NavigationController::create(other)});
    window->setRootViewController(tabs);
    step("wait 1", [] {});
    step("wait 1", [&] { other->ask(server.baseURL(), "/icon/lists", {}); });
    step("tab 1", [&] { tabs->setSelectedIndex(1); });
    step("tap row 0", [&] { other->ask(server.baseURL(), "/user/follow", {{"target_user_id", "2"}}); });
    EXPECT_EQ(watch.failure(), "");
}

TEST_F(ItemIdWatchTest, AnIdNoReplyBroughtFails) {
    openTheIcon();
    // The row's place sent for its id.
    step("tap Like", [&] { icon->ask(server.baseURL(), "/icon/good", {{"target_icon_id", "1"}}); });
    EXPECT_THAT(watch.failure(), testing::StartsWith("/icon/good names target_icon_id 1, which "));
    EXPECT_THAT(watch.failure(), testing::EndsWith("IconScreen neither shows nor has asked for"));
}

}  // namespace
}  // namespace monkey
