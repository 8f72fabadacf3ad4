#pragma once
// The HTTP server under the service: httplib's, with two rules of its own so that slow or idle
// clients keep no one else out. A request must arrive whole (its line, headers and body) within
// the deadline counted from its first byte, else its connection is closed; and every open
// connection has a thread of its own, up to kMostConnections, beyond which connections wait for
// one to end.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace service {

inline constexpr std::size_t kMostConnections = 512;

class PromptServer : public httplib::Server {
public:
    explicit PromptServer(std::chrono::milliseconds requestDeadline);

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds requestDeadline_;
};

}  // namespace service
