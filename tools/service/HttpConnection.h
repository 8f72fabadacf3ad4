#pragma once
// One connection of the HTTP server: reads its requests one after the other, each through the
// parser that bounds it, hands each to its exchange and writes the reply (see HttpServer.h).
// All its steps run on the thread of the loop its socket belongs to.
#include <boost/asio/ip/tcp.hpp>

#include <functional>
#include <memory>
#include <utility>

#include "HttpServer.h"

namespace service {

// What a connection asks of its server.
class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;
    virtual const HttpServer::Settings& settings() const = 0;
    virtual const HttpServer::Handlers& handlers() const = 0;
    // Runs `work` on a thread of `share`: false, `work` dropped, when that share's queue is full
    // (the workers' never is).
    virtual bool work(Share share, std::function<void()> work) = 0;
    // Runs `work` on a worker.
    void work(std::function<void()> work) { this->work(Share::workers, std::move(work)); }
    // The connection has answered a request and waits for its next one: until busy() or ended(),
    // the host may ask it to give way. One waiting for its first request is never asked.
    virtual void idle(const class HttpConnection& connection) = 0;
    // The idle connection's next request has begun to arrive.
    virtual void busy(const class HttpConnection& connection) = 0;
    // Asked to give way, the connection did not: it was no longer idle, or bytes were waiting.
    virtual void stayed(const class HttpConnection& connection) = 0;
    virtual void ended(const class HttpConnection& connection) = 0;
};

class HttpConnection {
public:
    virtual ~HttpConnection() = default;
    // Starts reading requests, once the host knows the connection.
    virtual void start() = 0;
    // From any thread: ends the connection (a reply being made is dropped).
    virtual void close() = 0;
    // From any thread: on its own thread, the connection ends if it is still idle with no byte
    // waiting, else it tells the host it stayed.
    virtual void giveWay() = 0;
};

// A connection on the accepted `socket`, served on its loop from start() until it ends (the host
// is told).
std::shared_ptr<HttpConnection> makeConnection(ConnectionHost& host, boost::asio::ip::tcp::socket socket);

}  // namespace service
