#include "HttpServer.h"

#include <sys/resource.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "HttpConnection.h"

namespace service {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using boost::system::error_code;

// Event loops, each on a thread of its own, the connections dealt among them: a loop a core, as
// replies made at once take their loop's time.
constexpr unsigned kFewestLoops = 2;
// Replies that block (a lock, a digest, a social network's answer) are made side by side.
constexpr int kWorkers = 16;
// Descriptors beside the connections: the data files, the listening socket, a client or two.
constexpr rlim_t kSpareDescriptors = 64;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

// The process may open a descriptor for each connection the server keeps.
void allowDescriptors(std::size_t connections) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(connections) + kSpareDescriptors;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

std::vector<std::unique_ptr<net::io_context>> makeLoops() {
    std::vector<std::unique_ptr<net::io_context>> loops;
    const unsigned count = std::max(kFewestLoops, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) loops.push_back(std::make_unique<net::io_context>(1));
    return loops;
}

std::vector<net::executor_work_guard<net::io_context::executor_type>> guardsOf(
    const std::vector<std::unique_ptr<net::io_context>>& loops) {
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards;
    for (const auto& loop : loops) guards.push_back(net::make_work_guard(*loop));
    return guards;
}

}  // namespace

void HttpReply::setBody(std::string text, std::string type) {
    auto held = std::make_shared<const std::string>(std::move(text));
    body = *held;
    holder = std::move(held);
    contentType = std::move(type);
}

struct HttpServer::State final : ConnectionHost {
    State(const Settings& given, Handlers handlers) : settings_(given), handlers_(std::move(handlers)) {}

    // Each connection lives on one loop, the loops taken in turn.
    net::io_context& io() override { return *loops_[next_++ % loops_.size()]; }
    const Settings& settings() const override { return settings_; }
    const Handlers& handlers() const override { return handlers_; }
    void work(std::function<void()> work) override { net::post(workers_, std::move(work)); }

    void waiting(const HttpConnection& connection, Waiting state) override {
        std::lock_guard lock(mutex_);
        const auto entry = open_.find(&connection);
        if (entry == open_.end()) return;
        entry->second.idle = state != Waiting::no;
        // Past the most (none was waiting when the last one came), the first kept one to wait gives way.
        if (state == Waiting::forNext && open_.size() > settings_.mostConnections) close(&connection);
    }

    void ended(const HttpConnection& connection) override {
        std::lock_guard lock(mutex_);
        open_.erase(&connection);
        if (paused_ && !stopping_ && open_.size() <= settings_.mostConnections) {
            paused_ = false;
            net::post(acceptor_.get_executor(), [this] { accept(); });
        }
    }

    void accept() {
        acceptor_.async_accept([this](error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted) return;
            if (error) {  // out of descriptors, most likely: make room and try again in a moment
                std::lock_guard lock(mutex_);
                closeAnIdleOne(nullptr);
                retry_.expires_after(kAcceptRetry);
                retry_.async_wait([this](error_code waited) {
                    if (!waited) accept();
                });
                return;
            }
            error_code ignored;
            const int fd = socket.release(ignored);
            if (fd >= 0 && admit(makeConnection(*this, fd))) accept();
        });
    }

    // Keeps the accepted connection and starts it: whether to accept another now. Past the most,
    // a connection waiting for a request is closed to make room; with none, no other is
    // accepted until one ends.
    bool admit(const std::shared_ptr<HttpConnection>& connection) {
        std::unique_lock lock(mutex_);
        if (stopping_) return false;  // its socket closes with it
        open_[connection.get()] = {connection, false};
        const bool room = open_.size() <= settings_.mostConnections || closeAnIdleOne(connection.get());
        paused_ = !room;
        lock.unlock();
        connection->start();
        return room;
    }

    // Under the lock: closes a connection waiting for a request, but `spared`.
    bool closeAnIdleOne(const HttpConnection* spared) {
        for (auto entry = open_.begin(); entry != open_.end(); ++entry) {
            if (!entry->second.idle || entry->first == spared) continue;
            close(entry->first);
            return true;
        }
        return false;
    }

    // Under the lock: closes an open connection.
    void close(const HttpConnection* key) {
        const auto connection = open_.at(key).connection.lock();
        open_.erase(key);
        if (connection) connection->close();
    }

    void stop() {
        net::post(acceptor_.get_executor(), [this] {
            error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
        });
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (auto& [key, entry] : open_)
                if (const auto connection = entry.connection.lock()) connection->close();
        }
        workers_.join();
        guards_.clear();
        for (auto& thread : threads_) thread.join();
    }

    struct Entry {
        std::weak_ptr<HttpConnection> connection;
        bool idle = false;
    };

    const Settings settings_;
    const Handlers handlers_;
    // One thread a loop: a connection's steps follow each other on its loop's thread, never handed
    // to another but for a reply made on a worker.
    std::vector<std::unique_ptr<net::io_context>> loops_ = makeLoops();
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards_ = guardsOf(loops_);
    std::atomic<std::size_t> next_{0};
    tcp::acceptor acceptor_{net::make_strand(*loops_.front())};
    net::steady_timer retry_{acceptor_.get_executor()};
    net::thread_pool workers_{kWorkers};
    std::vector<std::thread> threads_;
    int port_ = 0;

    std::mutex mutex_;
    std::unordered_map<const HttpConnection*, Entry> open_;
    bool paused_ = false;  // not accepting until a connection ends
    bool stopping_ = false;
};

std::unique_ptr<HttpServer> HttpServer::start(int port, const Settings& settings, Handlers handlers) {
    auto state = std::make_unique<State>(settings, std::move(handlers));
    State& s = *state;
    error_code error;
    const tcp::endpoint endpoint(net::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    s.acceptor_.open(endpoint.protocol(), error);
    if (!error) s.acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) s.acceptor_.bind(endpoint, error);
    // The system's largest backlog, so that a burst of connects is not dropped (and retried only after a second).
    if (!error) s.acceptor_.listen(net::socket_base::max_listen_connections, error);
    if (error) return nullptr;
    s.port_ = s.acceptor_.local_endpoint().port();
    allowDescriptors(settings.mostConnections);
    s.accept();
    for (auto& loop : s.loops_) s.threads_.emplace_back([&loop] { loop->run(); });
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
}

HttpServer::HttpServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

HttpServer::~HttpServer() { state_->stop(); }

int HttpServer::port() const { return state_->port_; }

}  // namespace service
