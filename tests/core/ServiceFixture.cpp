/*
 * Gives the service tests a sandbox whose API base address points at the loopback server, plus a
 * recording screen that collects whatever callbacks a request produces. SetUp must run before any
 * request so that the shared settings are loaded first and then redirected. sendAndWait sends
 * through the connection singleton and spins the main run loop until the screen has heard
 * something new. analyze registers a canned reply before sending and returns the last analysed
 * reply. wireRequests decodes the server's recorded bodies with the settings' request key.
 */
#include "ServiceFixture.h"

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "foundation/RunLoop.h"

namespace coretest {

void RecordingScreen::didFinish(const kit::Notification& n) {
    record("finish", n);
    // The reply is analysed while the notification is delivered, so replies gains one entry per
    // finish, in order; a failure adds none.
    replies.push_back(UVConnection::instance().connectionAnalyzeWithNotification(n));
}

void RecordingScreen::didFail(const kit::Notification& n) { record("fail", n); }

void RecordingScreen::record(const std::string& what, const kit::Notification& n) {
    heard.push_back(what);
    objects.push_back(n.object);
}

void ServiceTest::SetUp() {
    support::SandboxTest::SetUp();
    AppSettings::shared().load();
    AppSettings::shared().set("api_base_url", server.baseURL());
    if (auto app = AppDelegate::shared()) app->removeMaintenanceView();
}

void ServiceTest::sendAndWait(const std::shared_ptr<RecordingScreen>& screen, const std::string& path,
                              kit::Dict params) {
    // Counting from the current size lets one screen be reused across several sends; either
    // callback ends the wait because both call record.
    const std::size_t before = screen->heard.size();
    UVConnection::instance().sendRequest(AppSettings::shared().apiURL(path), params, screen,
                                         &RecordingScreen::didFinish, "DidReceive", &RecordingScreen::didFail,
                                         "DidFail");
    kit::RunLoop::main().runUntil([&] { return screen->heard.size() > before; });
}

kit::Value ServiceTest::analyze(const std::string& body, const std::string& path, int status) {
    server.on("POST", path, [body, status](const loopback::RecordedRequest&) { return loopback::Reply{status, body}; });
    auto screen = std::make_shared<RecordingScreen>();
    sendAndWait(screen, path);
    // When no finish arrived, for instance after a failure, an Error value is returned so the
    // caller still gets something to compare.
    return screen->replies.empty() ? kit::Value(kit::Error{"test", 0, "no reply"}) : screen->replies.back();
}

std::vector<service::WireRequest> ServiceTest::wireRequests(const std::string& path) const {
    std::vector<service::WireRequest> result;
    for (const auto& request : server.requests()) {
        // An empty path keeps every recorded request; a request that cannot be read fails the test
        // but is left out of the result.
        if (!path.empty() && request.path != path) continue;
        auto wire = service::readRequest(request.body, AppSettings::shared().requestKey());
        EXPECT_TRUE(wire.has_value()) << "unreadable request to " << request.path;
        if (wire) result.push_back(std::move(*wire));
    }
    return result;
}

}  // namespace coretest
