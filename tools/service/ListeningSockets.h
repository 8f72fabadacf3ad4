#pragma once
// Two mends for an HTTP server that gives no handle on its sockets (httplib): a listen backlog
// wide enough for a burst of connects (its own is 5, and a connect dropped from a full backlog is
// retried only after a second), and a shutdown that does not wait on idle kept-alive connections
// (a worker waits on one until the keep-alive timeout). Both find the server's sockets among the
// process's descriptors by their local port on 127.0.0.1.
namespace service {

// After binding: the listening socket on `port` takes the system's largest backlog.
void widenListenBacklog(int port);

// After stopping the server: every connection it accepted on `port` stops reading, so a worker
// waiting for a next request ends at once, while a reply being written still goes out.
void endAcceptedConnections(int port);

}  // namespace service
