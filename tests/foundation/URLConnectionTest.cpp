/*
 * Drives URLConnection against a local loopback TestServer, with the sandbox fixture in place, and
 * records every delegate callback into a shared Log that outlives the delegate. The `load` helper
 * starts a connection, drops the returned handle and spins the main RunLoop until a finish or fail
 * is heard; tests that cancel or watch lifetimes start connections themselves and keep weak_ptrs.
 * Cases cover request encoding, streamed and limited bodies, redirects, HTTP errors as ordinary
 * responses, timeouts and lost connections, cancellation, the interceptor fault layer timed by
 * kit::Clock, requests rejected before sending, reachability, synchronous sends and TLS trust
 * through a CA file.
 */
#include "foundation/URLConnection.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "TestServer.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"

namespace {

using kit::RunLoop;
using kit::URLConnection;
using loopback::Reply;
using loopback::TestServer;

// What a delegate was told, kept apart from the delegate so a test can watch it go.
struct Log {
    // Event names in the exact order the callbacks arrived; `ended` and `moments` read this list.
    std::vector<std::string> events;  // "response", "data", "finish", "fail"
    std::optional<kit::URLResponse> response;
    std::vector<kit::Data> chunks;
    std::optional<kit::Error> error;

    // The loop helpers poll this, so it turns true only once the last callback was a finish or a
    // fail.
    bool ended() const { return !events.empty() && (events.back() == "finish" || events.back() == "fail"); }
    // Chunks are joined in arrival order, so any reordering or loss shows up in the comparison.
    std::string body() const {
        std::string text;
        for (const auto& chunk : chunks) text.append(chunk.begin(), chunk.end());
        return text;
    }
    // The events with runs of "data" folded into one.
    std::vector<std::string> moments() const {
        // An event is kept unless it repeats a preceding "data": response, data, data, data,
        // finish folds to response, data, finish, while repeated non-data events stay.
        std::vector<std::string> folded;
        for (const auto& event : events) {
            if (folded.empty() || folded.back() != event || event != "data") folded.push_back(event);
        }
        return folded;
    }
};

// Holds the Log by shared_ptr so a test can still read it after the connection releases the
// Recorder, which tests detect through a weak_ptr.
class Recorder final : public kit::URLConnectionDelegate {
public:
    explicit Recorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Optional hook run after each chunk has been logged, given the live connection; used to
    // cancel from inside the callback.
    std::function<void(URLConnection&)> afterData;

    void connectionDidReceiveResponse(URLConnection&, const kit::URLResponse& response) override {
        log_->events.push_back("response");
        log_->response = response;
    }
    void connectionDidReceiveData(URLConnection& connection, kit::Data data) override {
        log_->events.push_back("data");
        log_->chunks.push_back(std::move(data));
        if (afterData) afterData(connection);
    }
    void connectionDidFinishLoading(URLConnection&) override { log_->events.push_back("finish"); }
    void connectionDidFailWithError(URLConnection&, const kit::Error& error) override {
        log_->events.push_back("fail");
        log_->error = error;
    }

private:
    std::shared_ptr<Log> log_;
};

// The URL must parse; the method and body are left at URLRequest's defaults.
kit::URLRequest requestFor(const std::string& url) {
    kit::URLRequest request;
    request.url = kit::URL::parse(url).value();
    return request;
}

class URLConnectionTest : public support::SandboxTest {
protected:
    // Starts the request, drops the handle and runs the loop until the delegate hears the end.
    std::shared_ptr<Log> load(kit::URLRequest request) {
        auto log = std::make_shared<Log>();
        // The returned handle is discarded; the connection still runs to its end, as
        // DroppedHandleKeepsRunningAndDelegateIsReleasedAfterFinish shows.
        URLConnection::start(std::move(request), std::make_shared<Recorder>(log));
        // If the loop stops before the delegate hears an end, the EXPECT records a failure and the
        // partial Log is still returned.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
        return log;
    }
    std::string url(const std::string& path) const { return server.baseURL() + path; }
    // `path` answers only when the server stops: a request's limit ends the exchange first.
    void serveNever(const std::string& path) {
        // A delay of 3600 seconds holds the reply for an hour, so only the request's timeout ends
        // the exchange.
        server.on("GET", path, [](const loopback::RecordedRequest&) { return Reply{.delaySeconds = 3600}; });
    }

    TestServer server;
};

// setValue takes the value first and the field second, and fields match case-insensitively, so
// "x-token" overwrites "X-Token".
TEST_F(URLConnectionTest, GetTellsResponseDataThenFinish) {
    server.on("GET", "/items", [](const loopback::RecordedRequest&) {
        return Reply{.body = R"({"items":[1,2,3]})", .headers = {{"X-Served-By", "test"}}};
    });
    auto request = requestFor(url("/items?page=2&q=%C3%BC"));
    request.setValue("ja", "Accept-Language");
    request.setValue("first", "X-Token");
    request.setValue("second", "x-token");  // replaces, whatever the case

    auto log = load(request);

    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "data", "finish"}));
    ASSERT_TRUE(log->response);
    EXPECT_EQ(log->response->statusCode, 200);
    // The body {"items":[1,2,3]} has 17 characters, and its length is announced up front.
    EXPECT_EQ(log->response->expectedContentLength, 17);
    EXPECT_EQ(log->response->mimeType, "application/json");
    EXPECT_EQ(log->response->value("x-served-by"), "test");
    // With no redirect, the response URL equals the request's URL, query included.
    EXPECT_EQ(log->response->url, request.url);
    EXPECT_EQ(log->body(), R"({"items":[1,2,3]})");

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/items");
    EXPECT_EQ(seen[0].param("page"), "2");
    // The query's percent escape arrives decoded into its two raw bytes.
    EXPECT_EQ(seen[0].param("q"), "\xc3\xbc");
    EXPECT_EQ(seen[0].header("Accept-Language"), "ja");
    EXPECT_EQ(seen[0].header("X-Token"), "second");
    // The connection adds a User-Agent of its own and sends no Expect header; header() gives ""
    // for an absent field.
    EXPECT_FALSE(seen[0].header("User-Agent").empty());
    EXPECT_EQ(seen[0].header("Expect"), "");
}

TEST_F(URLConnectionTest, PostBodyArrivesByteExact) {
    server.on("POST", "/upload", [](const loopback::RecordedRequest&) { return Reply{.status = 201}; });
    const std::string boundary = "----kitBoundary7MA4YWxk";
    std::string body = "--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"a.jpg\"\r\n" +
                       "Content-Type: image/jpeg\r\n\r\n";
    // The explicit length keeps the bytes after the embedded NUL, which the const char*
    // constructor alone would cut off.
    body += std::string("\xff\xd8\xff\x00\x01\r\n--\x7f", 11);
    body += "\r\n--" + boundary + "--\r\n";
    auto request = requestFor(url("/upload"));
    request.method = "POST";
    request.body = kit::dataFromString(body);
    request.setValue("multipart/form-data; boundary=" + boundary, "Content-Type");

    auto log = load(request);

    ASSERT_TRUE(log->response);
    EXPECT_EQ(log->response->statusCode, 201);
    // A 201 with an empty body produces no data event, only a response and a finish.
    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "finish"}));
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].header("Content-Type"), "multipart/form-data; boundary=" + boundary);
    // Content-Length must equal the exact byte count of the body, binary bytes included.
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(body.size()));
}

// The server parses parameters from both the urlencoded body and the query string, while the raw
// body arrives unchanged.
TEST_F(URLConnectionTest, FormPostArrivesAsParameters) {
    server.on("POST", "/form", [](const loopback::RecordedRequest&) { return Reply{.body = "{}"}; });
    auto request = requestFor(url("/form?via=query"));
    request.method = "POST";
    request.body = kit::dataFromString("name=%E3%81%82&n=1");
    request.setValue("application/x-www-form-urlencoded", "Content-Type");

    load(request);

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "name=%E3%81%82&n=1");
    EXPECT_EQ(seen[0].param("name"), "\xe3\x81\x82");
    EXPECT_EQ(seen[0].param("n"), "1");
    EXPECT_EQ(seen[0].param("via"), "query");
}

TEST_F(URLConnectionTest, OtherMethodsArriveWithTheirBodies) {
    const struct {
        const char* method;
        const char* body;
    } cases[] = {
        {"PUT", "put-body"}, {"PATCH", "patch-body"}, {"DELETE", ""}, {"DELETE", "gone"}, {"HEAD", ""}};
    for (const auto& c : cases) {
        // HEAD is registered under the GET route; comparing with std::string checks the contents,
        // not the pointer.
        server.on(c.method == std::string("HEAD") ? "GET" : c.method, "/thing",
                  [](const loopback::RecordedRequest&) { return Reply{.body = "12345"}; });
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.body);
        auto request = requestFor(url("/thing"));
        request.method = c.method;
        request.body = kit::dataFromString(c.body);
        auto log = load(request);
        ASSERT_TRUE(log->response);
        EXPECT_EQ(log->response->statusCode, 200);
        // Even HEAD reports the 5-byte length of the body it never receives.
        EXPECT_EQ(log->response->expectedContentLength, 5);
        EXPECT_EQ(log->body(), c.method == std::string("HEAD") ? "" : "12345");
        auto seen = server.requests();
        ASSERT_FALSE(seen.empty());
        // Requests accumulate across passes, so only the newest one belongs to this case.
        EXPECT_EQ(seen.back().method, c.method);
        EXPECT_EQ(seen.back().body, c.body);
    }
}

TEST_F(URLConnectionTest, LargeBodyChunksConcatenate) {
    std::string big(3 * 1024 * 1024, '\0');
    // The formula varies the bytes, for example i = 40 gives 280 % 251 = 29, so duplicated, lost
    // or reordered chunks change the result.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        server.on("GET", "/big", [&](const loopback::RecordedRequest&) {
            return Reply{.body = big, .contentType = "application/octet-stream", .chunked = chunked};
        });
        auto log = load(requestFor(url("/big")));
        ASSERT_TRUE(log->response);
        // A chunked reply announces no length, which is reported as -1.
        EXPECT_EQ(log->response->expectedContentLength, chunked ? -1 : static_cast<std::int64_t>(big.size()));
        // 3 MiB must arrive in several chunks, and their concatenation must match byte for byte;
        // EXPECT_TRUE avoids printing 3 MiB on a mismatch.
        EXPECT_GT(log->chunks.size(), 1u);
        EXPECT_TRUE(log->body() == big);
        EXPECT_EQ(log->events.back(), "finish");
    }
}

// A body over the request's limit ends the exchange as a failure, whether its length is announced
// (nothing is delivered) or found as it arrives; a body of exactly the limit finishes.
TEST_F(URLConnectionTest, ABodyOverTheLimitFailsAsTooLong) {
    const std::string big(256 * 1024, 'x');
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        server.on("GET", "/big", [&](const loopback::RecordedRequest&) {
            return Reply{.body = big, .contentType = "application/octet-stream", .chunked = chunked};
        });
        auto request = requestFor(url("/big"));
        request.maximumBodyLength = static_cast<std::int64_t>(big.size()) - 1;
        auto log = load(request);
        EXPECT_EQ(log->events.back(), "fail");
        EXPECT_EQ(log->error->code, kit::kURLErrorDataLengthExceedsMaximum);
        EXPECT_LT(log->body().size(), big.size());
        if (!chunked) {
            EXPECT_EQ(log->events, std::vector<std::string>{"fail"});
        }

        const auto synchronous = URLConnection::sendSynchronousRequest(request);
        ASSERT_TRUE(synchronous.error);
        EXPECT_EQ(synchronous.error->code, kit::kURLErrorDataLengthExceedsMaximum);
        EXPECT_TRUE(synchronous.body.empty());

        request.maximumBodyLength = static_cast<std::int64_t>(big.size());
        EXPECT_TRUE(load(request)->body() == big);
    }
}

// Neither a 500 nor the 404 for an unregistered path fails: each is a response followed by a
// finish.
TEST_F(URLConnectionTest, HTTPErrorStatusesAreResponsesNotFailures) {
    server.on("GET", "/broken", [](const loopback::RecordedRequest&) {
        return Reply{.status = 500, .body = "{\"error\":\"oops\"}"};
    });
    auto log = load(requestFor(url("/broken")));
    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(log->response->statusCode, 500);
    EXPECT_EQ(log->body(), "{\"error\":\"oops\"}");

    auto missing = load(requestFor(url("/nowhere")));
    EXPECT_EQ(missing->events.back(), "finish");
    EXPECT_EQ(missing->response->statusCode, 404);
}

// The 302's own body "moved" is never delivered. Only one response event is heard, for the target,
// whose URL resolves the relative Location against the server's address.
TEST_F(URLConnectionTest, RedirectIsFollowedAndOnlyTheFinalBodyDelivered) {
    server.on("GET", "/old", [](const loopback::RecordedRequest&) {
        return Reply{.status = 302,
                     .body = "moved",
                     .contentType = "text/plain",
                     .headers = {{"Location", "/new?x=1"}}};
    });
    server.on("GET", "/new", [](const loopback::RecordedRequest&) { return Reply{.body = "here"}; });
    auto log = load(requestFor(url("/old")));
    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(log->response->statusCode, 200);
    EXPECT_EQ(log->response->url.absoluteString(), url("/new?x=1"));
    EXPECT_EQ(log->body(), "here");
}

// A 301 pointing at itself fails with no response; the server saw 11 requests, the first plus ten
// followed redirects.
TEST_F(URLConnectionTest, EndlessRedirectsFail) {
    server.on("GET", "/loop", [](const loopback::RecordedRequest&) {
        return Reply{.status = 301, .headers = {{"Location", "/loop"}}};
    });
    auto log = load(requestFor(url("/loop")));
    EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(log->error->code, kit::kURLErrorHTTPTooManyRedirects);
    EXPECT_EQ(server.requests().size(), 11u);
}

// This server is owned through unique_ptr so it can be destroyed mid-test; stallAfterBody keeps
// the socket open after "partial" until then.
TEST_F(URLConnectionTest, ServerGoingAwayMidBodyLosesTheConnection) {
    auto dying = std::make_unique<TestServer>();
    dying->on("GET", "/stream", [](const loopback::RecordedRequest&) {
        return Reply{.body = "partial", .stallAfterBody = true};
    });
    auto log = std::make_shared<Log>();
    URLConnection::start(requestFor(dying->baseURL() + "/stream"), std::make_shared<Recorder>(log));
    // The server is killed only after the first chunk, so the failure is a lost connection after
    // response and data, not a failure to connect.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !log->chunks.empty(); }));
    dying.reset();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
    EXPECT_EQ(log->events, (std::vector<std::string>{"response", "data", "fail"}));
    EXPECT_EQ(log->error->code, kit::kURLErrorNetworkConnectionLost);
}

TEST_F(URLConnectionTest, ServerThatNeverAnswersTimesOut) {
    // Lowering the floor to 0 lets the request's own 1-second timeout apply.
    URLConnection::setShortestTimeout(0);
    serveNever("/slow");
    auto request = requestFor(url("/slow"));
    request.timeoutInterval = 1;
    auto log = load(request);
    EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
    ASSERT_TRUE(log->error);
    EXPECT_EQ(log->error->domain, "NSURLErrorDomain");
    EXPECT_EQ(log->error->code, kit::kURLErrorTimedOut);
    EXPECT_FALSE(log->error->description.empty());
}

TEST_F(URLConnectionTest, TheShortestTimeoutOutlastsAShorterLimitOfTheRequest) {
    // A floor of 60 seconds raises the request's 0.5-second limit, so a reply delayed 2 seconds
    // still finishes.
    URLConnection::setShortestTimeout(60);
    server.on("GET", "/late",
              [](const loopback::RecordedRequest&) { return Reply{.body = "late", .delaySeconds = 2}; });
    auto request = requestFor(url("/late"));
    request.timeoutInterval = 0.5;
    auto log = load(request);
    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(log->body(), "late");
}

TEST_F(URLConnectionTest, ClosedPortCannotConnect) {
    int closedPort = 0;
    {
        // The server is destroyed at the end of this block, leaving its port with no listener.
        TestServer gone;
        closedPort = gone.port();
    }
    auto log = load(requestFor("http://127.0.0.1:" + std::to_string(closedPort) + "/x"));
    EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(log->error->code, kit::kURLErrorCannotConnectToHost);
}

TEST_F(URLConnectionTest, CancelInsideDataCallbackStopsEverythingAndReleasesDelegate) {
    server.on("GET", "/stream", [](const loopback::RecordedRequest&) {
        return Reply{.body = "first part", .stallAfterBody = true};
    });
    auto log = std::make_shared<Log>();
    auto recorder = std::make_shared<Recorder>(log);
    recorder->afterData = [](URLConnection& connection) { connection.cancel(); };
    std::weak_ptr<Recorder> watch = recorder;
    auto connection = URLConnection::start(requestFor(url("/stream")), std::move(recorder));

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !log->chunks.empty(); }));
    // The test still holds the connection, yet the delegate is already released once cancel runs
    // inside the callback, and the loop has no transfers left.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(RunLoop::main().transferCount(), 0u);
    // An always-false condition with a 0.3-second limit just runs the loop that long, giving any
    // stray callback a chance to arrive.
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"response", "data"}));
    EXPECT_EQ(log->body(), "first part");
    // The extra cancel must not throw or deliver anything.
    connection->cancel();  // a second cancel is harmless
}

TEST_F(URLConnectionTest, CancelBeforeAnyCallbackDeliversNothing) {
    server.on("GET", "/quick", [](const loopback::RecordedRequest&) { return Reply{.body = "x"}; });
    auto log = std::make_shared<Log>();
    auto connection = URLConnection::start(requestFor(url("/quick")), std::make_shared<Recorder>(log));
    // The server has received the request, so the reply may be on its way, yet cancel must stop
    // every callback.
    RunLoop::main().runUntil([&] { return !server.requests().empty(); });
    connection->cancel();
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(log->events.empty());
}

// A fault layer set for one test, removed after it.
class InterceptedConnectionTest : public URLConnectionTest {
protected:
    void intercept(URLConnection::Interception plan) {
        URLConnection::setInterceptor([plan](const kit::URLRequest&) { return plan; });
    }
    void TearDown() override {
        URLConnection::setInterceptor(nullptr);
        URLConnectionTest::TearDown();
    }
};

// The delay runs on kit::Clock, not wall time: after 0.3 real seconds the request is still held
// and listed as pending, and advancing the clock by 3 releases it.
TEST_F(InterceptedConnectionTest, AHeldRequestIsPendingAndGoesOutWhenTheClockPassesItsDelay) {
    server.on("GET", "/late", [](const loopback::RecordedRequest&) { return Reply{.body = "late"}; });
    intercept({.delay = 3, .error = std::nullopt, .rewriteBody = nullptr});
    auto log = std::make_shared<Log>();
    URLConnection::start(requestFor(url("/late")), std::make_shared<Recorder>(log));

    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(URLConnection::pending().size(), 1u);
    kit::Clock::advance(3);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
    EXPECT_EQ(log->moments(), (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(log->body(), "late");
    EXPECT_TRUE(URLConnection::pending().empty());
}

// With a 60-second delay, advancing 59 leaves the request held; the 60th second fails it with the
// plan's error, and the server is never contacted.
TEST_F(InterceptedConnectionTest, AFailedRequestNeverGoesOut) {
    server.on("GET", "/never", [](const loopback::RecordedRequest&) { return Reply{.body = "x"}; });
    intercept({.delay = 60, .error = kit::Error{kit::kURLErrorDomain, kit::kURLErrorTimedOut, "timed out"},
               .rewriteBody = nullptr});
    auto log = std::make_shared<Log>();
    URLConnection::start(requestFor(url("/never")), std::make_shared<Recorder>(log));

    kit::Clock::advance(59);
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(log->events.empty());
    kit::Clock::advance(1);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
    EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(log->error->code, kit::kURLErrorTimedOut);
    EXPECT_TRUE(server.requests().empty());
}

// The rewrite gets the whole body at once, so exactly one data event (checked on raw events, not
// moments) carries the bracketed text.
TEST_F(InterceptedConnectionTest, ARewrittenBodyComesWholeBeforeTheFinish) {
    server.on("GET", "/real", [](const loopback::RecordedRequest&) { return Reply{.body = "real body"}; });
    intercept({.delay = 0, .error = std::nullopt, .rewriteBody = [](kit::Data body) {
                   return kit::dataFromString("[" + kit::stringFromData(body) + "]");
               }});

    auto log = load(requestFor(url("/real")));

    EXPECT_EQ(log->events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(log->body(), "[real body]");
}

// Once the block ends, both the delegate and the connection are gone, so cancel drops the
// connection's own hold on itself; advancing past the 2-second delay sends nothing.
TEST_F(InterceptedConnectionTest, CancelWhileHeldDeliversNothingAndSendsNothing) {
    server.on("GET", "/held", [](const loopback::RecordedRequest&) { return Reply{.body = "x"}; });
    intercept({.delay = 2, .error = std::nullopt, .rewriteBody = nullptr});
    auto log = std::make_shared<Log>();
    auto recorder = std::make_shared<Recorder>(log);
    std::weak_ptr<Recorder> watch = recorder;
    std::weak_ptr<URLConnection> handle;
    {
        auto connection = URLConnection::start(requestFor(url("/held")), std::move(recorder));
        handle = connection;
        connection->cancel();
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(URLConnection::pending().empty());
    kit::Clock::advance(5);
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(log->events.empty());
    EXPECT_TRUE(server.requests().empty());
}

// After the handle goes out of scope, the connection keeps the delegate alive until it finishes;
// both are checked as released only after runUntilIdle drains the loop.
TEST_F(URLConnectionTest, DroppedHandleKeepsRunningAndDelegateIsReleasedAfterFinish) {
    server.on("GET", "/item", [](const loopback::RecordedRequest&) { return Reply{.body = "ok"}; });
    auto log = std::make_shared<Log>();
    std::weak_ptr<Recorder> watch;
    std::weak_ptr<URLConnection> handle;
    {
        auto recorder = std::make_shared<Recorder>(log);
        watch = recorder;
        handle = URLConnection::start(requestFor(url("/item")), recorder);
    }
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
    EXPECT_EQ(log->events.back(), "finish");
    EXPECT_EQ(log->body(), "ok");
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(handle.expired());
}

// Each case fails with its code, never from inside start() but on a later loop turn. The
// synchronous call gives the same code with no response, and the server receives nothing, since
// line breaks in a header or method are refused rather than sent.
TEST_F(URLConnectionTest, RequestsThatCannotBeSentFailOnTheLoop) {
    auto withBadHeader = requestFor(url("/x"));
    withBadHeader.setValue("1\r\nX-Injected: yes", "X-Token");
    auto withBadMethod = requestFor(url("/x"));
    withBadMethod.method = "GET /other HTTP/1.1\r\n";
    const struct {
        const char* name;
        kit::URLRequest request;
        long code;
    } cases[] = {
        {"empty URL", kit::URLRequest{}, kit::kURLErrorBadURL},
        {"ftp", requestFor("ftp://127.0.0.1/file"), kit::kURLErrorUnsupportedURL},
        {"mailto", requestFor("mailto:a@b.c"), kit::kURLErrorUnsupportedURL},
        {"custom scheme", requestFor("tavelin://icon_detail?id=12"), kit::kURLErrorUnsupportedURL},
        {"no host", requestFor("http:///path"), kit::kURLErrorBadURL},
        {"header with line break", withBadHeader, kit::kURLErrorUnknown},
        {"method with line break", withBadMethod, kit::kURLErrorUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<Log>();
        URLConnection::start(c.request, std::make_shared<Recorder>(log));
        EXPECT_TRUE(log->events.empty());  // never from inside start()
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }));
        EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
        EXPECT_EQ(log->error->domain, "NSURLErrorDomain");
        EXPECT_EQ(log->error->code, c.code);

        auto sync = URLConnection::sendSynchronousRequest(c.request);
        ASSERT_TRUE(sync.error);
        EXPECT_EQ(sync.error->code, c.code);
        EXPECT_FALSE(sync.response);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(URLConnectionTest, UnreachableNetworkFailsAtOnce) {
    server.on("GET", "/x", [](const loopback::RecordedRequest&) { return Reply{}; });
    // The status is restored right after the load, before the checks, so later tests see a
    // reachable network.
    kit::Reachability::shared().setStatus(kit::NetworkStatus::NotReachable);
    auto log = load(requestFor(url("/x")));
    kit::Reachability::shared().setStatus(kit::NetworkStatus::ReachableViaWiFi);
    EXPECT_EQ(log->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(log->error->code, kit::kURLErrorNotConnectedToInternet);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(URLConnectionTest, SynchronousRequestReturnsResponseAndBody) {
    server.on("POST", "/sync", [](const loopback::RecordedRequest& request) {
        return Reply{
            .status = 202, .body = "echo:" + request.body, .contentType = "text/plain; charset=utf-8"};
    });
    auto request = requestFor(url("/sync"));
    request.method = "POST";
    request.body = kit::dataFromString("hello");

    // From a worker thread, as the platform allows; the main loop is not needed.
    URLConnection::SyncResult result;
    // join() runs before `result` is read, so the worker's write is complete and visible.
    std::thread([&] { result = URLConnection::sendSynchronousRequest(request); }).join();

    ASSERT_FALSE(result.error);
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->statusCode, 202);
    // The charset parameter is dropped from the MIME type, and the length 10 is "echo:" plus
    // "hello".
    EXPECT_EQ(result.response->mimeType, "text/plain");
    EXPECT_EQ(result.response->expectedContentLength, 10);
    EXPECT_EQ(kit::stringFromData(result.body), "echo:hello");
}

// With the floor at 0, the synchronous call times out after the request's own 1 second and returns
// an error with no response and no body.
TEST_F(URLConnectionTest, SynchronousRequestTimesOut) {
    URLConnection::setShortestTimeout(0);
    serveNever("/slow");
    auto request = requestFor(url("/slow"));
    request.timeoutInterval = 1;
    auto result = URLConnection::sendSynchronousRequest(request);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, kit::kURLErrorTimedOut);
    EXPECT_FALSE(result.response);
    EXPECT_TRUE(result.body.empty());
}

// Without the server's certificate both the asynchronous and synchronous paths reject it; with
// setCAFile pointing to that certificate both succeed.
TEST_F(URLConnectionTest, TLSServerIsTrustedOnlyThroughItsCAFile) {
    TestServer secure(TestServer::Transport::TLS);
    secure.on("GET", "/secret", [](const loopback::RecordedRequest&) { return Reply{.body = "s3cr3t"}; });
    auto request = requestFor(secure.baseURL() + "/secret");

    auto untrusted = load(request);
    EXPECT_EQ(untrusted->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(untrusted->error->code, kit::kURLErrorServerCertificateUntrusted);
    EXPECT_EQ(URLConnection::sendSynchronousRequest(request).error->code,
              kit::kURLErrorServerCertificateUntrusted);

    URLConnection::setCAFile(secure.certificateFile());
    auto trusted = load(request);
    auto sync = URLConnection::sendSynchronousRequest(request);
    URLConnection::setCAFile("");

    EXPECT_EQ(trusted->events.back(), "finish");
    EXPECT_EQ(trusted->body(), "s3cr3t");
    ASSERT_TRUE(sync.response);
    EXPECT_EQ(kit::stringFromData(sync.body), "s3cr3t");
}

}  // namespace
