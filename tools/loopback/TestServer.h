#pragma once
// A loopback HTTP(S) server for the stand-ins and the tests: listens on 127.0.0.1 at a free port, on its own threads,
// from construction to destruction. Handlers are registered per method and exact path (the query
// is not part of the path; HEAD is answered by the GET handler); any other request answers 404.
// Every request that reaches it is recorded with its raw body. A TLS server presents a fresh
// self-signed certificate for 127.0.0.1, whose PEM file (certificateFile()) a client must trust.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace loopback {

struct RecordedRequest {
    std::string method;
    std::string path;                                          // without the query
    std::vector<std::pair<std::string, std::string>> headers;  // sorted by name (any case)
    std::string body;                                          // raw bytes, multipart included
    std::multimap<std::string, std::string> params;            // query and url-encoded form, decoded
    std::string target;                                        // path and query as they were sent

    std::string header(const std::string& name) const;  // the first of that name (any case), or ""
    std::string param(const std::string& name) const;   // the first of that name, or ""
};

struct Reply {
    int status = 200;
    std::string body{};
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers{};
    double delaySeconds = 0;      // waits this long before answering (cut short when the server stops)
    bool chunked = false;         // sends the body with chunked transfer encoding, no length
    bool stallAfterBody = false;  // chunked; after the body the response stays open until the server stops
};

class TestServer {
public:
    enum class Transport { Plain, TLS };
    enum class Connections { OnePerRequest, KeptAlive };
    using Handler = std::function<Reply(const RecordedRequest&)>;

    explicit TestServer(Transport transport = Transport::Plain,
                        Connections connections = Connections::OnePerRequest);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string baseURL() const;  // "http://127.0.0.1:<port>", or "https://..."
    int port() const;
    std::string certificateFile() const;  // TLS only: the server's certificate as a PEM file

    // Replaces any handler for the same method and path. Safe while requests are served.
    void on(std::string method, std::string path, Handler handler);
    std::vector<RecordedRequest> requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace loopback
