#include "PromptServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace service {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kStopCheck{100};  // how often an idle connection looks whether the server stops

// Waits until `sock` has `events` or the time is over: whether it has them.
bool waitFor(int sock, short events, milliseconds wait) {
    pollfd entry{sock, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<milliseconds::rep>(wait.count(), 0)));
    return ready > 0;
}

// A connection's socket, read through a buffer until the current request's deadline.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, milliseconds writeWait) : sock_(sock), writeWait_(writeWait) {}

    // The request whose first byte is waiting must have arrived whole by `deadline`.
    void startRequest(Clock::time_point deadline) { deadline_ = deadline; }

    bool is_readable() const override { return next_ < end_ || waitFor(sock_, POLLIN, remaining()); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeWait_); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (next_ == end_) {
            if (!waitFor(sock_, POLLIN, remaining())) return -1;
            const ssize_t got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (got <= 0) return got;
            next_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        const std::size_t taken = std::min(size, end_ - next_);
        std::copy_n(buffer_.data() + next_, taken, ptr);
        next_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

    bool hasBuffered() const { return next_ < end_; }

private:
    milliseconds remaining() const {
        return std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
    }

    void address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        ip.clear();
        port = 0;
        if (name(sock_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return;
        std::array<char, INET6_ADDRSTRLEN> text{};
        if (storage.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&storage);
            if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size())) ip = text.data();
            port = ntohs(in->sin_port);
        } else if (storage.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&storage);
            if (inet_ntop(AF_INET6, &in->sin6_addr, text.data(), text.size())) ip = text.data();
            port = ntohs(in->sin6_port);
        }
    }

    int sock_;
    milliseconds writeWait_;
    Clock::time_point deadline_ = Clock::now();
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

// A thread for each task, kept for the next one when it ends; past kMostConnections at work, tasks wait.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    ~ThreadPerConnection() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        tasks_.push_back(std::move(fn));
        if (tasks_.size() > idle_ && threads_.size() < kMostConnections) {
            threads_.emplace_back([this] { work(); });
        } else {
            ready_.notify_one();
        }
    }

    void shutdown() override {
        {
            std::unique_lock lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return;  // stopping, with nothing left to do
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace

PromptServer::PromptServer(std::chrono::milliseconds requestDeadline) : requestDeadline_(requestDeadline) {
    new_task_queue = [] { return new ThreadPerConnection; };
}

bool PromptServer::process_and_close_socket(socket_t sock) {
    const auto seconds = [](time_t sec, time_t usec) {
        return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(sec) + std::chrono::microseconds(usec));
    };
    const milliseconds idleWait = std::chrono::seconds(keep_alive_timeout_sec_);
    DeadlineStream stream(sock, seconds(write_timeout_sec_, write_timeout_usec_));
    bool served = false;
    for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
        // The next request's first byte, while the server runs.
        bool arrived = stream.hasBuffered();
        for (auto idle = Clock::now(); !arrived && Clock::now() - idle < idleWait && svr_sock_ != INVALID_SOCKET;)
            arrived = waitFor(sock, POLLIN, kStopCheck);
        if (!arrived) break;
        stream.startRequest(Clock::now() + requestDeadline_);
        bool closed = false;
        served = process_request(stream, count == 1, closed, nullptr);
        if (!served || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace service
