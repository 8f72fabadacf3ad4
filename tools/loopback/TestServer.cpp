#include "TestServer.h"

#include <httplib.h>

#include "ListeningSockets.h"
#include "RawBody.h"
#include "foundation/AsciiCase.h"
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace loopback {
namespace {

// In seconds: one hour.
constexpr double kLongestStall = 3600;  // a stalled reply gives up by itself after this, if the server goes on
// With KeptAlive one connection may carry this many requests; OnePerRequest sets the limit to 1,
// so each connection closes after one reply.
constexpr std::size_t kRequestsPerConnection = 1000;

// Folds ASCII case only, so "content-type" matches "Content-Type".
bool sameName(const std::string& a, const std::string& b) { return kit::asciiLowercase(a) == kit::asciiLowercase(b); }

// A self-signed certificate for 127.0.0.1 (its own CA) and its key.
struct Identity {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    Identity() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate) throw std::runtime_error("TestServer: cannot make a key");
        X509_set_version(certificate, 2);
        // The serial is the current time in seconds, so two certificates made in the same second
        // share it.
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(std::time(nullptr)));
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        const std::pair<int, const char*> extensions[] = {{NID_subject_alt_name, "IP:127.0.0.1"},
                                                          {NID_basic_constraints, "critical,CA:TRUE"}};
        for (auto [nid, value] : extensions) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            if (!extension || !X509_add_ext(certificate, extension, -1))
                throw std::runtime_error("TestServer: bad extension");
            // X509_add_ext stores its own copy, so the local extension is freed on each round.
            X509_EXTENSION_free(extension);
        }
        if (!X509_sign(certificate, key, EVP_sha256())) throw std::runtime_error("TestServer: cannot sign");
    }
    ~Identity() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    std::string writePEM() const {
        std::string path = (std::filesystem::temp_directory_path() / "tavelin-test-cert-XXXXXX.pem").string();
        // The suffix length 4 keeps ".pem"; fdopen hands the descriptor to the FILE, so fclose
        // closes both.
        const int fd = mkstemps(path.data(), 4);
        FILE* file = fd < 0 ? nullptr : fdopen(fd, "w");
        const bool written = file && PEM_write_X509(file, certificate);
        if (file) std::fclose(file);
        if (!written) throw std::runtime_error("TestServer: cannot write the certificate");
        return path;
    }
};


}  // namespace

// Linear search in the stored header order; "" when no name matches.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

// A name that is absent and a name present with an empty value both give "".
std::string RecordedRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// Shared by the constructor, the listening thread, the handler threads and the destructor; mutex
// guards stopping, handlers and requests.
struct TestServer::State {
    Transport transport = Transport::Plain;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    std::string certificatePath;

    mutable std::mutex mutex;
    std::condition_variable stopCondition;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    std::vector<RecordedRequest> requests;

    // Waits `seconds` unless the server stops first; true when it is stopping.
    bool pause(double seconds) {
        std::unique_lock lock(mutex);
        return stopCondition.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return stopping; });
    }

    void serve(const httplib::Request& req, httplib::Response& res, std::string body,
               httplib::Params params) {
        // One copy serves as both the log entry and the handler's argument; headers come from
        // httplib's map in its order.
        RecordedRequest recorded{req.method,
                                 req.path,
                                 {req.headers.begin(), req.headers.end()},
                                 std::move(body),
                                 std::move(params),
                                 req.target};
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Logged before any handler runs, so a 404, or a reply later cut off by shutdown,
            // still shows in requests().
            requests.push_back(recorded);
            // HEAD looks up the GET handler; the handler is copied out so it runs without the
            // lock, and on() may replace it meanwhile.
            if (auto it = handlers.find({req.method == "HEAD" ? "GET" : req.method, req.path});
                it != handlers.end())
                handler = it->second;
        }
        const Reply reply = handler ? handler(recorded) : Reply{404, "Not Found", "text/plain"};
        // When the server stops during the delay, serve returns and leaves res as httplib made it.
        if (reply.delaySeconds > 0 && pause(reply.delaySeconds)) return;
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        // A plain reply gets a fixed-length body; a chunked or stalling one goes through a content
        // provider instead.
        if (!reply.chunked && !reply.stallAfterBody) {
            res.set_content(reply.body, reply.contentType);
            return;
        }
        res.set_chunked_content_provider(
            reply.contentType,
            [this, body = reply.body, stall = reply.stallAfterBody](std::size_t, httplib::DataSink& sink) {
                if (!body.empty()) sink.write(body.data(), body.size());  // an empty chunk would end the body
                if (stall) {
                    // Wakes when the destructor sets stopping or after kLongestStall; returning
                    // false then makes httplib abandon the response.
                    pause(kLongestStall);
                    return false;  // drops the connection mid-body
                }
                sink.done();
                return true;
            });
    }
};

TestServer::TestServer(Transport transport, Connections connections) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.transport = transport;
    if (transport == Transport::TLS) {
        // The PEM file is written before the server is built, so certificateFile() has a path once
        // construction succeeds.
        const Identity identity;
        s.certificatePath = identity.writePEM();
        s.server = std::make_unique<httplib::SSLServer>(identity.certificate, identity.key);
    } else {
        s.server = std::make_unique<httplib::Server>();
    }
    if (!s.server->is_valid()) throw std::runtime_error("TestServer: the server cannot start");
    s.server->set_keep_alive_max_count(connections == Connections::KeptAlive ? kRequestsPerConnection : 1);
    s.server->set_tcp_nodelay(true);  // as the local service: no body held back behind its headers

    // State lives on the heap behind state_, so the captured reference stays valid for as long as
    // the server thread runs.
    auto plain = [&s](const httplib::Request& req, httplib::Response& res) {
        s.serve(req, res, req.body, req.params);
    };
    auto withBody = [&s](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) {
        std::string body;
        // The read is capped only by the largest possible string size.
        service::readRawBody(req, reader, std::string().max_size(), body);
        httplib::Params params = req.params;
        // Only url-encoded forms are decoded into params; multipart and JSON bodies stay raw in
        // body.
        if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
            httplib::detail::parse_query_text(body, params);
        }
        s.serve(req, res, std::move(body), std::move(params));
    };
    // httplib takes the reader route for every POST, PUT and PATCH, and for a DELETE with a length.
    s.server->Get(".*", plain).Options(".*", plain).Delete(".*", plain);
    s.server->Post(".*", withBody).Put(".*", withBody).Patch(".*", withBody).Delete(".*", withBody);

    s.port = s.server->bind_to_any_port("127.0.0.1");
    if (s.port <= 0) throw std::runtime_error("TestServer: cannot bind");
    service::widenListenBacklog(s.port);
    // The constructor then spins until listen_after_bind is running, so a request sent right after
    // construction finds the server listening.
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    while (!s.server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Order matters: stopping is set and broadcast first, so delayed and stalled replies wake; then
// httplib stops, endAcceptedConnections gets the port, and the thread is joined before the
// certificate file is removed.
TestServer::~TestServer() {
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.stopCondition.notify_all();
    s.server->stop();
    service::endAcceptedConnections(s.port);
    s.thread.join();
    // Only a TLS server has a certificate path.
    if (!s.certificatePath.empty()) std::filesystem::remove(s.certificatePath);
}

std::string TestServer::baseURL() const {
    return std::string(state_->transport == Transport::TLS ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(state_->port);
}

int TestServer::port() const { return state_->port; }

std::string TestServer::certificateFile() const { return state_->certificatePath; }

// The key is the exact method and path, so registering the same pair again replaces the earlier
// handler.
void TestServer::on(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handlers[{std::move(method), std::move(path)}] = std::move(handler);
}

// Returns a copy taken under the lock, so the caller may read it while requests keep arriving.
std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace loopback
