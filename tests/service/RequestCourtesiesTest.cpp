// What the local service grants a client beyond the application's own requests: "100 Continue"
// to an upload that waits for it when its body fits its cap and the bodies in flight (or its
// refusal at once, its body unread), a target in absolute
// form read as its path, and an encoding named on a request without a body left unremarked.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "Route.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"

namespace servicetest {
namespace {

class RequestCourtesies : public LocalServiceTest {
protected:
    // The body the application sends on /news/count.
    std::string newsCountBody() {
        const auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/news/count"), {});
        return {request.body.begin(), request.body.end()};
    }

    static std::string head(const std::string& target, std::size_t length, const std::string& more = {}) {
        return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: multipart/form-data; boundary=UlvexPost\r\nContent-Length: " +
               std::to_string(length) + "\r\n" + more + "\r\n";
    }
};

TEST_F(RequestCourtesies, AnUploadThatWaitsIsToldToContinueOrRefusedAtOnce) {
    const std::string body = newsCountBody();
    RawConnection waiting(server->port());
    ASSERT_TRUE(waiting.send(head("/news/count", body.size(), "Expect: 100-continue\r\n")));
    EXPECT_EQ(waiting.reply(), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(waiting.send(body));
    const std::string reply = waiting.reply();
    EXPECT_EQ(statusOf(reply), 200);
    EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(1));

    const std::size_t cap = service::bodyCap(service::apiRoutes(), "/news/count");
    RawConnection tooLarge(server->port());
    ASSERT_TRUE(tooLarge.send(head("/news/count", cap + 1, "Expect: 100-continue\r\n")));
    const std::string refusal = tooLarge.reply();
    EXPECT_EQ(statusOf(refusal), 413);
    EXPECT_NE(refusal.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(tooLarge.ends());
}

// Told to continue only when its stated length fits beside the large bodies in flight.
TEST_F(RequestCourtesies, AnUploadThatCannotBeHeldNowIsRefusedBeforeItIsSent) {
    service::Options options;
    options.bodiesInFlight = 512 * 1024;
    restart(options);
    const struct {
        std::size_t length;
        int status;
    } cases[] = {{256 * 1024, 100}, {1024 * 1024, 503}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(head("/homeimage/create", c.length, "Expect: 100-continue\r\n")));
        const std::string reply = connection.reply();
        EXPECT_EQ(statusOf(reply), c.status);
        if (c.status == 503) {
            EXPECT_NE(reply.find("Retry-After: 1"), std::string::npos);
            EXPECT_TRUE(connection.ends());
        }
    }
}

// RFC 9112 3.2.2: a server accepts a target in absolute form, whatever its authority.
TEST_F(RequestCourtesies, ATargetInAbsoluteFormIsReadAsItsPath) {
    const std::string body = newsCountBody();
    const std::string port = std::to_string(server->port());
    const std::string targets[] = {"http://127.0.0.1:" + port + "/news/count", "http://elsewhere.example/news/count",
                                   "HTTP://127.0.0.1:" + port + "/news/count?x=1"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(head(target, body.size()) + body));
        const std::string reply = connection.reply();
        EXPECT_EQ(statusOf(reply), 200);
        EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(1));
    }
}

TEST_F(RequestCourtesies, AnEncodingNamedOnARequestWithoutABodyIsNoReasonToRefuseIt) {
    const struct {
        const char* what;
        std::string sent;
        int status;
    } cases[] = {
        {"a GET", "GET /m/translate HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Encoding: gzip\r\n\r\n", 200},
        {"a POST of no length", head("/news/count", 0, "Content-Encoding: gzip\r\n"), 400},  // read: an empty body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(c.sent));
        EXPECT_EQ(statusOf(connection.reply()), c.status);
    }
}

}  // namespace
}  // namespace servicetest
