#pragma once
// A raw connection to the local service that sends what it is given (a byte at a time if asked)
// and reads what the service answers, for tests of how the service holds its connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/Json.h"

namespace servicetest {

// Far longer than any answer takes: the bound of a wait that would otherwise never end.
inline constexpr auto kGenerousWait = std::chrono::seconds(30);

class RawConnection {
public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the service has ended the connection (anything it said before is read and dropped).
    bool endedByService() {
        char buffer[512];
        while (true) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, 0) <= 0) return false;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
        }
    }
    // One whole reply (its head and a body of its Content-Length), or what came of it before the
    // connection ended or the generous wait was over.
    std::string reply() {
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        std::string got;
        while (true) {
            if (const auto head = got.find("\r\n\r\n"); head != std::string::npos) {
                const auto field = got.find("Content-Length: ");
                const std::size_t length = field < head ? std::strtoul(got.c_str() + field + 16, nullptr, 10) : 0;
                if (got.size() >= head + 4 + length) return got;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd entry{fd_, POLLIN, 0};
            char buffer[4096];
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return got;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return got;
            got.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Whether the service says nothing and keeps the connection open for `wait`.
    bool silentFor(std::chrono::milliseconds wait) {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(wait.count())) == 0;
    }
    // Whether the service ends the connection within the generous wait (what it says is dropped).
    bool ends() {
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        char buffer[4096];
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd entry{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
            if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// The HTTP status of a reply read whole, or 0.
inline int statusOf(const std::string& reply) { return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0; }

// The body of a reply read whole, as JSON (an error value when it is none).
inline kit::Value envelopeOf(const std::string& reply) {
    const auto body = reply.find("\r\n\r\n");
    return body == std::string::npos ? kit::Value() : kit::json::parse(reply.substr(body + 4));
}

}  // namespace servicetest
