#pragma once
// The local service: an HTTP server on 127.0.0.1 that answers the application's API requests
// (multipart POSTs with a ciphered "gdata" field) under its base address, and serves pictures at
// "/img/<name>" and a small translation page at kTranslatePagePath. Every API reply is a JSON envelope: "status", "message", "result",
// "token_status", "user_status", "mainte", "end" and the three guest allowances. An unknown path,
// an unreadable request, a parameter of the wrong type or range, a method other than POST, a
// header too long and a body over the limit (HTTP 413) all answer status 0 with a message; in
// maintenance every API request answers "mainte" 1 with the end time. Requests are served from
// start() until the server is destroyed (HttpServer.h: one parser bounds each request as it
// arrives; connections share a few threads; replies are made on workers, and a social sign-in's on
// a few threads of its own, with a bounded queue past which it is refused as a network's failure
// is, so that a network that hangs holds no worker): routes that only read side by side, any
// other alone but for its slow work (a password's digest, a picture's decoding and encoding, a
// social network's answer). Only a read of small cost (ReadingRoutes.h) is answered on its
// connection's thread, and only while no write holds the data and a reading connection is idle,
// within a bound of work (Options::stepsOnConnectionThread); a picture is sent a piece at a time as
// its client takes it, a small one from a copy shared by the replies that send it.
// A body over its route's cap (Route.h) answers 413 before it is read; a large body whose room, as
// its bytes arrive, does not fit beside that of the large bodies in flight answers 503 ("busy, try
// again", with Retry-After) read no further, while a small one is always read (BodyBudget.h); an
// upload that waits for "100 Continue" is told to only once room for its stated length is held for
// it, else answered 503 at once, so that a body told to come is never refused for room; a body
// framed otherwise than the application frames it from its first bytes answers 400 read no
// further; each closes its connection. A body is read once, straight into its parts. A request's
// head is bounded as it arrives (431), and one framed two ways (400) or with an encoded body (415)
// is refused before its body is read (RequestHead.h).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "SocialProof.h"

namespace service {

inline constexpr const char* kDefaultRequestKey = "5e0c7a93d21b8f64a0c3e97b15d2f860";
// The stand-in of the public translation page that the comment list opens (GET, plain HTML).
inline constexpr const char* kTranslatePagePath = "/m/translate";
// The service's data file, in Options::dataFolder.
inline constexpr const char* kDataFileName = "service.sqlite";

// Where a request's route runs: on its connection's thread, on a worker, or on one of the few
// threads that wait on partner networks (the only place a route asks one).
enum class RunsOn { ConnectionThread, Worker, NetworkThread };

struct Options {
    int port = 0;                      // 0: any free port
    std::filesystem::path dataFolder;  // holds kDataFileName; made and seeded when missing
    std::string requestKey = kDefaultRequestKey;
    std::optional<double> maintenanceEnd;  // seconds since 1970; set: start in maintenance
    std::size_t largestBody = 32 * 1024 * 1024;  // bytes of a request's body, whatever its path's cap
    // Bytes of room held by all large bodies being read and served at once, their parts' spare room
    // included (beyond the first kTextBodyBytes of each).
    std::size_t bodiesInFlight = 64 * 1024 * 1024;
    // Connections open at once. One accepted past it makes the kept-alive connection waiting
    // longest for its next request give way (its client may open another), unless bytes of that
    // request have arrived; one waiting for its first request never gives way. With none to give
    // way, no other is accepted until one ends.
    std::size_t mostConnections = 2048;
    std::chrono::seconds keepAlive{5};  // how long a connection waits for its next request
    // A request arrives whole (headers and body) within this time from its first byte, or its
    // connection is closed: far longer than any client on this machine takes, short enough that
    // clients sending a byte now and then hold no connection long.
    std::chrono::milliseconds requestDeadline = std::chrono::seconds(10);
    // Steps of SQLite's machine that a read answered on its connection's thread takes at most, in
    // all (well under a millisecond's work): one that needs more is stopped there and made again on
    // a worker, so that its connection's thread is never held long whatever the data holds.
    std::uint64_t stepsOnConnectionThread = 50'000;
    // Pictures served from files, by name, in place of the data's (for benchmarks: pictures far
    // larger than any sample); a file that cannot be read answers 404.
    std::map<std::string, std::filesystem::path> pictureFiles;
    SocialNetworks socialNetworks;        // where social sign-ins are checked
    ServiceClock clock = systemSeconds;  // the ages of sessions and the sign-in back-off
    // For tests: told of each API request whose route is about to run (the data held as it needs),
    // with where it runs.
    std::function<void(std::string_view path, RunsOn where)> routeRuns;
};

class Server {
public:
    // Opens the data and listens; nothing when either fails, with the reason in `whyNot`.
    static std::unique_ptr<Server> start(const Options& options, std::string* whyNot = nullptr);
    ~Server();  // stops listening and waits for the requests in flight
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::string baseURL() const;  // "http://127.0.0.1:<port>"
    int port() const;
    // The bytes of room held from the budget by the bodies being read and served now.
    std::size_t bodyBytesInFlight() const;
    // Maintenance until `end` (seconds since 1970), or back in service with nothing.
    void setMaintenance(std::optional<double> end);
    // Social sign-ins are checked at these from the next request on (the shell's and the tests'
    // stand-ins start after the service).
    void setSocialNetworks(SocialNetworks networks);

private:
    struct State;
    explicit Server(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace service
