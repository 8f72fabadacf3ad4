#include "FacebookStandInFixture.h"

#include "core/AppSettings.h"
#include "driver/Browser.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/RunLoop.h"
#include "foundation/URLConnection.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace socialtest {

bool FacebookReturnLinks::applicationOpenURL(kit::Application&, const kit::URL& url, const std::string&,
                                             const kit::Value&) {
    // Every opened link goes to the shared manager; its answer tells whether the link was taken.
    return FacebookManager::sharedManager().handleOpenURL(url);
}

void FacebookScreenTest::SetUp() {
    support::SandboxTest::SetUp();
    AppSettings::shared().load();
    standIn = std::make_unique<facebook_standin::FacebookStandIn>();
    kit::URLConnection::setCAFile(standIn->certificateFile());
    AppSettings::shared().set("facebook_dialog_base", standIn->baseURL());
    AppSettings::shared().set("facebook_graph_base", standIn->baseURL());
    kit::driver::resetPlatform();
    kit::Application::shared().launch(std::make_shared<FacebookReturnLinks>());
    // The manager is shared across tests, so logout clears any session a previous test left.
    manager.logout();
    screen = std::make_shared<FacebookCalledBack>();
    window = kit::Window::create(kit::Rect(0, 0, 320, 480));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    manager.setMainView(screen);
    kit::driver::runUntilIdle();
    // Settles launch work first, then switches the indicator off so each test starts with it
    // hidden.
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void FacebookScreenTest::TearDown() {
    manager.logout();
    manager.setMainView(nullptr);
    window.reset();
    screen.reset();
    kit::driver::resetPlatform();
    support::resetMainLoop();
    kit::URLConnection::setCAFile("");
    AppSettings::shared().load();
    standIn.reset();
    support::SandboxTest::TearDown();
}

bool FacebookScreenTest::signInInBrowser() {
    // Keeps the visit's result but runs the loop either way, so the Graph reply and callbacks have
    // arrived before checks.
    const bool visited = static_cast<bool>(kit::driver::visitBrowser());
    kit::driver::runUntilIdle();
    return visited;
}

std::string FacebookScreenTest::alertMessage() {
    const auto alerts = kit::AlertView::shownAlerts();
    return alerts.empty() ? "" : alerts.back()->message();
}

std::size_t FacebookScreenTest::alertCount() { return kit::AlertView::shownAlerts().size(); }

std::string FacebookScreenTest::lastBrowserURL() {
    const auto& opened = kit::Application::shared().browserURLs();
    return opened.empty() ? "" : opened.back();
}

}  // namespace socialtest
