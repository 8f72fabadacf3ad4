#pragma once
// The HTTP server under the service: httplib's, with two rules of its own so that slow or idle
// clients keep no one else out. A request must arrive whole (its line, headers and body) within
// the deadline counted from its first byte, else its connection is closed; and every open
// connection has a thread of its own, up to the most it is given, beyond which
// a connection waits for a thread: then a kept-alive connection that waits for its next request
// gives way (it is closed, as its client may find any kept-alive connection), one for each
// connection waiting, so that idle clients never keep an active one out.
// A request's head is read here, bounded in bytes and lines as it arrives (RequestHead.h), before
// httplib parses it: a head over a bound, or one that frames its body in a way refused, is
// answered from the head alone and its connection closed.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace service {

class PromptServer : public httplib::Server {
public:
    // `refusal` fills the reply to a request refused from its head (its status set: 400, 415 or
    // 431; the request as yet unread).
    PromptServer(std::chrono::milliseconds requestDeadline, std::size_t mostConnections, Handler refusal);

    // Called by a handler: the connection of the request it answers is closed after the reply,
    // the rest of what the client sends read and dropped for a moment so that the reply reaches it.
    static void closeAfterReply();

private:
    bool process_and_close_socket(socket_t sock) override;
    void refuse(httplib::Stream& stream, int status) const;

    class ThreadPerConnection;
    std::chrono::milliseconds requestDeadline_;
    std::size_t mostConnections_;
    Handler refusal_;
    ThreadPerConnection* threads_ = nullptr;  // made and owned by httplib while listening
};

}  // namespace service
