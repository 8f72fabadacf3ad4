/*
 * Builds the overlay host screen and the launch fixture: SetUp stubs the three home-page paths so
 * the launch finds a page, launch and relaunch start a delegate and run the loop until idle, and
 * TearDown resets the platform before the service fixture is torn down.
 */
#include "ShellFixture.h"

#include "core/UVConnection.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"

namespace coretest {

std::shared_ptr<HostScreen> HostScreen::create(std::string title) {
    auto screen = std::make_shared<HostScreen>();
    screen->setTitle(std::move(title));
    return screen;
}

void HostScreen::send(const std::string& address) {
    // The screen passes a strong handle to itself; the reply reaches didFinish or didFail through
    // the named notifications.
    UVConnection::instance().sendRequest(address, kit::Dict{}, strongSelf<HostScreen>(), &HostScreen::didFinish,
                                         "HostDidReceive", &HostScreen::didFail, "HostDidFail");
}

void HostScreen::didFail(const kit::Notification&) {
    heard.push_back("fail");
    AppDelegate::shared()->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, strongSelf<HostScreen>(), "");
}

void ShellTest::SetUp() {
    ServiceTest::SetUp();
    kit::driver::resetPlatform();
    // The home screen asks for its page at launch; an empty page keeps the shell in view.
    for (const char* path : {"/top/contents", "/wp_top/contents", "/st_top/contents"}) {
        server.on("POST", path, [this](const loopback::RecordedRequest&) {
            loopback::Reply reply;
            // tokenValid is read as each reply is built, so a test may set it after SetUp; true
            // gives {"status":1,"result":{},"token_status":1}.
            reply.body = std::string(R"({"status":1,"result":{},"token_status":)") + (tokenValid ? "1}" : "0}");
            return reply;
        });
    }
}

void ShellTest::TearDown() {
    kit::driver::resetPlatform();
    ServiceTest::TearDown();
}

std::shared_ptr<AppDelegate> ShellTest::launch(const kit::Dict& launchOptions) {
    // Written before the delegate exists, so its launch already sees the guide as read.
    if (guideRead) kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app, launchOptions);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return app;
}

std::shared_ptr<AppDelegate> ShellTest::relaunch() {
    kit::Application::shared().reset();
    // Drops the defaults held in memory so the new delegate reads only what was saved; the guide
    // flag is not written again here.
    kit::UserDefaults::resetStandard();
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return app;
}

}  // namespace coretest
