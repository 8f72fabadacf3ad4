#include "ListeningSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <string>

namespace service {
namespace {

// Calls `visit` with each IPv4 socket of this process bound to 127.0.0.1:`port`, and whether it is
// a connection (accepted) rather than the listening socket.
void forEachSocketOn(int port, const std::function<void(int fd, bool connected)>& visit) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != port || local.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
            continue;
        sockaddr_in peer{};
        size = sizeof peer;
        visit(fd, ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0);
    }
}

}  // namespace

void widenListenBacklog(int port) {
    forEachSocketOn(port, [](int fd, bool connected) {
        if (!connected) ::listen(fd, SOMAXCONN);  // on a listening socket: only the backlog changes
    });
}

void endAcceptedConnections(int port) {
    forEachSocketOn(port, [](int fd, bool connected) {
        if (connected) ::shutdown(fd, SHUT_RD);
    });
}

}  // namespace service
