// The local service's peak resident memory while 20 clients send their largest legal picture
// bodies in a loop, each on its own kept connection, as the application frames them: noise
// wallpapers of 640 x 1136 (a PNG nothing compresses) and three noise captures of 640 x 1136 (JPEG
// at full quality). The service runs as a process of its own over the sample data. The bodies in
// flight are at most the clients' bodies, within the service's budget for all bodies at once (a
// body past it is answered 503 and sent again). Goal: peak_over_in_flight under 3.
// Then the peaks of hostile clients, each case against a fresh service, with its resident memory
// once they are gone: 24 bodies at once at the largest route cap (texts, as no picture check
// stops them early), 24 gzip bodies that would inflate a thousandfold, 24 bodies at that cap of
// parts of 76 bytes each, four clients sending header lines for nine seconds, the lines ended
// by CRLF, by a bare LF, or by CRLF behind a head that a bare LF seems to end, and twenty clients
// sending for six seconds a chunk size line whose extension never ends, or an endless trailer.
// Goal: each peak under 200 MB.
// Then 300 connections that each ask for an 8 MB picture and never read the reply, the picture a
// file that the options name or stored in the data. Goal: the peak under 200 MB.
// Then 300 connections with 4 KB receive buffers, each asking for another stored picture of
// 2.9 MB and reading nothing: the service's peak (goal: under 200 MB), the longest wait of a probe
// (a news count on a fresh connection, every quarter second throughout; goal: under 0.5 s), and
// the growth of the machine's TCP memory while they are open (goal: under 200 MB) and three seconds
// after the service gives up on them (goal: under 64 MB).
// And 200 uploads of 12.6 MB (the largest route cap) at once, each waiting for "100 Continue":
// none told to continue is refused after sending its body, and the peak stays under 150 MB.
// Last, uploads through stops: 16 clients post icons in a loop, and about a second in the service
// is sent SIGTERM and started again on the same data, for 10 rounds. Goal: every exit a normal one
// of status 0 (clean_exits 10), and every post acknowledged with status 1 found in the data after
// the last stop (lost 0).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Accounts.h"
#include "RawConnection.h"
#include "Route.h"
#include "AppSandbox.h"
#include "Pictures.h"
#include "SampleData.h"
#include "Server.h"
#include "ServiceProcess.h"
#include "Store.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "ui/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kClients = 20;
constexpr int kRoundsPerClient = 3;
const std::size_t kBodiesInFlight = service::Options{}.bodiesInFlight;

std::shared_ptr<const kit::Image> noise(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    return kit::Image::create(width, height, std::move(rgba));
}

// A value of /proc/<pid>/status in kilobytes ("VmHWM", "VmRSS"), or 0.
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return 0;
}

// A fresh data folder with a session of the first sample user, removed at the end.
struct DataFolder {
    explicit DataFolder(const std::string& name) {
        static AppSandbox sandbox;
        path = sandbox.home / ("bench-bodies-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(path);
        auto store = service::Store::open(path / service::kDataFileName);
        service::seedSampleData(*store);
        token = service::openSession(*store, 1);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::string token;
};

int portOf(const ServiceProcess& process) {
    return std::stoi(process.baseURL().substr(process.baseURL().rfind(':') + 1));
}

// The peak and the resident memory now of the service, as counters of `state`.
void countMemory(benchmark::State& state, const ServiceProcess& process, long before) {
    state.counters["rss_before_mb"] = static_cast<double>(before) / 1024;
    state.counters["peak_mb"] = static_cast<double>(statusKilobytes(process.pid(), "VmHWM")) / 1024;
    state.counters["rss_after_mb"] = static_cast<double>(statusKilobytes(process.pid(), "VmRSS")) / 1024;
}

// Runs the clients against a fresh service, each posting `body` to `path` kRoundsPerClient times.
void sendInLoops(benchmark::State& state, const std::string& path, const kit::Dict& params) {
    DataFolder folder(path.substr(1, 2));
    ServiceProcess process(folder.path, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    UVConnection::instance().updateToken(folder.token, 1);
    const auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(process.baseURL() + path), params);
    const std::string body = kit::stringFromData(request.body);
    const std::string type = request.value("Content-Type").value_or("");
    const int port = portOf(process);

    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::atomic<int> posted{0};
        std::atomic<int> busy{0};
        std::atomic<int> failed{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&] {
                httplib::Client http("127.0.0.1", port);
                http.set_keep_alive(true);
                http.set_read_timeout(120, 0);
                http.set_write_timeout(120, 0);
                for (int round = 0; round < kRoundsPerClient;) {
                    const auto answer = http.Post(path, body, type);
                    if (answer && answer->status == 503) {
                        ++busy;
                        continue;
                    }
                    ++round;
                    ++(answer && answer->status == 200 && answer->body.find("\"status\":1") != std::string::npos ? posted
                                                                                                              : failed);
                }
            });
        }
        for (auto& client : clients) client.join();
        const long peak = statusKilobytes(process.pid(), "VmHWM");
        const double inFlight =
            static_cast<double>(std::min(kClients * body.size(), kBodiesInFlight / body.size() * body.size()));
        state.counters["body_mb"] = static_cast<double>(body.size()) / (1 << 20);
        state.counters["in_flight_mb"] = inFlight / (1 << 20);
        state.counters["rss_before_mb"] = static_cast<double>(before) / 1024;
        state.counters["peak_mb"] = static_cast<double>(peak) / 1024;
        state.counters["peak_over_in_flight"] = static_cast<double>(peak) * 1024 / inFlight;
        state.counters["posted"] = posted.load();
        state.counters["busy_503"] = busy.load();
        state.counters["failed"] = failed.load();
        if (failed > 0) state.SkipWithError("a post failed");
    }
}

void BM_WallpapersInALoop(benchmark::State& state) {
    sendInLoops(state, "/wp/create",
                kit::Dict{{"name", "Noise"}, {"is_open", "1"}, {"image", kit::Value(noise(640, 1136, 1))}});
}
BENCHMARK(BM_WallpapersInALoop)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ThreeCapturesInALoop(benchmark::State& state) {
    sendInLoops(state, "/homeimage/create",
                kit::Dict{{"homeimage0", kit::Value(noise(640, 1136, 2))},
                          {"homeimage1", kit::Value(noise(640, 1136, 3))},
                          {"homeimage2", kit::Value(noise(640, 1136, 4))}});
}
BENCHMARK(BM_ThreeCapturesInALoop)->Iterations(1)->Unit(benchmark::kSecond);

constexpr int kHostileClients = 24;

// The head of a POST of the application's framing to `path`, with further header lines.
std::string postHead(const std::string& path, const std::string& headers) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=UlvexPost\r\n" + headers +
           "\r\n";
}

// Each of kHostileClients sends `request` at once on a connection of its own, then reads the
// answer: a reply other than 503 counts as answered, a connection ended without one as cut.
void sendAtOnce(benchmark::State& state, const std::string& name, const std::string& request) {
    DataFolder folder(name);
    ServiceProcess process(folder.path, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    const int port = portOf(process);
    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::atomic<int> answered{0};
        std::atomic<int> busy{0};
        std::atomic<int> cut{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kHostileClients; ++c) {
            clients.emplace_back([&] {
                servicetest::RawConnection connection(port);
                connection.send(request);
                const std::string reply = connection.reply();
                ++(reply.empty() ? cut : reply.starts_with("HTTP/1.1 503") ? busy : answered);
            });
        }
        for (auto& client : clients) client.join();
        countMemory(state, process, before);
        state.counters["request_mb"] = static_cast<double>(request.size()) / (1 << 20);
        state.counters["answered"] = answered.load();
        state.counters["busy_503"] = busy.load();
        state.counters["cut"] = cut.load();
    }
}

// The route of the largest cap, and a body of one text part at that cap.
const std::string kLargestCapPath = "/homeimage/create";
std::string bodyAtTheLargestCap() {
    const std::size_t cap = service::bodyCap(service::apiRoutes(), kLargestCapPath);
    const std::string opening = "\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\n";
    const std::string closing = "\r\n--UlvexPost--\r\n";
    return opening + std::string(cap - opening.size() - closing.size(), 't') + closing;
}

// Bodies at the largest cap of any route, of one text part each.
void BM_UploadsAtTheCapAtOnce(benchmark::State& state) {
    const std::string& path = kLargestCapPath;
    const std::string body = bodyAtTheLargestCap();
    sendAtOnce(state, "cap", postHead(path, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body);
}
BENCHMARK(BM_UploadsAtTheCapAtOnce)->Iterations(1)->Unit(benchmark::kSecond);

// Uploads at the largest route cap, each on its own connection waiting for "100 Continue" before
// it sends its body. Counted: those told to continue, and of them those refused once sent (busy
// or cut); those refused at once are told to try again later, and do not.
void BM_ContinuedUploadsAtOnce(benchmark::State& state) {
    constexpr int kUploads = 200;
    const std::string& path = kLargestCapPath;
    const std::string body = bodyAtTheLargestCap();
    const std::string head =
        postHead(path, "Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n");
    DataFolder folder("continued");
    ServiceProcess process(folder.path, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    const int port = portOf(process);
    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::atomic<int> continued{0};
        std::atomic<int> refusedOnceSent{0};
        std::atomic<int> busyAtOnce{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kUploads; ++c) {
            clients.emplace_back([&] {
                servicetest::RawConnection connection(port);
                if (!connection.send(head)) return;
                const std::string first = connection.reply();
                if (!first.starts_with("HTTP/1.1 100")) {
                    busyAtOnce += first.starts_with("HTTP/1.1 503");
                    return;
                }
                ++continued;
                const bool sent = connection.send(body);
                const std::string reply = connection.reply();
                refusedOnceSent += !sent || reply.empty() || reply.starts_with("HTTP/1.1 503");
            });
        }
        for (auto& client : clients) client.join();
        countMemory(state, process, before);
        state.counters["continued"] = continued.load();
        state.counters["refused_once_sent"] = refusedOnceSent.load();
        state.counters["busy_at_once"] = busyAtOnce.load();
    }
}
BENCHMARK(BM_ContinuedUploadsAtOnce)->Iterations(1)->Unit(benchmark::kSecond);

// 12 MB of one byte, deflated into a gzip body of about 12 KB.
std::string gzipBomb() {
    const std::string inflated(12 * service::kMiB, 'g');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, inflated.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inflated.data()));
    stream.avail_in = static_cast<uInt>(inflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void BM_GzipBodiesAtOnce(benchmark::State& state) {
    const std::string body = gzipBomb();
    sendAtOnce(state, "gzip",
               postHead("/homeimage/create", "Content-Encoding: gzip\r\nContent-Length: " +
                                                 std::to_string(body.size()) + "\r\n") +
                   body);
}
BENCHMARK(BM_GzipBodiesAtOnce)->Iterations(1)->Unit(benchmark::kSecond);

// Bodies at the largest cap of any route, of parts of 76 bytes each (a part is refused past the most).
void BM_TinyPartsAtOnce(benchmark::State& state) {
    const std::string path = "/homeimage/create";
    const std::size_t cap = service::bodyCap(service::apiRoutes(), path);
    constexpr std::size_t kPart = 76;
    const std::string opening = "\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"p\"\r\n\r\n";
    const std::string closing = "\r\n--UlvexPost--\r\n";
    const std::string part = opening + std::string(kPart - opening.size() - closing.size(), 'v') + closing;
    std::string body;
    body.reserve(cap);
    while (body.size() + part.size() <= cap) body += part;
    sendAtOnce(state, "tiny", postHead(path, "Content-Length: " + std::to_string(body.size()) + "\r\n") + body);
}
BENCHMARK(BM_TinyPartsAtOnce)->Iterations(1)->Unit(benchmark::kSecond);

// `clients` send `head` then `piece` after piece until `flooding` is over, each connecting again
// when its connection is ended, against a fresh service.
void flood(benchmark::State& state, const std::string& name, int clients, std::chrono::seconds flooding,
           const std::string& head, const std::string& piece) {
    DataFolder folder(name);
    ServiceProcess process(folder.path, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    const int port = portOf(process);
    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::atomic<long long> sent{0};
        std::atomic<int> connections{0};
        std::vector<std::thread> floods;
        const auto end = std::chrono::steady_clock::now() + flooding;
        for (int f = 0; f < clients; ++f) {
            floods.emplace_back([&] {
                while (std::chrono::steady_clock::now() < end) {
                    servicetest::RawConnection connection(port);
                    ++connections;
                    if (!connection.send(head)) continue;
                    while (std::chrono::steady_clock::now() < end && connection.send(piece)) sent += piece.size();
                }
            });
        }
        for (auto& f : floods) f.join();
        countMemory(state, process, before);
        state.counters["sent_mb"] = static_cast<double>(sent.load()) / (1 << 20);
        state.counters["connections"] = connections.load();
    }
}

// Four clients send header lines for nine seconds: "a:b" lines ended by CRLF (0), by a bare LF
// (1), or by CRLF behind a head whose last line a bare LF ends (2).
void BM_HeaderFloods(benchmark::State& state) {
    const int lineEnds = static_cast<int>(state.range(0));
    const std::string head = lineEnds == 2 ? "POST /news/count HTTP/1.1\r\nHost: x\r\nX: y\n\n" : "POST /news/count HTTP/1.1\r\n";
    std::string lines;
    for (int i = 0; i < 1024; ++i) lines += lineEnds == 1 ? "a:b\n" : "a:b\r\n";
    flood(state, "flood-" + std::to_string(lineEnds), 4, std::chrono::seconds(9), head, lines);
}
BENCHMARK(BM_HeaderFloods)->ArgName("line_ends")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// Twenty clients send a chunked body for six seconds that never ends a line: a chunk's size line
// whose extension goes on (0), or a trailer of 60 KB lines (1).
void BM_ChunkedFloods(benchmark::State& state) {
    const bool trailer = state.range(0) == 1;
    const std::string head = std::string("POST /news/count HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n") +
                             (trailer ? "0\r\n" : "5;a=");
    const std::string piece = trailer ? "X-Pad: " + std::string(60 * 1024, 'v') + "\r\n" : std::string(64 * 1024, 'e');
    flood(state, trailer ? "trailer" : "extension", 20, std::chrono::seconds(6), head, piece);
}
BENCHMARK(BM_ChunkedFloods)->ArgName("trailer")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A loopback connection to `port` that has sent `request`, or -1; its receive buffer set to
// `receiveBuffer` bytes when given.
int connectionThatSent(int port, const std::string& request, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()))
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Connections that each ask for an 8 MB picture and never read the reply: a file that the options
// name (0), or stored in the data (1). The peak is taken once the service has had time to answer
// all of them; a connection counts as answered when its reply's first bytes say 200.
void BM_LargePictureNeverRead(benchmark::State& state) {
    constexpr int kConnections = 300;
    constexpr std::size_t kPictureBytes = 8 * service::kMiB;
    constexpr auto kAnswering = std::chrono::seconds(3);
    const bool stored = state.range(0) == 1;
    DataFolder folder(stored ? "picture-stored" : "picture-file");
    std::mt19937 random(5);
    kit::Data picture(kPictureBytes);
    for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
    std::vector<std::string> options;
    if (stored) {
        service::addRawPicture(*service::Store::open(folder.path / service::kDataFileName), "large.png", picture);
    } else {
        const fs::path file = folder.path / "large.png";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(picture.data()),
                                                     static_cast<std::streamsize>(picture.size()));
        options = {"--picture", "large.png=" + file.string()};
    }
    ServiceProcess process(folder.path, options);
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    const int port = portOf(process);
    const std::string request = "GET /img/large.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (auto _ : state) {
        const long before = statusKilobytes(process.pid(), "VmRSS");
        std::vector<int> connections;
        for (int c = 0; c < kConnections; ++c)
            if (const int fd = connectionThatSent(port, request); fd >= 0) connections.push_back(fd);
        std::this_thread::sleep_for(kAnswering);
        countMemory(state, process, before);
        int answered = 0;
        for (const int fd : connections) {
            char start[12] = {};
            answered += ::recv(fd, start, sizeof start, MSG_DONTWAIT) == sizeof start &&
                        std::string_view(start, sizeof start) == "HTTP/1.1 200";
            ::close(fd);
        }
        state.counters["answered"] = answered;
    }
}
BENCHMARK(BM_LargePictureNeverRead)->ArgName("stored")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The machine's TCP memory in megabytes (/proc/net/sockstat counts it in pages).
double tcpMemoryMB() {
    std::ifstream sockstat("/proc/net/sockstat");
    std::string word;
    while (sockstat >> word)
        if (word == "TCP:") break;
    while (sockstat >> word)
        if (word == "mem") {
            double pages = 0;
            sockstat >> pages;
            return pages * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
        }
    return 0;
}

// Seconds that a request on a fresh connection takes to be answered (the generous wait when it is not).
double probeSeconds(int port, const std::string& request) {
    const auto start = std::chrono::steady_clock::now();
    servicetest::RawConnection connection(port);
    if (connection.connected() && connection.send(request)) connection.reply();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 300 connections with 4 KB receive buffers, each asking for another stored picture of 2.9 MB and
// reading nothing, while a probe goes every quarter second. The service gives them up
// kWriteGivenUp after the last reply began (its writing stalls at once); the TCP memory is read
// while they are open and three seconds after that.
void BM_ManyPicturesNeverRead(benchmark::State& state) {
    constexpr int kConnections = 300;
    constexpr std::size_t kPictureBytes = 29 * service::kMiB / 10;
    constexpr int kReceiveBuffer = 4096;
    constexpr auto kProbeEvery = std::chrono::milliseconds(250);
    constexpr auto kLookEvery = std::chrono::milliseconds(100);
    constexpr auto kWriteGivenUp = std::chrono::seconds(10);  // the service's bound on a write
    constexpr auto kAfterGivingUp = std::chrono::seconds(3);
    DataFolder folder("many-pictures");
    {
        auto store = service::Store::open(folder.path / service::kDataFileName);
        std::mt19937 random(7);
        kit::Data picture(kPictureBytes);
        store->transaction([&] {
            for (int p = 0; p < kConnections; ++p) {
                for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
                service::addRawPicture(*store, "many_" + std::to_string(p) + ".png", picture);
            }
        });
    }
    ServiceProcess process(folder.path, {});
    if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
    const int port = portOf(process);
    UVConnection::instance().updateToken(folder.token, 1);
    const auto count = UVConnectionNotification::createURLRequest(*kit::URL::parse(process.baseURL() + "/news/count"), {});
    const std::string body = kit::stringFromData(count.body);
    const std::string probe = "POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " +
                              count.value("Content-Type").value_or("") + "\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
    for (auto _ : state) {
        const double tcpBefore = tcpMemoryMB();
        std::atomic<bool> probing{true};
        double worstProbe = 0;
        std::thread prober([&] {
            while (probing) {
                worstProbe = std::max(worstProbe, probeSeconds(port, probe));
                std::this_thread::sleep_for(kProbeEvery);
            }
        });
        std::vector<pollfd> connections;
        for (int c = 0; c < kConnections; ++c) {
            const std::string request = "GET /img/many_" + std::to_string(c) + ".png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            if (const int fd = connectionThatSent(port, request, kReceiveBuffer); fd >= 0)
                connections.push_back({fd, POLLIN, 0});
        }
        // Until every reply has begun (its first bytes wait unread), or long past the time it should.
        double tcpWhileOpen = tcpBefore;
        std::size_t begun = 0;
        const auto opened = std::chrono::steady_clock::now();
        auto lastBegun = opened;
        while (begun < connections.size() && std::chrono::steady_clock::now() < opened + 3 * kWriteGivenUp) {
            for (auto& connection : connections) connection.revents = 0;
            ::poll(connections.data(), connections.size(), 0);
            const auto withBytes = static_cast<std::size_t>(std::count_if(
                connections.begin(), connections.end(), [](const pollfd& c) { return (c.revents & POLLIN) != 0; }));
            if (withBytes > begun) lastBegun = std::chrono::steady_clock::now();
            begun = withBytes;
            tcpWhileOpen = std::max(tcpWhileOpen, tcpMemoryMB());
            std::this_thread::sleep_for(kLookEvery);
        }
        while (std::chrono::steady_clock::now() < lastBegun + kWriteGivenUp) {
            tcpWhileOpen = std::max(tcpWhileOpen, tcpMemoryMB());
            std::this_thread::sleep_for(kLookEvery);
        }
        const double peak = static_cast<double>(statusKilobytes(process.pid(), "VmHWM")) / 1024;
        std::this_thread::sleep_until(lastBegun + kWriteGivenUp + kAfterGivingUp);
        const double tcpGivenUp = tcpMemoryMB();
        probing = false;
        prober.join();
        for (const auto& connection : connections) ::close(connection.fd);
        state.counters["peak_mb"] = peak;
        state.counters["connections"] = static_cast<double>(connections.size());
        state.counters["replies_begun"] = static_cast<double>(begun);
        state.counters["last_begun_s"] = std::chrono::duration<double>(lastBegun - opened).count();
        state.counters["probe_worst_s"] = worstProbe;
        state.counters["tcp_growth_open_mb"] = tcpWhileOpen - tcpBefore;
        state.counters["tcp_growth_given_up_mb"] = tcpGivenUp - tcpBefore;
    }
}
BENCHMARK(BM_ManyPicturesNeverRead)->Iterations(1)->Unit(benchmark::kSecond);

// 16 clients post icons in a loop, each on a kept connection, every post under a name of its own;
// about a second in the service is sent SIGTERM, its exit status kept, and it is started again on
// the same data, for 10 rounds. Then each acknowledged post (a reply of status 1) is looked up by
// its name in the data. Counted: refused posts (any other reply) and failed sends (no reply, as
// when the service has gone).
void BM_UploadsThroughStops(benchmark::State& state) {
    constexpr int kRounds = 10;
    constexpr int kUploaders = 16;
    constexpr std::size_t kPostsPerUploader = 200;  // a round's, well past what a client sends in it
    constexpr auto kUntilStop = std::chrono::seconds(1);
    DataFolder folder("stops");
    UVConnection::instance().updateToken(folder.token, 1);
    const auto icon = kit::Value(kit::Image::filled(57, 57, 0x3B7DD8FF));
    const auto address = *kit::URL::parse("http://127.0.0.1:1/icon/create");  // the body does not hold it
    const std::string type =
        UVConnectionNotification::createURLRequest(address, kit::Dict{}).value("Content-Type").value_or("");
    struct Post {
        std::string name;
        std::string body;
    };
    for (auto _ : state) {
        int cleanExits = 0;
        std::atomic<int> refused{0};
        std::atomic<int> failed{0};
        std::atomic<int> ranOut{0};
        std::vector<std::string> acknowledged;
        std::mutex acknowledging;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::vector<Post>> posts(kUploaders);
            for (int c = 0; c < kUploaders; ++c) {
                for (std::size_t n = 0; n < kPostsPerUploader; ++n) {
                    char name[24];
                    std::snprintf(name, sizeof name, "r%dc%dn%zu", round, c, n);
                    const auto request = UVConnectionNotification::createURLRequest(
                        address, kit::Dict{{"name", name}, {"is_gross", "0"}, {"is_open", "1"}, {"image", icon}});
                    posts[c].push_back({name, kit::stringFromData(request.body)});
                }
            }
            ServiceProcess process(folder.path, {});
            if (process.baseURL().empty()) return state.SkipWithError("the service did not start");
            const int port = portOf(process);
            std::atomic<bool> stopping{false};
            std::vector<std::thread> clients;
            for (const auto& mine : posts) {
                clients.emplace_back([&] {
                    httplib::Client http("127.0.0.1", port);
                    http.set_keep_alive(true);
                    http.set_read_timeout(30, 0);
                    http.set_write_timeout(30, 0);
                    for (const auto& post : mine) {
                        const auto answer = http.Post("/icon/create", post.body, type);
                        if (!answer) {
                            ++failed;
                            if (stopping) return;
                        } else if (answer->status == 200 && answer->body.find("\"status\":1") != std::string::npos) {
                            const std::lock_guard lock(acknowledging);
                            acknowledged.push_back(post.name);
                        } else {
                            ++refused;
                        }
                    }
                    ++ranOut;
                });
            }
            std::this_thread::sleep_for(kUntilStop);
            stopping = true;
            const int status = process.stop();
            for (auto& client : clients) client.join();
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                ++cleanExits;
            } else if (WIFSIGNALED(status)) {
                std::fprintf(stderr, "round %d: the service ended by signal %d\n", round, WTERMSIG(status));
            } else {
                std::fprintf(stderr, "round %d: the service's wait status %d\n", round, status);
            }
        }
        auto store = service::Store::openReader(folder.path / service::kDataFileName);
        if (!store) return state.SkipWithError("the data did not open");
        std::unordered_set<std::string> stored;
        for (const auto& row : store->query("SELECT name FROM items WHERE kind = 'icon' AND user_id = 1"))
            stored.insert(row["name"].stringValue());
        const auto kept = std::count_if(acknowledged.begin(), acknowledged.end(),
                                        [&](const std::string& name) { return stored.contains(name); });
        state.counters["rounds"] = kRounds;
        state.counters["clean_exits"] = cleanExits;
        state.counters["acknowledged"] = static_cast<double>(acknowledged.size());
        state.counters["lost"] = static_cast<double>(acknowledged.size() - static_cast<std::size_t>(kept));
        state.counters["refused"] = refused.load();
        state.counters["failed_sends"] = failed.load();
        state.counters["ran_out"] = ranOut.load();  // clients that sent all their posts (want 0)
    }
}
BENCHMARK(BM_UploadsThroughStops)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
