#include "HttpServer.h"

#include <sys/resource.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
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
// Replies that block (a lock, a digest) are made side by side.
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
    body = textBody(std::move(text));
    contentType = std::move(type);
}

// Past the most connections open, the kept one waiting longest for its next request is asked to
// give way; it decides on its own thread, so that a request already there is answered. A connection
// waiting for its first request never gives way. While more than the most are open, no other is
// accepted.
struct HttpServer::State final : ConnectionHost {
    State(const Settings& given, Handlers handlers) : settings_(given), handlers_(std::move(handlers)) {}

    const Settings& settings() const override { return settings_; }
    const Handlers& handlers() const override { return handlers_; }
    bool work(Share share, std::function<void()> work) override {
        if (share == Share::workers) {
            net::post(workers_, std::move(work));
            return true;
        }
        if (networkCalls_.fetch_add(1) >= kNetworkThreads + kNetworkCallsWaiting) {
            --networkCalls_;
            return false;
        }
        net::post(networks_, [this, work = std::move(work)] {
            work();
            --networkCalls_;
        });
        return true;
    }

    void idle(const HttpConnection& connection) override {
        std::lock_guard lock(mutex_);
        const auto entry = open_.find(&connection);
        if (entry == open_.end()) return;
        entry->second.idle = idle_.insert(idle_.end(), &connection);
        makeRoom();
    }

    void busy(const HttpConnection& connection) override {
        std::lock_guard lock(mutex_);
        notIdle(&connection);
    }

    void stayed(const HttpConnection& connection) override {
        std::lock_guard lock(mutex_);
        notIdle(&connection);
        if (asked_ == &connection) asked_ = nullptr;
        makeRoom();
    }

    void ended(const HttpConnection& connection) override {
        std::lock_guard lock(mutex_);
        notIdle(&connection);
        open_.erase(&connection);
        if (asked_ == &connection) asked_ = nullptr;
        if (paused_ && !stopping_ && open_.size() <= settings_.mostConnections) {
            paused_ = false;
            net::post(acceptor_.get_executor(), [this] { accept(); });
        }
        makeRoom();
    }

    // On the acceptor's loop: accepts the next connection onto the next loop.
    void accept() {
        if (!acceptor_.is_open()) return;  // stopped
        net::io_context& loop = *loops_[next_++ % loops_.size()];
        acceptor_.async_accept(net::any_io_executor(loop.get_executor()), [this](error_code error, tcp::socket socket) {
            if (!acceptor_.is_open()) return;
            if (error) {  // out of descriptors, most likely: make room and try again in a moment
                {
                    std::lock_guard lock(mutex_);
                    askToGiveWay();
                }
                retry_.expires_after(kAcceptRetry);
                retry_.async_wait([this](error_code waited) {
                    if (!waited) accept();
                });
                return;
            }
            if (admit(makeConnection(*this, std::move(socket)))) accept();
        });
    }

    // Keeps the accepted connection and starts it: whether to accept another now.
    bool admit(const std::shared_ptr<HttpConnection>& connection) {
        std::unique_lock lock(mutex_);
        if (stopping_) return false;  // its socket closes with it
        open_.emplace(connection.get(), Entry{connection, std::nullopt});
        const bool room = open_.size() <= settings_.mostConnections;
        paused_ = !room;
        makeRoom();
        lock.unlock();
        connection->start();
        return room;
    }

    // Under the lock: while more than the most are open, a kept connection is asked to give way.
    void makeRoom() {
        if (open_.size() > settings_.mostConnections) askToGiveWay();
    }

    // Under the lock: asks the connection idle longest to give way, one at a time.
    void askToGiveWay() {
        if (stopping_ || asked_ || idle_.empty()) return;
        const HttpConnection* oldest = idle_.front();
        notIdle(oldest);
        if (const auto connection = open_.at(oldest).connection.lock()) {
            asked_ = oldest;
            connection->giveWay();
        }
    }

    // Under the lock: the connection is no longer among those that may give way.
    void notIdle(const HttpConnection* key) {
        const auto entry = open_.find(key);
        if (entry == open_.end() || !entry->second.idle) return;
        idle_.erase(*entry->second.idle);
        entry->second.idle.reset();
    }

    // Stops accepting first, so that nothing accepts or retries once the acceptor is closed.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (auto& [key, entry] : open_)
                if (const auto connection = entry.connection.lock()) connection->close();
        }
        net::post(acceptor_.get_executor(), [this] {
            error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
        });
        workers_.join();
        networks_.join();
        guards_.clear();
        for (auto& thread : threads_) thread.join();
    }

    struct Entry {
        std::weak_ptr<HttpConnection> connection;
        std::optional<std::list<const HttpConnection*>::iterator> idle;  // its place among the idle ones
    };

    const Settings settings_;
    const Handlers handlers_;
    // One thread a loop: a connection's steps follow each other on its loop's thread, never handed
    // to another but for a reply made on a worker.
    std::vector<std::unique_ptr<net::io_context>> loops_ = makeLoops();
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards_ = guardsOf(loops_);
    std::size_t next_ = 0;  // the loop of the next connection accepted
    tcp::acceptor acceptor_{loops_.front()->get_executor()};
    net::steady_timer retry_{acceptor_.get_executor()};
    net::thread_pool workers_{kWorkers};
    net::thread_pool networks_{kNetworkThreads};
    std::atomic<int> networkCalls_{0};  // on the networks' threads or waiting for one
    std::vector<std::thread> threads_;
    int port_ = 0;

    std::mutex mutex_;
    std::unordered_map<const HttpConnection*, Entry> open_;
    std::list<const HttpConnection*> idle_;  // kept connections waiting for their next request, longest first
    const HttpConnection* asked_ = nullptr;  // to give way, not answered yet
    bool paused_ = false;                    // not accepting while more than the most are open
    bool stopping_ = false;
};

std::unique_ptr<HttpServer> HttpServer::listen(int port, const Settings& settings, Handlers handlers) {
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
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
}

void HttpServer::serve() {
    state_->accept();
    for (auto& loop : state_->loops_) state_->threads_.emplace_back([&loop] { loop->run(); });
}

HttpServer::HttpServer(std::unique_ptr<State> state) : state_(std::move(state)) {}

HttpServer::~HttpServer() { state_->stop(); }

int HttpServer::port() const { return state_->port_; }

}  // namespace service
