// A fault in handling one request (its exchange cannot be made, its body cannot be taken, its
// reply or its refusal cannot be made, on the I/O thread or on a worker) ends that connection
// alone, answered 500 when an answer can be made; the server answers the next request.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "HttpServer.h"
#include "RawConnection.h"

namespace servicetest {
namespace {

constexpr int kUnanswerable = 418;  // a status whose refusal cannot be made

// An exchange that fails where its path says: "/take", "/at-once", "/on-a-worker"; "/unanswerable"
// refuses its body with a status whose refusal fails too.
class FailingExchange final : public service::HttpExchange {
public:
    explicit FailingExchange(std::string path) : path_(std::move(path)) {}
    std::optional<std::size_t> bodyCap() const override { return 1024; }
    std::optional<int> take(std::string_view) override {
        if (path_ == "/take") throw std::runtime_error("a body that cannot be taken");
        if (path_ == "/unanswerable") return kUnanswerable;
        return std::nullopt;
    }
    std::optional<service::HttpReply> replyAtOnce() override {
        if (path_ == "/at-once") throw std::bad_alloc();
        return std::nullopt;
    }
    service::HttpReply reply() override {
        if (path_ == "/on-a-worker") throw std::runtime_error("a reply that cannot be made");
        service::HttpReply reply;
        reply.setBody("made", "text/plain");
        return reply;
    }

private:
    std::string path_;
};

std::unique_ptr<service::HttpServer> failingServer() {
    service::HttpServer::Handlers handlers;
    handlers.open = [](const service::HttpRequest& request) -> std::unique_ptr<service::HttpExchange> {
        if (request.path == "/open") throw std::bad_alloc();
        return std::make_unique<FailingExchange>(request.path);
    };
    handlers.refusal = [](int status) {
        if (status == kUnanswerable) throw std::runtime_error("a refusal that cannot be made");
        service::HttpReply reply;
        reply.status = status;
        reply.setBody("refused", "text/plain");
        return reply;
    };
    auto server = service::HttpServer::listen(0, {std::chrono::seconds(5), std::chrono::seconds(10), 16}, std::move(handlers));
    if (server) server->serve();
    return server;
}

TEST(ConnectionFaults, AFaultInOneRequestEndsItsConnectionAloneAndTheNextIsAnswered) {
    const auto server = failingServer();
    ASSERT_TRUE(server);
    const struct {
        const char* path;
        int status;  // 0: ended unanswered
    } cases[] = {
        {"/open", 500}, {"/take", 500}, {"/at-once", 500}, {"/on-a-worker", 500}, {"/unanswerable", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(std::string("POST ") + c.path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody"));
        EXPECT_EQ(statusOf(connection.reply()), c.status);
        EXPECT_TRUE(connection.ends());

        RawConnection next(server->port());
        ASSERT_TRUE(next.send("POST /fine HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody"));
        const std::string reply = next.reply();
        EXPECT_EQ(statusOf(reply), 200);
        EXPECT_NE(reply.find("made"), std::string::npos);
    }
}

}  // namespace
}  // namespace servicetest
