// How the local service holds its connections: a listen backlog that takes a burst of connects,
// kept-alive connections that are reused, answer without delay and end with the shutdown,
// and sample accounts whose stored digests are those of their passwords, at any rounds.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "ListeningSockets.h"
#include "LocalServiceFixture.h"
#include "SampleData.h"
#include "Store.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

// A socket listening on a free loopback port that never accepts.
struct Listener {
    explicit Listener(int backlog) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, backlog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};

// Starts `count` connects to the port at once and counts those the server side completes within
// `waitMilliseconds` (a connect dropped by a full backlog is retried only after a second).
int connectsCompleted(int port, int count, int waitMilliseconds) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    std::vector<pollfd> sockets;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sockets.push_back({fd, POLLOUT, 0});
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    int completed = 0;
    for (auto& socket : sockets) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (::poll(&socket, 1, static_cast<int>(std::max<long long>(0, left))) == 1) {
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error == 0) ++completed;
        }
    }
    for (auto& socket : sockets) ::close(socket.fd);
    return completed;
}

TEST(ListeningSocketsTest, AWidenedBacklogTakesABurstOfConnects) {
    // A full backlog drops connects for good (nothing accepts), so a short look sees that on any
    // machine; the widened one gets all of them, given time far above what the kernel needs.
    Listener narrow(5);
    ASSERT_GT(narrow.port, 0);
    EXPECT_LT(connectsCompleted(narrow.port, 30, 300), 30);

    Listener widened(5);
    ASSERT_GT(widened.port, 0);
    service::widenListenBacklog(widened.port);
    EXPECT_EQ(connectsCompleted(widened.port, 30, 60'000), 30);
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

TEST_F(LocalServiceTest, AKeptAliveConnectionIsReusedAndTheShutdownEndsIt) {
    CURL* easy = curl_easy_init();
    const std::string url = server->baseURL() + "/img/icon_1.png";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    long connects = -1;
    ASSERT_EQ(curl_easy_perform(easy), CURLE_OK);
    ASSERT_EQ(curl_easy_perform(easy), CURLE_OK);
    curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
    EXPECT_EQ(connects, 0);  // the second request went on the first one's connection

    server.reset();  // with the connection still open on the client's side
    curl_easy_cleanup(easy);
}

// Whether every connection the server accepted on `port` (in this process) sends without delay.
// Nothing but a connection has `port` as its local port and a peer.
bool acceptedConnectionsSendAtOnce(int port) {
    int connections = 0;
    int atOnce = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != port || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
            continue;
        int noDelay = 0;
        socklen_t length = sizeof noDelay;
        ++connections;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length) == 0 && noDelay) ++atOnce;
    }
    return connections > 0 && atOnce == connections;
}

TEST_F(LocalServiceTest, RepliesOnAKeptConnectionAreNotHeldBack) {
    // A picture's headers and body are written apart: held back by Nagle's algorithm, each body
    // would wait for the client's delayed acknowledgement of its headers (40 ms).
    CURL* easy = curl_easy_init();
    const std::string url = server->baseURL() + "/img/icon_1.png";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    ASSERT_EQ(curl_easy_perform(easy), CURLE_OK);  // the connection is kept open
    EXPECT_TRUE(acceptedConnectionsSendAtOnce(server->port()));
    curl_easy_cleanup(easy);
}

// Requests are read and their replies written outside the route's lock: clients served at once
// each get the reply to their own request.
TEST_F(LocalServiceTest, ClientsServedAtOnceEachGetTheirOwnReply) {
    struct Client {
        int user;  // 0: a guest
        const char* status;
        int limit;
        kit::URLRequest request = {};
    };
    std::vector<Client> clients{{kDemo, "standard", 1}, {kBen, "beginner", 2}, {kChika, "wait", 3},
                                {kDan, "premium", 4},   {0, "", 5},             {kDemo, "standard", 6}};
    for (Client& client : clients) {
        if (client.user) {
            signIn(client.user);
        } else {
            UVConnection::instance().updateToken("", 0);
        }
        client.request = UVConnectionNotification::createURLRequest(
            *kit::URL::parse(server->baseURL() + "/top/contents"),
            kit::Dict{{"contents_limit", std::to_string(client.limit)}});
    }
    std::vector<std::string> failures(clients.size());
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        threads.emplace_back([&, c] {
            const Client& client = clients[c];
            for (int i = 0; i < 5 && failures[c].empty(); ++i) {
                const auto result = kit::URLConnection::sendSynchronousRequest(client.request);
                const kit::Value reply = kit::json::parse(kit::stringFromData(result.body));
                if (reply["user_status"].stringValue() != client.status ||
                    reply["token_status"].intValue() != (client.user ? 1 : 0) ||
                    reply["result"]["new"].count() != static_cast<std::size_t>(client.limit))
                    failures[c] = kit::stringFromData(result.body);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t c = 0; c < clients.size(); ++c) EXPECT_EQ(failures[c], "") << "client " << c;
}

// "pbkdf2-sha256$<iterations>$<salt>$<digest>", salt and digest in hexadecimal.
bool digestMatches(const std::string& stored, const std::string& password) {
    const auto fields = [&] {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t end; (end = stored.find('$', start)) != std::string::npos; start = end + 1)
            parts.push_back(stored.substr(start, end - start));
        parts.push_back(stored.substr(start));
        return parts;
    }();
    if (fields.size() != 4 || fields[0] != "pbkdf2-sha256") return false;
    auto bytes = [](const std::string& hex) {
        std::vector<unsigned char> out;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    };
    const auto salt = bytes(fields[2]);
    const auto expected = bytes(fields[3]);
    std::vector<unsigned char> derived(expected.size());
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                      std::stoi(fields[1]), EVP_sha256(), static_cast<int>(derived.size()), derived.data());
    return !expected.empty() && derived == expected;
}

// The digests kept in the sample data at the rounds a new data folder gets, and those the tests make.
TEST_F(LocalServiceTest, SampleAccountsAreStoredWithTheDigestsOfTheirPasswords) {
    for (const int rounds : {service::kPasswordRounds, kPasswordRounds}) {
        SCOPED_TRACE(rounds);
        service::setPasswordRounds(rounds);
        const auto folder = home / ("seeded-" + std::to_string(rounds));
        std::filesystem::create_directories(folder);
        auto store = service::Store::open(folder / service::kDataFileName);
        ASSERT_TRUE(store);
        service::seedSampleData(*store);
        const auto users = store->query(
            "SELECT mail, password FROM users WHERE mail IN ('demo@tavelin.test', 'aki@tavelin.test', "
            "'ben@tavelin.test', 'chika@tavelin.test', 'dan@tavelin.test', 'emi@tavelin.test')");
        ASSERT_EQ(users.size(), 6u);
        for (const auto& user : users) {
            const std::string mail = user["mail"].stringValue();
            const std::string password = mail.substr(0, mail.find('@')) + "1234";  // its name, then 1234
            const std::string stored = user["password"].stringValue();
            EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$" + std::to_string(rounds) + "$")) << stored;
            EXPECT_TRUE(digestMatches(stored, password)) << mail;
        }
    }
}

}  // namespace
}  // namespace servicetest
