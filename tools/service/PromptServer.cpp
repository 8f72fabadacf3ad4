#include "PromptServer.h"

#include "RequestHead.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace service {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kStopCheck{100};  // how often an idle connection looks whether the server stops
constexpr milliseconds kLinger{1000};     // how long a connection closed after its reply drops what still comes

thread_local bool tCloseAfterReply = false;  // of the request answered on this thread
thread_local bool tGaveWay = false;          // the connection served on this thread gave way

// Waits until `sock` has `events` or the time is over: whether it has them.
bool waitFor(int sock, short events, milliseconds wait) {
    pollfd entry{sock, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<milliseconds::rep>(wait.count(), 0)));
    return ready > 0;
}

enum class HeadRead { Whole, TooLong, Broken };

// A connection's socket, read through a buffer until the current request's deadline. The buffer
// holds a whole head, so that a head is bounded before httplib reads a line of it.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, milliseconds writeWait) : sock_(sock), writeWait_(writeWait) {}

    // The request whose first byte is waiting must have arrived whole by `deadline`.
    void startRequest(Clock::time_point deadline) { deadline_ = deadline; }

    // Reads on until the request's head has arrived whole (up to its empty line, which head()
    // then shows), counting its bytes and lines as they come: TooLong once either passes its
    // bound, Broken when the connection ends or the deadline passes first.
    HeadRead readHead() {
        std::copy(buffer_.data() + next_, buffer_.data() + end_, buffer_.data());
        end_ -= next_;
        next_ = 0;
        std::size_t lines = 0;
        std::size_t lineStart = 0;
        for (std::size_t scanned = 0;; ++scanned) {
            if (scanned == end_) {
                if (end_ >= kLongestHead) return HeadRead::TooLong;
                if (!waitFor(sock_, POLLIN, remaining())) return HeadRead::Broken;
                const ssize_t got = ::recv(sock_, buffer_.data() + end_, buffer_.size() - end_, 0);
                if (got <= 0) return HeadRead::Broken;
                end_ += static_cast<std::size_t>(got);
            }
            if (buffer_[scanned] != '\n') continue;
            const std::size_t length = scanned - lineStart;
            if (length == 0 || (length == 1 && buffer_[lineStart] == '\r')) {
                headEnd_ = scanned + 1;
                return headEnd_ > kLongestHead ? HeadRead::TooLong : HeadRead::Whole;
            }
            if (++lines > kMostHeadLines) return HeadRead::TooLong;
            lineStart = scanned + 1;
        }
    }
    std::string_view head() const { return {buffer_.data(), headEnd_}; }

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
    std::array<char, kLongestHead + 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::size_t headEnd_ = 0;
};

const char* reasonOf(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 415: return "Unsupported Media Type";
    default: return "Request Header Fields Too Large";
    }
}

}  // namespace

// A thread for each task, kept for the next one when it ends; past the most at work, tasks wait,
// and connections between requests are asked, through a descriptor they wait on, to give way.
class PromptServer::ThreadPerConnection final : public httplib::TaskQueue {
public:
    explicit ThreadPerConnection(std::size_t most) : most_(most) {}
    ~ThreadPerConnection() override {
        shutdown();
        ::close(wake_);
    }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        tasks_.push_back(std::move(fn));
        if (tasks_.size() > idle_ && threads_.size() < most_) {
            threads_.emplace_back([this] { work(); });
        } else {
            ready_.notify_one();
        }
        if (waiting() > 0) ::eventfd_write(wake_, 1);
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

    // Readable while a connection waits for a thread.
    int wakeDescriptor() const { return wake_; }

    // Asked by a connection between requests, on its thread: whether it gives way to a waiting one.
    bool giveWay() {
        std::lock_guard lock(mutex_);
        const bool gives = waiting() > 0;
        if (gives) {
            ++givingWay_;
            tGaveWay = true;
        }
        if (waiting() == 0) {
            eventfd_t count = 0;
            ::eventfd_read(wake_, &count);
        }
        return gives;
    }

private:
    // Tasks that no thread left free (idle, starting or still to make) nor one giving way will take.
    std::size_t waiting() const {
        const std::size_t taken = most_ - busy_ + givingWay_;
        return tasks_.size() > taken ? tasks_.size() - taken : 0;
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return;  // stopping, with nothing left to do
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            ++busy_;
            lock.unlock();
            task();
            lock.lock();
            --busy_;
            if (std::exchange(tGaveWay, false)) --givingWay_;
        }
    }

    const std::size_t most_;
    const int wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::size_t busy_ = 0;  // threads at a task
    std::size_t givingWay_ = 0;
    bool stopping_ = false;
};

PromptServer::PromptServer(std::chrono::milliseconds requestDeadline, std::size_t mostConnections, Handler refusal)
    : requestDeadline_(requestDeadline), mostConnections_(mostConnections), refusal_(std::move(refusal)) {
    new_task_queue = [this] { return threads_ = new ThreadPerConnection(mostConnections_); };
}

void PromptServer::closeAfterReply() { tCloseAfterReply = true; }

namespace {

// Ends a connection whose reply is written: what the client still sends is dropped until it
// closes or kLinger is over, so that its reply is not lost to a reset.
void lingeringClose(int sock) {
    ::shutdown(sock, SHUT_WR);
    std::array<char, 16 * 1024> dropped{};
    const auto end = Clock::now() + kLinger;
    while (waitFor(sock, POLLIN, std::chrono::duration_cast<milliseconds>(end - Clock::now())) &&
           ::recv(sock, dropped.data(), dropped.size(), 0) > 0) {
    }
}

}  // namespace

void PromptServer::refuse(httplib::Stream& stream, int status) const {
    httplib::Request req;
    httplib::Response res;
    res.status = status;
    refusal_(req, res);
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    for (const auto& [name, value] : res.headers) reply += name + ": " + value + "\r\n";
    reply += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" + res.body;
    for (std::string_view left = reply; !left.empty();) {
        const ssize_t sent = stream.write(left.data(), left.size());
        if (sent <= 0) return;
        left.remove_prefix(static_cast<std::size_t>(sent));
    }
}

bool PromptServer::process_and_close_socket(socket_t sock) {
    const auto seconds = [](time_t sec, time_t usec) {
        return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(sec) + std::chrono::microseconds(usec));
    };
    const milliseconds idleWait = std::chrono::seconds(keep_alive_timeout_sec_);
    DeadlineStream stream(sock, seconds(write_timeout_sec_, write_timeout_usec_));
    bool served = false;
    for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
        // The next request's first byte, while the server runs and no connection waits for this thread.
        bool arrived = stream.hasBuffered();
        for (auto idle = Clock::now(); !arrived && Clock::now() - idle < idleWait && svr_sock_ != INVALID_SOCKET;) {
            std::array<pollfd, 2> entries{{{sock, POLLIN, 0}, {threads_->wakeDescriptor(), POLLIN, 0}}};
            if (::poll(entries.data(), entries.size(), static_cast<int>(kStopCheck.count())) <= 0) continue;
            arrived = entries[0].revents != 0;
            if (!arrived && (entries[1].revents & POLLIN) && threads_->giveWay()) break;
        }
        if (!arrived) break;
        stream.startRequest(Clock::now() + requestDeadline_);
        const HeadRead head = stream.readHead();
        if (head == HeadRead::Broken) break;
        if (const int refused = head == HeadRead::TooLong ? 431 : refusalOfHead(stream.head())) {
            refuse(stream, refused);
            lingeringClose(sock);
            break;
        }
        bool closed = false;
        served = process_request(stream, count == 1, closed, nullptr);
        if (std::exchange(tCloseAfterReply, false)) {
            lingeringClose(sock);
            break;
        }
        if (!served || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace service
