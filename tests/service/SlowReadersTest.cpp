// Clients that read a picture slowly or not at all: the picture is sent a piece at a time as the
// client takes it, arrives whole and exact, never mixed with another stored meanwhile; the kernel
// holds a bounded part of it; a client that takes nothing in time has its connection reset, while
// a reply sent whole is closed in order, its last bytes delivered.
#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "LocalServiceFixture.h"
#include "Pictures.h"
#include "RawConnection.h"
#include "Store.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;

constexpr int kSmallReceiveBuffer = 4096;

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

kit::Data dataOf(const std::string& bytes) { return kit::Data(bytes.begin(), bytes.end()); }

// A client with a small receive buffer, as on a slow network: the service's writes stall on it.
class SlowReader {
public:
    SlowReader(int port, const std::string& request) {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &kSmallReceiveBuffer, sizeof kSmallReceiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sent_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    }
    ~SlowReader() { ::close(fd_); }
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    bool sent() const { return sent_; }
    int fd() const { return fd_; }

    // Reads a little at a time, `pause` between reads, until `atLeast` bytes in all have arrived
    // or the service ends the connection (or the generous wait is over).
    void read(std::chrono::milliseconds pause, std::size_t atLeast = std::string::npos) {
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        while (ended_ < 0 && got_.size() < atLeast && std::chrono::steady_clock::now() < end) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, 1000) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) got_.append(buffer, static_cast<std::size_t>(n));
            if (n == 0) ended_ = 0;
            if (n < 0 && errno != EINTR) ended_ = errno;
            std::this_thread::sleep_for(pause);
        }
    }

    const std::string& got() const { return got_; }
    // -1: not ended; 0: closed in order; else the error it ended with.
    int ended() const { return ended_; }

    // The reply's body so far, its chunks joined when it comes in chunks.
    std::string body() const {
        const auto head = got_.find("\r\n\r\n");
        if (head == std::string::npos) return {};
        const std::string rest = got_.substr(head + 4);
        if (got_.substr(0, head).find("Transfer-Encoding: chunked") == std::string::npos) return rest;
        std::string joined;
        for (std::size_t at = 0;;) {
            const auto line = rest.find("\r\n", at);
            if (line == std::string::npos) return joined;
            const std::size_t size = std::strtoul(rest.c_str() + at, nullptr, 16);
            if (size == 0) return joined;
            joined += rest.substr(line + 2, size);
            at = line + 2 + size + 2;
        }
    }

private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    bool sent_ = false;
    std::string got_;
    int ended_ = -1;
};

std::string pictureRequest(const std::string& name) {
    return "GET /img/" + name + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// The service's end of a client's connection, in this process: its descriptor, or -1.
int serviceEndOf(int client) {
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t size = sizeof local;
    if (::getsockname(client, reinterpret_cast<sockaddr*>(&local), &size) != 0) return -1;
    size = sizeof peer;
    if (::getpeername(client, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in mine{};
        sockaddr_in theirs{};
        size = sizeof mine;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &size) != 0 || mine.sin_family != AF_INET) continue;
        size = sizeof theirs;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&theirs), &size) != 0) continue;
        if (fd != client && mine.sin_port == peer.sin_port && theirs.sin_port == local.sin_port) return fd;
    }
    return -1;
}

class SlowReaders : public LocalServiceTest {
protected:
    // A stored picture of random bytes with its way of delivery.
    std::string storePicture(const std::string& name, std::size_t size, service::PictureDelivery delivery) {
        const std::string bytes = randomBytes(size, static_cast<unsigned>(name.size()));
        auto store = openStore();
        service::addRawPicture(*store, name, dataOf(bytes));
        service::setPictureDelivery(*store, name, delivery);
        return bytes;
    }

    // The service started again serving a file of random bytes as the picture `name`.
    std::string serveFile(const std::string& name, std::size_t size) {
        const std::string bytes = randomBytes(size, 99);
        const auto file = home / name;
        std::ofstream(file, std::ios::binary) << bytes;
        service::Options options;
        options.pictureFiles = {{name, file}};
        restart(options);
        return bytes;
    }
};

TEST_F(SlowReaders, APictureReadSlowlyArrivesWholeAndExactAndItsConnectionClosesInOrder) {
    constexpr std::size_t kSize = 1024 * 1024;  // far more than the kernel holds of it at once
    const std::string file = serveFile("file.png", kSize);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"stored.png", storePicture("stored.png", kSize, service::PictureDelivery::WithLength)},
        {"chunked.png", storePicture("chunked.png", kSize, service::PictureDelivery::Chunked)},
        {"file.png", file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlowReader reader(server->port(), pictureRequest(c.name));
        ASSERT_TRUE(reader.sent());
        reader.read(1ms);
        EXPECT_EQ(statusOf(reader.got()), 200);
        EXPECT_EQ(reader.ended(), 0);
        EXPECT_TRUE(reader.body() == c.bytes) << reader.body().size() << " of " << c.bytes.size() << " bytes";
    }
}

TEST_F(SlowReaders, APictureChangedWhileSentEndsItsReplyWithNothingOfTheNewOne) {
    constexpr std::size_t kSize = 4 * 1024 * 1024;
    constexpr std::size_t kReadFirst = 64 * 1024;
    const std::string other = randomBytes(kSize, 7);
    const auto rowOf = [](service::Store& store, const std::string& name) {
        return store.queryRow("SELECT rowid AS row FROM pictures WHERE name = ?", {name})["row"].integerValue();
    };
    const struct {
        const char* what;
        std::function<void(service::Store&, const std::string& name)> change;
    } cases[] = {
        {"stored again", [&](service::Store& store, const std::string& name) { service::addRawPicture(store, name, dataOf(other)); }},
        {"removed", [](service::Store& store, const std::string& name) { service::removePicture(store, name); }},
        {"removed, another stored in its row",
         [&](service::Store& store, const std::string& name) {
             const auto row = rowOf(store, name);
             service::removePicture(store, name);
             service::addRawPicture(store, "other.png", dataOf(other));
             ASSERT_EQ(rowOf(store, "other.png"), row);
         }},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "changed_" + std::to_string(index++) + ".png";
        const std::string bytes = storePicture(name, kSize, service::PictureDelivery::WithLength);
        SlowReader reader(server->port(), pictureRequest(name));
        ASSERT_TRUE(reader.sent());
        reader.read(0ms, kReadFirst);
        ASSERT_EQ(statusOf(reader.got()), 200);
        c.change(*openStore(), name);
        reader.read(0ms);
        EXPECT_NE(reader.ended(), -1);
        const std::string body = reader.body();
        EXPECT_LT(body.size(), bytes.size());
        EXPECT_TRUE(bytes.starts_with(body)) << "the first " << body.size() << " bytes differ";
    }
}

TEST_F(SlowReaders, AClientThatTakesNothingHoldsABoundedBufferAndIsResetInTime) {
    constexpr std::size_t kSize = 8 * 1024 * 1024;
    constexpr int kMostHeld = 512 * 1024;  // by the kernel for one connection
    serveFile("file.png", kSize);
    storePicture("stored.png", kSize, service::PictureDelivery::WithLength);
    SlowReader fromFile(server->port(), pictureRequest("file.png"));
    SlowReader fromStore(server->port(), pictureRequest("stored.png"));
    for (SlowReader* reader : {&fromFile, &fromStore}) {
        ASSERT_TRUE(reader->sent());
        pollfd entry{reader->fd(), POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kGenerousWait).count())), 1);
        // Once the service has given the kernel all it takes, read on the service's own end.
        const int serviceEnd = serviceEndOf(reader->fd());
        ASSERT_GE(serviceEnd, 0);
        int queued = -1;
        for (int before = -2; queued != before;) {
            before = queued;
            std::this_thread::sleep_for(200ms);
            ASSERT_EQ(::ioctl(serviceEnd, SIOCOUTQ, &queued), 0);
        }
        int buffer = 0;
        socklen_t size = sizeof buffer;
        ASSERT_EQ(::getsockopt(serviceEnd, SOL_SOCKET, SO_SNDBUF, &buffer, &size), 0);
        EXPECT_LE(buffer, kMostHeld);
        EXPECT_LE(queued, kMostHeld);
    }
    // Given up, each connection is reset: the kernel keeps nothing of its reply for a client that
    // would otherwise hold it until it closes.
    for (SlowReader* reader : {&fromFile, &fromStore}) {
        pollfd entry{reader->fd(), 0, 0};
        ASSERT_EQ(::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kGenerousWait).count())), 1);
        int error = 0;
        socklen_t size = sizeof error;
        ASSERT_EQ(::getsockopt(reader->fd(), SOL_SOCKET, SO_ERROR, &error, &size), 0);
        EXPECT_EQ(error, ECONNRESET);
    }
}

}  // namespace
}  // namespace servicetest
