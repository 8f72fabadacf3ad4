#pragma once
// The service's HTTP/1.1 server on 127.0.0.1. A request's path:
// - accepted: its connection is dealt to an I/O thread (a loop a core, never a thread each);
// - framed: RequestReader.h parses the bytes read, its head first (RequestHead.h refuses two
//   framings or an encoded body; a target in absolute form is read as its path);
// - bounded: the bytes held unparsed never pass kLongestHead (a head, a chunk's size line, a
//   trailer: 431), the head's lines kMostHeadLines, the body the exchange's cap (413, unread);
//   an upload that waits for "100 Continue" is told to once its stated length fits the cap and
//   the exchange does not refuse it (refusalBeforeBody(), where it may hold room for the whole
//   body until it is destroyed: once its reply is made, its request refused, or its connection
//   ended, as when the body never comes);
// - routed: Handlers::open makes the request's exchange from its head, which takes the body as it
//   arrives (and may refuse it);
// - answered: a reply whose cost is bounded and small, and that waits on nothing, may be made at
//   once on the I/O thread (the exchange decides, replyAtOnce()); one that waits on a partner
//   network is made on a few threads of its own (share()), kNetworkCallsWaiting more waiting in
//   their queue and any past them made on a worker as if the network had failed (shareFull()), so
//   that a network that hangs holds no worker; any other is made on a pool of workers (work that
//   grows with the data or the request, a lock, a digest, a picture's decoding), so that no slow
//   reply stalls reading;
// - sent: a reply's body goes a piece at a time (ReplyBody.h), the next read once the previous is
//   written, on the I/O thread when the body has it without waiting, else on a worker; so a
//   connection holds at most a piece of it beyond what the kernel holds, in a send buffer of a
//   bounded size. Slow and chunked pictures are paced by ReplyPacing.h.
// Whatever a step throws ends that connection alone, answered 500 when an answer can be made.
// Time: a connection waits `keepAlive` for a request's first byte; from it, the whole request
// (head and body) arrives within `requestDeadline`, else the connection is closed unanswered;
// each piece of a reply is taken by the client within a bound of its own. A connection ended in the
// middle of a reply (a client that takes nothing, a body that cannot be read on) is reset, what the
// kernel holds of the reply dropped; any other is closed in order, its last bytes delivered.
// Past `mostConnections` open ones, only a connection that has answered a request and waits for
// its next one gives way, the one waiting longest first, and not when bytes of that request have
// arrived (it decides on its own thread); one waiting for its first request never does. With none
// to give way, no other is accepted until one ends or gives way.
// A request refused before its body is read whole is answered with "Connection: close", and the
// rest of what the client sends is dropped for a moment so that the answer reaches it.
// What all connections share (loops, workers, the networks' threads, the data's lock and reading
// connections, picture copies, the body budget, the kernel's buffers) and what work may hold each:
// the table under "What the local service serves at once" in the README.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Pictures.h"
#include "ReplyBody.h"

namespace service {

struct HttpRequest {
    std::string method;  // as sent: "POST", "GET", ...
    std::string path;    // the target up to its query
    std::optional<std::uint64_t> length;  // of the body, unless it comes in chunks
};

struct HttpReply {
    int status = 200;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;  // beside the type and the framing
    std::shared_ptr<ReplyBody> body;                            // none: empty
    PictureDelivery delivery = PictureDelivery::WithLength;

    // This text as the body.
    void setBody(std::string text, std::string type);
};

// The threads that make a reply: the workers, or the few apart that wait on a partner network.
enum class Share { workers, networks };

// What reads and answers one request, made from its head.
class HttpExchange {
public:
    virtual ~HttpExchange() = default;
    // The largest body read (413 past it); nothing: no body is read, and a request that has one is
    // answered and its connection closed.
    virtual std::optional<std::size_t> bodyCap() const = 0;
    // The body's next bytes as they arrive, on an I/O thread: the status that refuses the request,
    // read no further, or nothing to read on.
    virtual std::optional<int> take(std::string_view bytes) = 0;
    // On the I/O thread, before a client that waits for "100 Continue" is told to send its body of
    // the stated length: the status that refuses it at once, its body unread, or nothing (what it
    // holds for the body from then on is let go when the exchange is destroyed).
    virtual std::optional<int> refusalBeforeBody() { return std::nullopt; }
    // On the I/O thread, once the body has arrived whole: the reply when its cost is bounded and
    // small and it can be made without waiting on anything, else nothing, and reply() is called on
    // a thread of its share.
    virtual std::optional<HttpReply> replyAtOnce() { return std::nullopt; }
    // On the I/O thread, when replyAtOnce() made none: the threads that make reply().
    virtual Share share() { return Share::workers; }
    // On the I/O thread: the networks' threads and their queue are full, and reply() is made on a
    // worker without asking any network, as when the network fails.
    virtual void shareFull() {}
    // The reply, on a thread of its share, once the body has arrived whole.
    virtual HttpReply reply() = 0;
};

class HttpServer {
public:
    struct Settings {
        std::chrono::seconds keepAlive;
        std::chrono::milliseconds requestDeadline;
        std::size_t mostConnections;
    };
    struct Handlers {
        // On an I/O thread: the exchange of a request whose head is accepted.
        std::function<std::unique_ptr<HttpExchange>(const HttpRequest&)> open;
        // On a worker: the reply refusing a request with `status` (400, 413, 415, 431, or what an
        // exchange's take() answered).
        std::function<HttpReply(int status)> refusal;
    };

    // Listens on 127.0.0.1:`port` (0: any free port), accepting nothing until serve(); nothing when
    // it cannot. Its port is known before any request is handled.
    static std::unique_ptr<HttpServer> listen(int port, const Settings& settings, Handlers handlers);
    // Accepts and serves connections until destroyed.
    void serve();
    // Stops listening, ends every connection and waits for the replies being made.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const;

    // Threads that wait on partner networks, beside the workers, and the calls that wait for one of
    // them; a call past these is answered on a worker as a failure of the network.
    static constexpr int kNetworkThreads = 4;
    static constexpr int kNetworkCallsWaiting = 16;

    struct State;

private:
    explicit HttpServer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace service
