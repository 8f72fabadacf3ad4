#pragma once
// One connection of the HTTP server: reads its requests one after the other, each through the
// parser that bounds it, hands each to its exchange and writes the reply (see HttpServer.h).
#include <functional>
#include <memory>

#include "HttpServer.h"

namespace boost::asio {
class io_context;
}  // namespace boost::asio

namespace service {

// What a connection asks of its server.
class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;
    virtual boost::asio::io_context& io() = 0;
    virtual const HttpServer::Settings& settings() const = 0;
    virtual const HttpServer::Handlers& handlers() const = 0;
    // Runs `work` on a worker.
    virtual void work(std::function<void()> work) = 0;
    // Whether the connection waits for a request (it may then be closed to make room), and whether
    // it has answered one before.
    enum class Waiting { no, forFirst, forNext };
    virtual void waiting(const class HttpConnection& connection, Waiting state) = 0;
    virtual void ended(const class HttpConnection& connection) = 0;
};

class HttpConnection {
public:
    virtual ~HttpConnection() = default;
    // Starts reading requests, once the host knows the connection.
    virtual void start() = 0;
    // From any thread: ends the connection (a reply being made is dropped).
    virtual void close() = 0;
};

// A connection on the accepted socket `fd`, served from start() until it ends (the host is told).
std::shared_ptr<HttpConnection> makeConnection(ConnectionHost& host, int fd);

}  // namespace service
