/*
 * Drives whole requests against a loopback test server and checks which notifications a screen
 * hears, and in what order. In these tests each request ends in one of finish, fail or cancel. An
 * HTTP error page still finishes; an unreachable or unparseable address or an over-large reply
 * fails; a cancel posts only its cancel name. A screen released before its reply hears nothing,
 * and requests that share notification names are told apart by the request object each
 * notification carries. The progress variant also drives a bar, a label and the network activity
 * indicator.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "core/AppSettings.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Date.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/ProgressView.h"

namespace coretest {
namespace {

using loopback::RecordedRequest;
using loopback::Reply;

class RequestLifecycle : public ServiceTest {};

TEST_F(RequestLifecycle, FinishPostsTheFixedNameThenTheCallersWithTheRequest) {
    // A 500 with an HTML body still completes the transfer, so the caller's finish name is posted,
    // not the fail name.
    server.on("POST", "/page", [](const RecordedRequest&) { return Reply{500, "<html>down</html>", "text/html"}; });
    auto screen = std::make_shared<RecordingScreen>();
    auto watcher = std::make_shared<RecordingScreen>();
    // The watcher listens to the fixed finish name every request posts, to check that it carries
    // the same request object as the caller's own notification.
    kit::NotificationCenter::defaultCenter().addObserver(
        watcher, kConnectionDidFinishNotification, [w = watcher.get()](const kit::Notification& n) { w->record("fixed", n); });

    sendAndWait(screen, "/page");

    ASSERT_EQ(screen->heard, std::vector<std::string>{"finish"});  // an HTTP error page still finishes
    ASSERT_EQ(watcher->heard, std::vector<std::string>{"fixed"});
    EXPECT_EQ(watcher->objects[0], screen->objects[0]);
    auto request = std::dynamic_pointer_cast<UVConnectionNotification>(screen->objects[0]);
    ASSERT_TRUE(request);
    EXPECT_EQ(kit::stringFromData(request->data()), "<html>down</html>");
    // The request keeps the finish name it was sent with.
    EXPECT_EQ(request->finishNotificationName(), "DidReceive");
    EXPECT_TRUE(screen->replies[0].isError());  // not JSON
}

TEST_F(RequestLifecycle, AFailedConnectionPostsTheFailNameWithoutAnError) {
    std::string closed;
    {
        loopback::TestServer gone;
        closed = gone.baseURL();
    }
    AppSettings::shared().set("api_base_url", closed);
    auto screen = std::make_shared<RecordingScreen>();
    sendAndWait(screen, "/page");
    ASSERT_EQ(screen->heard, std::vector<std::string>{"fail"});
    auto request = std::dynamic_pointer_cast<UVConnectionNotification>(screen->objects[0]);
    // The fail notification for a refused connection carries a request with no error value.
    EXPECT_FALSE(request->error().has_value());
}

// A reply longer than the setting allows is never read: the request fails as a connection does,
// and nothing of it (here a huge user_status) reaches the defaults. The synchronous login check
// has the same ceiling.
TEST_F(RequestLifecycle, AReplyOverTheLargestSizeFailsLikeAConnection) {
    // The default ceiling is 16 MiB. Lowering it to 4096 makes the reply, padded with 8192
    // characters, too long to read.
    EXPECT_EQ(AppSettings::shared().largestReplyBytes(), 16 * 1024 * 1024);
    AppSettings::shared().set("largest_reply_bytes", "4096");
    const std::string huge = R"({"status":1,"token_status":1,"result":{"token":"t","user_id":5},"user_status":")" +
                             std::string(8192, 'x') + "\"}";
    // Both routes return a body that, if read, would log in as user 5 and store user_status; the
    // checks below show neither happened.
    server.on("POST", "/page", [&](const RecordedRequest&) { return Reply{200, huge}; });
    server.on("POST", "/login/check", [&](const RecordedRequest&) { return Reply{200, huge}; });
    auto screen = std::make_shared<RecordingScreen>();
    sendAndWait(screen, "/page");
    EXPECT_EQ(screen->heard, std::vector<std::string>{"fail"});
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("user_status").isNull());

    // After the clock moves 600 seconds, the synchronous checkLogin meets the same oversized
    // reply, returns false and keeps the existing token.
    UVConnection::instance().updateToken("old", 5);
    kit::Clock::advance(600);
    EXPECT_FALSE(UVConnection::instance().checkLogin());
    EXPECT_EQ(UVConnection::instance().getToken(), "old");

    AppSettings::shared().set("largest_reply_bytes", "0");  // no positive number: the default
    EXPECT_EQ(AppSettings::shared().largestReplyBytes(), 16 * 1024 * 1024);
    // With the default ceiling back, the same huge reply is read and the request finishes.
    sendAndWait(screen, "/page");
    EXPECT_EQ(screen->heard.back(), "finish");
}

TEST_F(RequestLifecycle, AnAddressThatDoesNotParseFailsLikeAConnection) {
    // A base URL that does not parse posts the fail name, the same as a refused connection.
    AppSettings::shared().set("api_base_url", "not a url");
    auto screen = std::make_shared<RecordingScreen>();
    sendAndWait(screen, "/page");
    EXPECT_EQ(screen->heard, std::vector<std::string>{"fail"});
}

TEST_F(RequestLifecycle, RequestsWithTheSameNamesAreToldApartByTheirObject) {
    server.on("POST", "/echo", [](const RecordedRequest& r) {
        // The echo route deciphers each request with the request key and returns its n parameter,
        // so each reply names the request that caused it.
        auto wire = service::readRequest(r.body, "5e0c7a93d21b8f64a0c3e97b15d2f860");
        return Reply{200, "{\"status\":1,\"result\":\"" + (wire ? wire->params["n"].stringValue() : "?") + "\"}"};
    });
    auto first = std::make_shared<RecordingScreen>();
    auto second = std::make_shared<RecordingScreen>();
    auto send = [](const std::shared_ptr<RecordingScreen>& screen, const char* n) {
        // Both requests use the same finish and fail names, so only the object on each
        // notification can route a reply to the right screen.
        UVConnection::instance().sendRequest(AppSettings::shared().apiURL("/echo"), kit::Dict{{"n", n}}, screen,
                                             &RecordingScreen::didFinish, "Same", &RecordingScreen::didFail, "SameFail");
    };
    send(first, "1");
    send(second, "2");
    // Waiting for two replies and then running until idle lets any extra, wrongly routed reply
    // arrive before the counts are checked.
    kit::RunLoop::main().runUntil([&] { return first->replies.size() + second->replies.size() >= 2; });
    kit::RunLoop::main().runUntilIdle();
    ASSERT_EQ(first->replies.size(), 1u);
    ASSERT_EQ(second->replies.size(), 1u);
    EXPECT_EQ(first->replies[0]["result"].stringValue(), "1");
    EXPECT_EQ(second->replies[0]["result"].stringValue(), "2");
}

TEST_F(RequestLifecycle, AScreenGoneBeforeTheReplyHearsNothing) {
    server.on("POST", "/slow", [](const RecordedRequest&) { return Reply{200, "{}", "application/json", {}, 0.2}; });
    auto screen = std::make_shared<RecordingScreen>();
    UVConnection::instance().sendRequest(AppSettings::shared().apiURL("/slow"), std::nullopt, screen,
                                         &RecordingScreen::didFinish, "DidReceive", &RecordingScreen::didFail, "DidFail");
    std::weak_ptr<RecordingScreen> weak = screen;
    // Releasing the only owner destroys the screen at once, so the request holds no strong
    // reference to it. The loop still runs to idle with no delivery, and the server saw the one
    // request.
    screen.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(RequestLifecycle, CancelPostsTheCancelNameAndNothingAfter) {
    // The body is sent chunked and the server then stalls, so bytes arrive but the request does
    // not complete on its own.
    server.on("POST", "/stall", [](const RecordedRequest&) {
        Reply reply{200, "{\"status\":1}"};
        reply.stallAfterBody = true;
        reply.chunked = true;
        return reply;
    });
    auto screen = std::make_shared<RecordingScreen>();
    auto request = UVConnectionNotification::initWithURL_Cancel(AppSettings::shared().apiURL("/stall"), {}, "Cancelled");
    auto& center = kit::NotificationCenter::defaultCenter();
    auto record = [s = screen.get()](const char* what) {
        return [s, what](const kit::Notification& n) { s->record(what, n); };
    };
    // The cancel observer is bound to this request object, while the two general observers catch
    // any finish or fail name; only cancel may be heard.
    center.addObserver(screen, "Cancelled", record("cancel"), request);
    center.addObserver(screen, kConnectionDidFinishNotification, record("any-finish"));
    center.addObserver(screen, kConnectionDidFailNotification, record("any-fail"));
    request->start();
    // Cancelling only after some bytes have arrived tests a request in mid-transfer.
    kit::RunLoop::main().runUntil([&] { return request->loadedbytes() > 0; });
    request->setCancel();
    EXPECT_TRUE(request->isCancel());
    kit::RunLoop::main().runUntilIdle(0.5);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"cancel"});
}

TEST_F(RequestLifecycle, TheProgressFormFollowsTheBodyAndEndsWithTheAnalysisLabel) {
    const std::string body(40000, 'x');
    server.on("POST", "/apps", [body](const RecordedRequest&) { return Reply{200, body, "text/plain"}; });
    auto screen = std::make_shared<RecordingScreen>();
    auto bar = kit::ProgressView::create();
    auto label = std::make_shared<kit::Label>();
    std::vector<double> seen;
    // The bar starts at 0.5, so a final 1.0 shows that the request moved it.
    bar->setProgress(0.5);
    UVConnection::instance().sendRequestWithProgressBar(
        AppSettings::shared().apiURL("/apps"), std::nullopt, screen, &RecordingScreen::didFinish, "AppsDidReceive",
        &RecordingScreen::didFail, "AppsDidFail", &RecordingScreen::didFail, "AppsDidCancel", bar, label);
    // The network activity indicator is on as soon as the request is sent and off again once it
    // finishes.
    EXPECT_TRUE(kit::Application::shared().isNetworkActivityIndicatorVisible());
    kit::RunLoop::main().runUntil([&] { return !screen->heard.empty(); });
    EXPECT_EQ(screen->heard, std::vector<std::string>{"finish"});
    EXPECT_EQ(bar->progress(), 1.0);
    // Once the body is in, the label is left showing the analysis text.
    EXPECT_EQ(label->text(), "データ解析中");
    EXPECT_FALSE(kit::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(RequestLifecycle, StopCancelsTheCurrentProgressRequest) {
    server.on("POST", "/apps", [](const RecordedRequest&) {
        Reply reply{200, "{\"status\":1}"};
        reply.chunked = true;
        reply.stallAfterBody = true;
        return reply;
    });
    auto screen = std::make_shared<RecordingScreen>();
    auto stopper = std::make_shared<RecordingScreen>();
    auto& front = UVConnection::instance();
    front.sendRequestWithProgressBar(AppSettings::shared().apiURL("/apps"), std::nullopt, screen,
                                     &RecordingScreen::didFinish, "AppsDidReceive", &RecordingScreen::didFail,
                                     "AppsDidFail", &RecordingScreen::didFail, "AppsDidCancel", nullptr, nullptr);
    // Waits until the server holds the request, so stop finds it in progress.
    kit::RunLoop::main().runUntil([&] { return server.requests().size() == 1; });
    // stop with an empty name and no parameters cancels the request in flight. Its screen hears
    // its cancel selector, which here is didFail, and the stopper hears its own.
    front.stop("", std::nullopt, stopper, &RecordingScreen::didFail, "AppsDidCancel");
    kit::RunLoop::main().runUntilIdle(0.5);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"fail"});  // its cancel selector
    EXPECT_EQ(stopper->heard, std::vector<std::string>{"fail"});
}

}  // namespace
}  // namespace coretest
