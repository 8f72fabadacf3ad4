/*
 * Listens on a loopback port the kernel picks and runs acceptAll on its own thread, which stores
 * each accepted socket under the mutex, counts it in held_ and signals changed_. release() sets
 * released_ and closes the stored sockets; after that acceptAll closes each new connection as soon
 * as it is accepted. The destructor releases first, then shuts the listening socket down so the
 * blocked accept4 fails, joins the thread and only then closes the descriptor.
 */
#include "HangingHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace loopback {

HangingHost::HangingHost() : listening_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address has port 0, so bind takes any free port; getsockname then writes the
    // chosen port back into the same struct.
    socklen_t length = sizeof address;
    if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listening_, SOMAXCONN) != 0 ||
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listening_ >= 0) ::close(listening_);
        throw std::runtime_error("HangingHost: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { acceptAll(); });
}

HangingHost::~HangingHost() {
    release();
    ::shutdown(listening_, SHUT_RDWR);  // wakes the accept
    thread_.join();
    ::close(listening_);
}

std::string HangingHost::host() const { return "127.0.0.1:" + std::to_string(port_); }

int HangingHost::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

bool HangingHost::awaitHeld(int count, std::chrono::milliseconds wait) const {
    std::unique_lock lock(mutex_);
    // held_ only grows, so closing connections in release() never lowers it; returns false when
    // `wait` runs out first.
    return changed_.wait_for(lock, wait, [&] { return held_ >= count; });
}

void HangingHost::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    for (const int connection : open_) ::close(connection);
    open_.clear();
}

void HangingHost::acceptAll() {
    while (true) {
        const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            // EINTR and ECONNABORTED are retried; any other error, including the one after
            // shutdown, ends the thread.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // shut down
        }
        std::lock_guard lock(mutex_);
        if (released_) {
            ::close(connection);
            continue;
        }
        open_.push_back(connection);
        ++held_;
        changed_.notify_all();
    }
}

}  // namespace loopback
