#pragma once
// The HTTP server under the service: httplib's, with two rules of its own so that slow or idle
// clients keep no one else out. A request must arrive whole (its line, headers and body) within
// the deadline counted from its first byte, else its connection is closed; and every open
// connection has a thread of its own, up to the most it is given, beyond which
// a connection waits for a thread: then a kept-alive connection that waits for its next request
// gives way (it is closed, as its client may find any kept-alive connection), one for each
// connection waiting, so that idle clients never keep an active one out.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace service {

class PromptServer : public httplib::Server {
public:
    PromptServer(std::chrono::milliseconds requestDeadline, std::size_t mostConnections);

    // Called by a handler: the connection of the request it answers is closed after the reply,
    // the rest of what the client sends read and dropped for a moment so that the reply reaches it.
    static void closeAfterReply();

private:
    bool process_and_close_socket(socket_t sock) override;

    class ThreadPerConnection;
    std::chrono::milliseconds requestDeadline_;
    std::size_t mostConnections_;
    ThreadPerConnection* threads_ = nullptr;  // made and owned by httplib while listening
};

}  // namespace service
